-- Roles of an avatar. The role popup lists them in id order without a
-- placeholder, so row 1 is what a new avatar gets unless the writer picks
-- another; the avatar list is grouped by role id, protagonist first.

INSERT INTO "AvatarRole" ("id", "caption") VALUES (1, 'Protagonist');
INSERT INTO "AvatarRole" ("id", "caption") VALUES (2, 'Antagonist');
INSERT INTO "AvatarRole" ("id", "caption") VALUES (3, 'Love interest');
INSERT INTO "AvatarRole" ("id", "caption") VALUES (4, 'Mentor');
INSERT INTO "AvatarRole" ("id", "caption") VALUES (5, 'Ally');
INSERT INTO "AvatarRole" ("id", "caption") VALUES (6, 'Rival');
INSERT INTO "AvatarRole" ("id", "caption") VALUES (7, 'Herald');
INSERT INTO "AvatarRole" ("id", "caption") VALUES (8, 'Trickster');
INSERT INTO "AvatarRole" ("id", "caption") VALUES (9, 'Supporting avatar');
