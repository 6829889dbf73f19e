-- Point-of-view options of the one-page plan: four items, each in the
-- order given by nr. A plan stores the id of the chosen row.

INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (1, 'Person', 1, 'First person (I, we)');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (2, 'Person', 2, 'Second person (you)');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (3, 'Person', 3, 'Third person (he, she, they)');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (4, 'Tense', 1, 'Past tense');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (5, 'Tense', 2, 'Present tense');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (6, 'Tense', 3, 'Future tense');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (7, 'Mode', 1, 'Showing: events unfold in scenes');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (8, 'Mode', 2, 'Telling: the narrator sums events up');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (9, 'Mode', 3, 'Mixed: scenes and summary alternate');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (10, 'Viewpoint', 1, 'Single avatar, limited');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (11, 'Viewpoint', 2, 'Several avatars, limited, taking turns');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (12, 'Viewpoint', 3, 'Omniscient narrator');
INSERT INTO "POV" ("id", "Item", "nr", "Content") VALUES (13, 'Viewpoint', 4, 'Objective: outside every avatar');
