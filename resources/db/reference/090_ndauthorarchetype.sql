-- Author archetypes of the narrative device. The panel stores the position
-- of the chosen radio button (0 to 2); the point of view summary reads the
-- row whose id is that position + 1, so the ids follow the button order:
-- Herald, Mentor, Threshold Guardian.

INSERT INTO "NDAuthorArchetype" ("id", "Archetype") VALUES (1, 'Herald: warns SAM and helps to name the problem');
INSERT INTO "NDAuthorArchetype" ("id", "Archetype") VALUES (2, 'Mentor: gives SAM the strength to put the problem into words and to solve it');
INSERT INTO "NDAuthorArchetype" ("id", "Archetype") VALUES (3, 'Threshold Guardian: puts the solution to the test and shows where it holds');
