INSERT INTO "Idea" ("title") VALUES ('x');
