-- Time genres, ids 1 to 6 in the order of the time radio group (id = item
-- index + 1). content is one line (the summary page prints it as stored);
-- description may span lines.

INSERT INTO "TimeGenre" ("id", "caption", "content", "description") VALUES (
    1,
    'Flash Fiction',
    'Word count: fewer than 1,000 words',
    'A complete story at a single glance: one scene, often one moment, read in a minute or two.
There is room for one character, one turn and one image that stays with the reader. Start as late as you can, let the title and the first line carry part of the load, and end on the change.
Typical time frame for the avatars: minutes or hours. A longer span can only be hinted at.'
);

INSERT INTO "TimeGenre" ("id", "caption", "content", "description") VALUES (
    2,
    'Short Story',
    'Word count: 1,000 to 7,500 words',
    'Read in one sitting, the short story follows one protagonist through one decisive change. It has room for a handful of scenes, one global content genre and hardly any subplot.
Every scene has to turn the core value; there is no space for scenes that only set the stage.
Typical time frame for the avatars: a day to a few weeks.'
);

INSERT INTO "TimeGenre" ("id", "caption", "content", "description") VALUES (
    3,
    'Novelette',
    'Word count: 7,500 to 17,500 words',
    'Longer than a short story, the novelette can afford a few more scenes, a second character with an arc of their own or a small subplot, while the reader still experiences it as one movement.
Use the extra room to deepen the middle build-up, not to add a second story.
Typical time frame for the avatars: days to a few months.'
);

INSERT INTO "TimeGenre" ("id", "caption", "content", "description") VALUES (
    4,
    'Novella',
    'Word count: 17,500 to 40,000 words',
    'The novella is long enough for the full arc of beginning hook, middle build-up, middle break-down and ending payoff, and short enough to stay focused on one storyline. It is read in an evening or two.
It suits stories with one strong global genre and a clear internal change, told from one or two points of view.
Typical time frame for the avatars: weeks to a year.'
);

INSERT INTO "TimeGenre" ("id", "caption", "content", "description") VALUES (
    5,
    'Novel',
    'Word count: 40,000 to 100,000 words',
    'The novel is the full canvas: a global story with subplots, a supporting internal genre, several point-of-view characters and room for the reader to live with them for days.
With the room comes the risk of a sagging middle. Keep track of the core value across every quadrant and give each subplot its own turns.
Typical time frame for the avatars: anything from a few days, as in many thrillers, to decades, as in a family saga.'
);

INSERT INTO "TimeGenre" ("id", "caption", "content", "description") VALUES (
    6,
    'Epic Novel',
    'Word count: more than 100,000 words',
    'The epic tells of many lives, several storylines and often a whole society or world, and it is frequently continued in a series. The reader commits to a long journey.
Each storyline needs its own global genre and its own payoff, and all of them must meet in the end. Plan the large structure before you write the scenes.
Typical time frame for the avatars: years, sometimes generations.'
);
