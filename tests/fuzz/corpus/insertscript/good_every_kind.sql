INSERT INTO "Scenes" ("id", "Idea_id", "caption", "SES", "Quadrants_id", "otsaction", "seformula") VALUES (NULL, -42, 'O''Neil''s "plan" \ ; -- /*', 'one
two
three', -0.125, 'Grüße 🎭', '');
