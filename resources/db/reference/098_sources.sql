-- Kinds of source of an example scene of the Tropes tool, in the order of
-- the panel's choices (the stored code is the choice's position plus one).

INSERT INTO "Sources" ("id", "caption") VALUES (1, 'Book');
INSERT INTO "Sources" ("id", "caption") VALUES (2, 'Movie');
