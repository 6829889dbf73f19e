-- Style genre: the two categories, ids 1 and 2 in the order of the category
-- radio group (id = item index + 1), and the media, listed in id order with
-- the id as row tag. content and the captions are one line; a category's
-- description may span lines.

INSERT INTO "StyleGenreCategory" ("id", "caption", "content", "description") VALUES (
    1,
    'Drama',
    'Drama takes its story seriously: the reader is invited to believe in the characters and to feel their struggle as real.',
    'A dramatic style lets the stakes weigh fully. Losses hurt, choices cost and the ending, happy or not, is earned by suffering.
Drama does not forbid humour, but a joke never takes away the weight of a scene. Keep the tone steady so the reader knows how much to care.'
);

INSERT INTO "StyleGenreCategory" ("id", "caption", "content", "description") VALUES (
    2,
    'Comedy',
    'Comedy looks at the same stakes with a wink: the reader watches the characters struggle and laughs at the gap between what they want and what they get.',
    'A comic style exaggerates flaws, piles up misunderstandings and lets the world react out of proportion. The core value is still at stake, but the reader is allowed to enjoy the trouble.
Comedy needs precise timing and characters who take their own situation deadly seriously. The story still has to turn in every scene; a string of jokes without change is no comedy but a sketch.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    1,
    'Literary',
    'Prose that draws attention to its own language: voice, image and rhythm carry as much meaning as the events.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    2,
    'Cinematic',
    'Prose written like a film: visual scenes, quick cuts, dialogue and action rather than reflection.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    3,
    'Theatrical',
    'Few places, few people: the conflict lives in dialogue and in what the characters do in front of each other.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    4,
    'Epistolary',
    'The story is told through documents such as letters, diaries, e-mails, messages or reports.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    5,
    'Documentary',
    'The story is presented as if it were fact: interviews, records, the voice of a reporter or a historian.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    6,
    'Poetic',
    'Verse or strongly rhythmic prose: compression, image and sound carry the emotion.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    7,
    'Musical',
    'Song and music carry the peaks of emotion; the characters sing when words are not enough.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    8,
    'Illustrated',
    'Pictures carry the story beside or instead of words: comics, graphic novels, picture books, animation.'
);

INSERT INTO "StyleGenreMedium" ("id", "caption", "content") VALUES (
    9,
    'Oral',
    'Told as if aloud: a storyteller addresses the audience directly, with repetition, asides and a voice of their own.'
);
