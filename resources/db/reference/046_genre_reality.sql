-- Reality genres, ids 1 to 4 in the order of the reality radio group
-- (absurdism, factualism, realism, fantasy; id = item index + 1). content
-- is one line; spectrum and description may span lines.

INSERT INTO "RealityGenre" ("id", "caption", "content", "spectrum", "description") VALUES (
    1,
    'Absurdism',
    'The world of the story follows no rules that can be relied on, and the search for meaning is itself the subject.',
    'At the far end of the spectrum, beyond fantasy.
Fantasy breaks the rules of our world but keeps rules of its own; absurdism keeps none that the characters or the reader can hold on to.',
    'Absurd stories show characters who act as if the world made sense while it plainly does not. The reader laughs, shudders or both.
Even here the reader needs something to follow: a character''s want, a repeated pattern, a value at stake. Give the chaos a shape, or the reader lets go.'
);

INSERT INTO "RealityGenre" ("id", "caption", "content", "spectrum", "description") VALUES (
    2,
    'Factualism',
    'The story keeps to facts that can be checked: real people, real places, real events.',
    'At the near end of the spectrum.
What happened, as far as it can be known; invention fills in only what no record tells, such as dialogue and thoughts.',
    'Factual stories include novels based closely on history, biographical fiction and true crime told as a story. Their promise to the reader is: this really happened.
Research is part of the craft. Keep your sources, and mark for yourself where you invent, so that the invention never contradicts the record.'
);

INSERT INTO "RealityGenre" ("id", "caption", "content", "spectrum", "description") VALUES (
    3,
    'Realism',
    'Invented people and events in a world that works like ours.',
    'In the middle of the spectrum.
Everything in the story could have happened, even though it did not.',
    'Most contemporary and historical fiction is realistic: the characters are made up, but the physics, the society and the psychology are those the reader knows.
The reader will test every detail against their own experience. Plausible motives and accurate details keep them inside the story.'
);

INSERT INTO "RealityGenre" ("id", "caption", "content", "spectrum", "description") VALUES (
    4,
    'Fantasy',
    'The world of the story departs from ours in at least one deliberate way, such as magic, future technology or the supernatural, and keeps to its own rules.',
    'Beyond realism, before absurdism.
The impossible is allowed, as long as it is consistent.',
    'Fantasy in this wide sense takes in high fantasy, science fiction, fairy tales, magical realism and horror with supernatural monsters.
Decide the rules of your world early and let your characters pay for breaking them. The reader accepts one large impossibility far more easily than many small inconsistencies.'
);
