-- Settings. SES_Formula is the default formula model of the scene event
-- synthesis: 0 none, 1 plot lattice, 2 scene synopsis.

INSERT INTO "SysSettings" ("id", "caption", "value") VALUES (1, 'SES_Formula', '1');
