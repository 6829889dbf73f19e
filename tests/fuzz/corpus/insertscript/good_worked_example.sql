INSERT INTO "Scenes" ("id", "Idea_id", "isFoolscap", "caption", "SES") VALUES (NULL, 3, 1, 'Tom''s fall', NULL);
