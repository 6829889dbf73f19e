INSERT INTO "Scenes" ("id", "caption") VALUES (7, 'a');
