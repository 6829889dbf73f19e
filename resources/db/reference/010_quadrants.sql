-- The four quadrants of the one-page plan (ids 1 to 4, in plan order).
-- Same words as the quadrant groups of the Foolscap panel.

INSERT INTO "Quadrants" ("id", "quadrant") VALUES (1, 'Beginning Hook (Orphan)');
INSERT INTO "Quadrants" ("id", "quadrant") VALUES (2, 'Middle Build-Up (Wanderer)');
INSERT INTO "Quadrants" ("id", "quadrant") VALUES (3, 'Middle Break-Down (Warrior)');
INSERT INTO "Quadrants" ("id", "quadrant") VALUES (4, 'Ending Pay Off (Martyr)');
