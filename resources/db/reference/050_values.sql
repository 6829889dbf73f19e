-- Value lists of the avatar default modes and their sentence templates.

-- Build-up modes: the popup stores the points of the chosen value. Points are
-- unique and never 0, so a stored value always reads back as its own row.
INSERT INTO "BeatsValenceItems" ("id", "caption", "points") VALUES (1, 'Strongly negative', -3);
INSERT INTO "BeatsValenceItems" ("id", "caption", "points") VALUES (2, 'Negative', -2);
INSERT INTO "BeatsValenceItems" ("id", "caption", "points") VALUES (3, 'Slightly negative', -1);
INSERT INTO "BeatsValenceItems" ("id", "caption", "points") VALUES (4, 'Slightly positive', 1);
INSERT INTO "BeatsValenceItems" ("id", "caption", "points") VALUES (5, 'Positive', 2);
INSERT INTO "BeatsValenceItems" ("id", "caption", "points") VALUES (6, 'Strongly positive', 3);

-- Break-down reaction time: the popup stores the id of the chosen row.
INSERT INTO "BreakDownReactionTime" ("id", "caption", "points") VALUES (1, 'Instantly', 1);
INSERT INTO "BreakDownReactionTime" ("id", "caption", "points") VALUES (2, 'Within seconds', 2);
INSERT INTO "BreakDownReactionTime" ("id", "caption", "points") VALUES (3, 'Within minutes', 3);
INSERT INTO "BreakDownReactionTime" ("id", "caption", "points") VALUES (4, 'Within hours', 4);
INSERT INTO "BreakDownReactionTime" ("id", "caption", "points") VALUES (5, 'After days or longer', 5);

-- Break-down dwell time: the popup stores the id of the chosen row.
INSERT INTO "BreakDownDwellTime" ("id", "caption", "points") VALUES (1, 'A moment', 1);
INSERT INTO "BreakDownDwellTime" ("id", "caption", "points") VALUES (2, 'Minutes', 2);
INSERT INTO "BreakDownDwellTime" ("id", "caption", "points") VALUES (3, 'Hours', 3);
INSERT INTO "BreakDownDwellTime" ("id", "caption", "points") VALUES (4, 'Days', 4);
INSERT INTO "BreakDownDwellTime" ("id", "caption", "points") VALUES (5, 'Weeks or longer', 5);

-- Sentence template per Avatar default-mode column; the avatar page puts the
-- text of the chosen value in place of "@value".
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (1, 'ExternalSourceEnabling', 'Enabling agency, helping others towards their goals: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (2, 'ExternalSourceRedirecting', 'Redirecting agency, steering others towards other goals: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (3, 'ExternalSourceDefeating', 'Defeating agency, blocking the goals of others: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (4, 'InternalSourcePerspectival', 'Perspectival complexity, looking at things from many sides: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (5, 'InternalSourcePropositional', 'Propositional order, holding on to fixed rules and beliefs: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (6, 'InternalSourceParticipatory', 'Participatory chaos, going with whatever happens: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (7, 'ExternalSubsourceLuminary', 'Luminary, pointing out what the avatar shares with others: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (8, 'ExternalSubsourceShadow', 'Shadow, pointing out what sets the avatar apart from others: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (9, 'ExternalSubsourceSovereign', 'Sovereign, weighing what is shared against what differs: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (10, 'InternalSubsourceEgoic', 'Egoic motive, seeking a benefit for oneself: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (11, 'InternalSubsourceSelf', 'Self motive, seeking what is best for everyone involved: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (12, 'InternalSubsourceSoul', 'Soul motive, making the world match an inner belief: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (13, 'TimePotential', 'Potential, acting through gestures and looks: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (14, 'TimePossibility', 'Possibility, acting through words spoken or written: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (15, 'TimeActuality', 'Actuality, acting through physical contact or handing things over: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (16, 'DegreeMicro', 'Micro, living in the moment: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (17, 'DegreeMacro', 'Macro, always planning ahead: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (18, 'DegreeMeta', 'Meta, enjoying the moment while keeping the future in view: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (19, 'BDRTNovFreeze', 'From novelty to freeze, the avatar reacts: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (20, 'BDRTFreezeFlight', 'From freeze to flight, the avatar moves on: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (21, 'BDRTFlightFight', 'From flight to fight, the avatar turns to face it: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (22, 'BDDTNovFreeze', 'The avatar stays frozen for: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (23, 'BDDTFreezeFlight', 'The avatar keeps fleeing for: @value');
INSERT INTO "BeatsItems" ("id", "fldName", "description") VALUES (24, 'BDDTFlightFight', 'The avatar keeps fighting for: @value');
