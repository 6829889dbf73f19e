-- The five commandments of a scene (ids 1 to 5, in plan order).

INSERT INTO "FiveCommandments" ("id", "commandment") VALUES (1, 'Inciting Incident');
INSERT INTO "FiveCommandments" ("id", "commandment") VALUES (2, 'Turning Point (Progressive Complication)');
INSERT INTO "FiveCommandments" ("id", "commandment") VALUES (3, 'Crisis');
INSERT INTO "FiveCommandments" ("id", "commandment") VALUES (4, 'Climax');
INSERT INTO "FiveCommandments" ("id", "commandment") VALUES (5, 'Resolution');
