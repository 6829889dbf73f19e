INSERT INTO "Scenes" ("caption", "Quadrants_id") VALUES ('row 1', 1e+20);
INSERT INTO "Scenes" ("caption", "Quadrants_id") VALUES ('row 2', 2.5);
INSERT INTO "Scenes" ("caption", "Quadrants_id") VALUES ('row 3', 9007199254740993);
