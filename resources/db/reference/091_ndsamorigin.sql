-- Origins of the single audience member (SAM). The panel stores the position
-- of the chosen radio button (0 or 1); the point of view summary reads the
-- row whose id is that position + 1: member of the pond, fish out of water.

INSERT INTO "NDSAMOrigin" ("id", "Origin") VALUES (1, 'Member of the pond: SAM knows the world of the problem from the inside');
INSERT INTO "NDSAMOrigin" ("id", "Origin") VALUES (2, 'Fish out of water: SAM meets the world of the problem as a stranger');
