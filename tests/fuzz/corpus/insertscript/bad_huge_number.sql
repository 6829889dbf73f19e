INSERT INTO "Scenes" ("Idea_id") VALUES (1e999);
