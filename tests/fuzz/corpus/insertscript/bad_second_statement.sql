INSERT INTO "Scenes" ("caption") VALUES ('a');
DELETE FROM "Scenes";
