INSERT INTO "Scenes" ("caption") VALUES ((SELECT sql FROM sqlite_master));
