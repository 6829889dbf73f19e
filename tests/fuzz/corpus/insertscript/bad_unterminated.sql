INSERT INTO "Scenes" ("caption") VALUES ('abc);
