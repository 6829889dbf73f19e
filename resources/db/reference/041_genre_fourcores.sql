-- The four cores of a content genre, explained once for every genre. The
-- content-genre pages look the rows up by exactly these four core names and
-- add the chosen genre's own value, need, emotion and event after the text.

INSERT INTO "FourCoreFramework" ("id", "core", "content") VALUES (
    1,
    'Core Value',
    'The core value is the scale on which your story is measured. It runs between a positive and a negative pole, such as life and death or justice and injustice, and every scene should move your protagonist along it, towards the one end or the other.
A scene in which the value does not shift is a scene in which nothing really happens. Follow the value from scene to scene: its turns give the reader the feeling that the story moves, and the biggest turn belongs to the climax.
Beyond the negative pole lies something worse than the plain opposite: a fate worse than death, an injustice that looks like justice. Stories that reach this far end are the ones the reader does not forget.'
);

INSERT INTO "FourCoreFramework" ("id", "core", "content") VALUES (
    2,
    'Core Need',
    'The core need is what the reader feels is at stake for the protagonist in plain human terms: safety, belonging, respect, justice, love. It is the need that the value puts in danger.
Readers connect to a story through this need. They have felt it themselves, so they worry when it is threatened and feel relief when it is met. Name it in one word, then show in every major scene how the events threaten it or serve it.'
);

INSERT INTO "FourCoreFramework" ("id", "core", "content") VALUES (
    3,
    'Core Emotion',
    'The core emotion is the feeling your reader comes for: the excitement of an action story, the dread of horror, the intrigue of a crime story, the longing of a love story. It is the promise your genre makes on the cover.
Plan your scenes so that they deliver this emotion again and again and let it grow towards the end. When a draft feels flat, ask whether a scene gives the reader the emotion of your genre, or by mistake the emotion of another one.'
);

INSERT INTO "FourCoreFramework" ("id", "core", "content") VALUES (
    4,
    'Core Event',
    'The core event is the one scene the whole story builds towards and without which the reader feels cheated: the hero at the mercy of the villain, the proof of love, the unmasking of the culprit. Here the core value takes its decisive turn.
Know this scene before you write the rest. Every earlier scene should make it more likely, more costly or more surprising. It usually stands at or near the climax of the ending payoff.'
);
