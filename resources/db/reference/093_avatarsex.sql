-- Sexes of an avatar, listed in id order without a placeholder row.

INSERT INTO "AvatarSex" ("id", "caption") VALUES (1, 'Female');
INSERT INTO "AvatarSex" ("id", "caption") VALUES (2, 'Male');
INSERT INTO "AvatarSex" ("id", "caption") VALUES (3, 'Non-binary');
INSERT INTO "AvatarSex" ("id", "caption") VALUES (4, 'Unknown');
