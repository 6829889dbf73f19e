-- Core desires of the archetype methodologies. The archetype page prints
-- "keyword: caption. description", so the caption carries no final full stop;
-- the core-desire popup of the Archetype tab shows the caption.

INSERT INTO "CharacterGoal" ("id", "CharacterMethodology_id", "keyword", "caption", "description") VALUES (
    1,
    1,
    'Freedom',
    'Yearning for paradise',
    'These avatars long for a better, truer or freer life. They look for it in a trusting heart, on the open road or in knowledge, and they suffer most when the world turns out smaller or darker than they hoped.'
);

INSERT INTO "CharacterGoal" ("id", "CharacterMethodology_id", "keyword", "caption", "description") VALUES (
    2,
    1,
    'Mastery',
    'Leaving a mark on the world',
    'These avatars want to change things. They take risks, challenge the way things are and measure themselves by what they achieve; their danger is that the fight or the power becomes an end in itself.'
);

INSERT INTO "CharacterGoal" ("id", "CharacterMethodology_id", "keyword", "caption", "description") VALUES (
    3,
    1,
    'Belonging',
    'Connecting with others',
    'These avatars live for other people: to be one of them, to love them, to make them laugh. They blossom in company, and their deepest wound is to be shut out or left alone.'
);

INSERT INTO "CharacterGoal" ("id", "CharacterMethodology_id", "keyword", "caption", "description") VALUES (
    4,
    1,
    'Stability',
    'Giving the world a structure',
    'These avatars build and keep: a family, a work, a realm. They feel responsible for how things turn out, and they fear chaos, failure and the loss of what they have made.'
);
