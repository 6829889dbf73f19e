-- Vellumory main database: schema of every table.
--
-- The build creates the shipped Vellumory.db by running this file and then
-- every file of reference/ in name order, and encrypts the result with the
-- database key. It records the number of reference_version.txt in SysSettings
-- as "ReferenceVersion" and refuses SQL text whose checksum differs from the
-- one given there. Written for SQLCipher 3.4 (SQLite 3.15): no UPSERT, no
-- window functions, no generated columns.
--
-- Keys: every table has "id" INTEGER PRIMARY KEY AUTOINCREMENT. A link to
-- another table is an INTEGER column "<Table>_id". Choices are stored as
-- integer codes: 0 means "nothing chosen" for popups and reference ids, -1
-- means "nothing chosen" for radio groups (they store the button index).
--
-- Only the parent links whose children must go with their parent carry a
-- foreign key (ON DELETE CASCADE). The program keeps foreign-key enforcement
-- off and switches it on just for those deletes.
--
-- The tables under "Reference tables" below are those of reference_tables.txt;
-- the others hold the writer's rows. FCSkeletons and SysSettings ship some
-- rows too, but the tools write them, so they count as writer tables.


-- ===========================================================================
-- Writer tables
-- ===========================================================================

-- One story idea per row; the row with currentproject = 1 is the current
-- project every tool works on. Each tool owns a group of columns.
CREATE TABLE "Idea" (
    "id"                        INTEGER PRIMARY KEY AUTOINCREMENT,
    -- idea editor
    "title"                     TEXT DEFAULT '',
    "whatif"                    TEXT DEFAULT '',
    "incitingincident"          TEXT DEFAULT '',
    "protagonist"               TEXT DEFAULT '',
    "created"                   TEXT,               -- local 'YYYY-MM-DD HH:MM:SS'
    "modified"                  TEXT,               -- local 'YYYY-MM-DD HH:MM:SS'
    "currentproject"            INTEGER DEFAULT 0,  -- 1 on the current project only
    "storyPassion"              TEXT DEFAULT '',
    "storyTheme"                TEXT DEFAULT '',
    "storyFlaw"                 TEXT DEFAULT '',
    "premise"                   TEXT DEFAULT '',
    -- content genres (Foolscap and Genre tool)
    "GenreIDExternal"           INTEGER DEFAULT 0,  -- ContentGenre.id, 0 none
    "GenreIDInternal"           INTEGER DEFAULT 0,  -- ContentGenre.id, 0 none
    "GenreGlobal"               INTEGER DEFAULT -1, -- -1 none, 0 external, 1 internal
    -- Foolscap
    "oodWant"                   TEXT DEFAULT '',
    "oodNeed"                   TEXT DEFAULT '',
    "GenreTheme"                TEXT DEFAULT '',
    "povIDPerson"               INTEGER DEFAULT 0,  -- POV.id, 0 none
    "povIDTense"                INTEGER DEFAULT 0,  -- POV.id, 0 none
    "povIDMode"                 INTEGER DEFAULT 0,  -- POV.id, 0 none
    "povIDViewpoint"            INTEGER DEFAULT 0,  -- POV.id, 0 none
    -- Genre tool
    "ContentGenreSub_id"        INTEGER DEFAULT 0,  -- ContentGenreSub.id, 0 none
    "GenreGlobalSub"            TEXT DEFAULT '',
    "GenreTimeID"               INTEGER DEFAULT 0,  -- TimeGenre.id, 0 none
    "GenreTimeAvatar"           TEXT DEFAULT '',
    "GenreStructureID"          INTEGER DEFAULT 0,  -- StructureGenre.id, 0 none
    "GenreStyleCategoryID"      INTEGER DEFAULT 0,  -- StyleGenreCategory.id, 0 none
    "GenreStyleMediumID"        INTEGER DEFAULT 0,  -- StyleGenreMedium.id, 0 none
    "GenreRealityID"            INTEGER DEFAULT 0,  -- RealityGenre.id, 0 none
    "GenreRealityComment"       TEXT DEFAULT '',
    -- proposition of possibility
    "popReality"                TEXT DEFAULT '',
    "popAntagonism"             TEXT DEFAULT '',
    "fcOrphanIncitingIncident"  TEXT DEFAULT '',
    "popIncitingIncidentExpl"   TEXT DEFAULT '',
    "popCoreNeedsDetermined"    TEXT DEFAULT '',
    "popProtagonistOrigin"      INTEGER NOT NULL DEFAULT -1, -- radio index, -1 none
    "popProtagonistDescription" TEXT DEFAULT '',
    "popDoubleFactorProblem"    TEXT DEFAULT '',
    "popDFPQuestion"            TEXT DEFAULT '',
    "popOTSWant"                TEXT DEFAULT '',
    "popATSNeed"                TEXT DEFAULT '',
    "popBTSDesire"              TEXT DEFAULT '',
    -- narrative device (ndAuthorRole is declared TEXT; it holds the radio index)
    "ndAuthorRole"              TEXT DEFAULT '-1',  -- radio index, -1 none
    "ndAuthorAsIf"              TEXT DEFAULT '',
    "ndAuthorAvatar"            TEXT DEFAULT '',
    "ndSAMOrigin"               INTEGER NOT NULL DEFAULT -1, -- radio index, -1 none
    "ndSAMSpecific"             TEXT DEFAULT '',
    "ndSAMHow"                  TEXT DEFAULT '',
    "ndSAMRole"                 TEXT DEFAULT '',
    "ndDFPGlobalGenre"          TEXT DEFAULT '',
    "ndDFPSupportiveGenre"      TEXT DEFAULT '',
    -- point of view tool (radio indexes, -1 none; not the povID* columns)
    "povPerson"                 INTEGER DEFAULT -1,
    "povTense"                  INTEGER DEFAULT -1,
    "povMode"                   INTEGER DEFAULT -1
);

-- Scenes of an idea. A row with isFoolscap = 1 is the one-page plan's scene of
-- its quadrant and commandment.
CREATE TABLE "Scenes" (
    "id"                            INTEGER PRIMARY KEY AUTOINCREMENT,
    "Idea_id"                       INTEGER REFERENCES "Idea" ("id") ON DELETE CASCADE,
    "caption"                       TEXT DEFAULT '',
    "Quadrants_id"                  INTEGER DEFAULT 0,  -- 1 to 4
    "FiveCommandments_id"           INTEGER DEFAULT 0,  -- 1 to 5
    "isFoolscap"                    INTEGER DEFAULT 0,
    "idOrigin"                      INTEGER DEFAULT 0,  -- own id at creation; exchange files re-link by it
    "SES"                           TEXT,               -- no tool edits it; exchange files carry it whole
    -- five commandments of the scene
    "fcincitingincident"            TEXT DEFAULT '',
    "fcincitingincidentcategory"    INTEGER DEFAULT 0,  -- 0 none, 1 causal, 2 coincidental
    "fcincitingincidentappearance"  INTEGER DEFAULT 0,  -- 0 none, 1 immediate, 2 delayed, 3 off-page
    "fcincitingincidentgoal"        TEXT DEFAULT '',
    "fccrisisbbcig"                 INTEGER DEFAULT -1, -- radio index, -1 none
    "fccrisisoption1"               TEXT DEFAULT '',
    "fccrisisoption2"               TEXT DEFAULT '',
    "fccrisistake1"                 TEXT DEFAULT '',
    "fccrisistake2"                 TEXT DEFAULT '',
    "fcclimax"                      INTEGER DEFAULT 0,  -- 0 none, 1 option 1, 2 option 2
    "fcclimaxtype"                  INTEGER DEFAULT -1, -- radio index, -1 none
    "fcclimaxtypehow"               TEXT DEFAULT '',
    "fcclimaxcharacter"             TEXT DEFAULT '',
    "fcresolution"                  TEXT DEFAULT '',
    "fcresolutionvalence"           INTEGER DEFAULT -1, -- radio index, -1 none
    "fcresolutionvalencehow"        TEXT DEFAULT '',
    -- scene event synthesis ("atstacticglobaprot" is spelt so on purpose)
    "otsaction"                     TEXT DEFAULT '',
    "atstacticglobaprot"            TEXT DEFAULT '',
    "atstacticsceneprot"            TEXT DEFAULT '',
    "atstacticglobalant"            TEXT DEFAULT '',
    "atstacticsceneant"             TEXT DEFAULT '',
    "btsvaluechange"                TEXT DEFAULT '',
    "btsvaluefrom"                  TEXT DEFAULT '',
    "btsvalueto"                    TEXT DEFAULT '',
    "tooptions"                     INTEGER DEFAULT 0,  -- 0 none, 1 best bad choice, 2 irreconcilable goods
    "tooptionstxt"                  TEXT DEFAULT '',
    "toybna"                        INTEGER DEFAULT 0,  -- 0 none, 1 yes but, 2 no and
    "toybnatxt"                     TEXT DEFAULT '',
    "sesformulaid"                  INTEGER DEFAULT 0,  -- 0 none, 1 plot lattice, 2 scene synopsis
    "seformula"                     TEXT DEFAULT ''
);
CREATE INDEX "Scenes_Idea_id" ON "Scenes" ("Idea_id");

-- Turning points and progressive complications of a scene.
CREATE TABLE "TPPC" (
    "id"              INTEGER PRIMARY KEY AUTOINCREMENT,
    "Scenes_id"       INTEGER REFERENCES "Scenes" ("id") ON DELETE CASCADE,
    "tppcevent"       TEXT DEFAULT '',
    "tppccategory"    INTEGER DEFAULT 0,    -- 0 none, 1 progressive complication, 2 turning point
    "tppccontent"     TEXT DEFAULT '',
    "tphow"           TEXT DEFAULT '',      -- two flags "active","revelatory": '00' to '11'
    "tpinitstrategy"  TEXT DEFAULT '',
    "tpchange"        TEXT DEFAULT ''
);
CREATE INDEX "TPPC_Scenes_id" ON "TPPC" ("Scenes_id");

-- Characters (avatars) of an idea. The 24 default-mode columns hold the row
-- tag of a value-list choice: points of BeatsValenceItems for the build-up
-- modes, ids of the break-down tables; 0 nothing chosen.
CREATE TABLE "Avatar" (
    "id"                            INTEGER PRIMARY KEY AUTOINCREMENT,
    "Idea_id"                       INTEGER REFERENCES "Idea" ("id") ON DELETE CASCADE,
    "idOrigin"                      INTEGER DEFAULT 0,  -- own id at creation; exchange files re-link by it
    "AvatarName"                    TEXT DEFAULT '',
    "AvatarRole_id"                 INTEGER DEFAULT 0,  -- AvatarRole.id
    "AvatarSex_id"                  INTEGER DEFAULT 0,  -- AvatarSex.id
    "AvatarAge"                     TEXT DEFAULT '',
    "AvatarWant"                    TEXT DEFAULT '',
    "AvatarNeed"                    TEXT DEFAULT '',
    "AvatarDesire"                  TEXT DEFAULT '',
    "AvatarNotes"                   TEXT DEFAULT '',
    "SAMExperience"                 TEXT DEFAULT '',
    -- build-up: valence sources
    "ExternalSourceEnabling"        INTEGER DEFAULT 0,
    "ExternalSourceRedirecting"     INTEGER DEFAULT 0,
    "ExternalSourceDefeating"       INTEGER DEFAULT 0,
    "InternalSourcePerspectival"    INTEGER DEFAULT 0,
    "InternalSourcePropositional"   INTEGER DEFAULT 0,
    "InternalSourceParticipatory"   INTEGER DEFAULT 0,
    -- build-up: sub-sources, time and degree
    "ExternalSubsourceLuminary"     INTEGER DEFAULT 0,
    "ExternalSubsourceShadow"       INTEGER DEFAULT 0,
    "ExternalSubsourceSovereign"    INTEGER DEFAULT 0,
    "InternalSubsourceEgoic"        INTEGER DEFAULT 0,
    "InternalSubsourceSelf"         INTEGER DEFAULT 0,
    "InternalSubsourceSoul"         INTEGER DEFAULT 0,
    "TimePotential"                 INTEGER DEFAULT 0,
    "TimePossibility"               INTEGER DEFAULT 0,
    "TimeActuality"                 INTEGER DEFAULT 0,
    "DegreeMicro"                   INTEGER DEFAULT 0,
    "DegreeMacro"                   INTEGER DEFAULT 0,
    "DegreeMeta"                    INTEGER DEFAULT 0,
    -- break-down: reaction time and dwell time
    "BDRTNovFreeze"                 INTEGER DEFAULT 0,
    "BDRTFreezeFlight"              INTEGER DEFAULT 0,
    "BDRTFlightFight"               INTEGER DEFAULT 0,
    "BDDTNovFreeze"                 INTEGER DEFAULT 0,
    "BDDTFreezeFlight"              INTEGER DEFAULT 0,
    "BDDTFlightFight"               INTEGER DEFAULT 0
);
CREATE INDEX "Avatar_Idea_id" ON "Avatar" ("Idea_id");

-- Archetypes chosen for an avatar.
CREATE TABLE "AvatarArchetype" (
    "id"                     INTEGER PRIMARY KEY AUTOINCREMENT,
    "Avatar_id"              INTEGER REFERENCES "Avatar" ("id") ON DELETE CASCADE,
    "CharacterArchetype_id"  INTEGER DEFAULT 0,
    "category"               TEXT DEFAULT ''    -- 'Desire', 'Gift', ... : a CharacterArchetype column
);
CREATE INDEX "AvatarArchetype_Avatar_id" ON "AvatarArchetype" ("Avatar_id");

-- Library of example scenes taken from books and films (belongs to no idea).
CREATE TABLE "TropeScenes" (
    "id"           INTEGER PRIMARY KEY AUTOINCREMENT,
    "scene"        TEXT DEFAULT '',
    "source"       TEXT DEFAULT '',
    "Sources_id"   INTEGER DEFAULT 1,   -- a Sources row: 1 book, 2 movie
    "place"        TEXT DEFAULT '',
    "link"         TEXT DEFAULT '',
    "goal"         TEXT DEFAULT '',
    "tactic"       TEXT DEFAULT '',
    "annotations"  TEXT DEFAULT ''
);

-- Ordered tropes of an example scene.
CREATE TABLE "TropeTropes" (
    "id"              INTEGER PRIMARY KEY AUTOINCREMENT,
    "TropeScenes_id"  INTEGER REFERENCES "TropeScenes" ("id") ON DELETE CASCADE,
    "nr"              INTEGER DEFAULT 0,    -- 1-based position within the scene
    "trope"           TEXT DEFAULT '',
    "outcome"         TEXT DEFAULT '',
    "outcomeybna"     INTEGER DEFAULT -1,   -- radio index: 0 yes but, 1 no and, 2 n/a; -1 none
    "devfrom"         TEXT DEFAULT '',
    "devto"           TEXT DEFAULT '',
    "features"        TEXT DEFAULT ''
);
CREATE INDEX "TropeTropes_TropeScenes_id" ON "TropeTropes" ("TropeScenes_id");

-- Skeleton scenes: the twenty plan captions saved as a template of one
-- content genre; at most one row per genre, quadrant and commandment.
CREATE TABLE "FCSkeletons" (
    "id"                   INTEGER PRIMARY KEY AUTOINCREMENT,
    "ContentGenre_id"      INTEGER DEFAULT 0,
    "Quadrants_id"         INTEGER DEFAULT 0,
    "FiveCommandments_id"  INTEGER DEFAULT 0,
    "caption"              TEXT DEFAULT ''
);

-- Persistent settings, one row per key in "caption".
CREATE TABLE "SysSettings" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"  TEXT,
    "value"    TEXT
);


-- ===========================================================================
-- Reference tables (rows ship with the database; the program only reads them)
-- ===========================================================================

-- Built-in explanation entries, one per help key (fldName).
CREATE TABLE "Dictionary" (
    "id"          INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"     TEXT,
    "content"     TEXT,     -- HTML fragment
    "fldName"     TEXT,     -- the help key
    "source"      TEXT,     -- shown under a rule after the content
    "defContent"  TEXT,
    CONSTRAINT "unique_fldName" UNIQUE ("fldName")
);

-- Content genres, category 'External' or 'Internal'. Several genres may share
-- one value; no value contains a single quote.
CREATE TABLE "ContentGenre" (
    "id"                 INTEGER PRIMARY KEY AUTOINCREMENT,
    "category"           TEXT,
    "caption"            TEXT,
    "value"              TEXT,
    "need"               TEXT,
    "emotion"            TEXT,
    "event"              TEXT,
    "question"           TEXT,
    "conventions"        TEXT,
    "obligatorymoments"  TEXT,
    "controllingidea"    TEXT,
    "subgenres"          TEXT,
    "url"                TEXT
);

-- Sub-genres of a content genre, grouped by category.
CREATE TABLE "ContentGenreSub" (
    "id"               INTEGER PRIMARY KEY AUTOINCREMENT,
    "ContentGenre_id"  INTEGER,
    "category"         TEXT,
    "subgenre"         TEXT,
    "alias"            TEXT,
    "explanation"      TEXT,
    "example"          TEXT
);

-- Explanations of the four cores: 'Core Value', 'Core Need', 'Core Emotion',
-- 'Core Event'.
CREATE TABLE "FourCoreFramework" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "core"     TEXT,
    "content"  TEXT
);

-- Time genres, ids 1 to 6 in the order of the radio group.
CREATE TABLE "TimeGenre" (
    "id"           INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"      TEXT,
    "content"      TEXT,
    "description"  TEXT
);

-- Structure genres, ids 1 to 3 in the order of the radio group.
CREATE TABLE "StructureGenre" (
    "id"           INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"      TEXT,
    "content"      TEXT,
    "description"  TEXT
);

-- Style genre categories, ids 1 and 2 in the order of the radio group.
CREATE TABLE "StyleGenreCategory" (
    "id"           INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"      TEXT,
    "content"      TEXT,
    "description"  TEXT
);

-- Style genre media, listed in id order.
CREATE TABLE "StyleGenreMedium" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"  TEXT,
    "content"  TEXT
);

-- Reality genres, ids 1 to 4 in the order of the radio group.
CREATE TABLE "RealityGenre" (
    "id"           INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"      TEXT,
    "content"      TEXT,
    "spectrum"     TEXT,
    "description"  TEXT
);

-- Point-of-view options of the one-page plan; Item is 'Person', 'Tense',
-- 'Mode' or 'Viewpoint', nr the order within the item.
CREATE TABLE "POV" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "Item"     TEXT,
    "nr"       INTEGER,
    "Content"  TEXT
);

-- Author archetypes of the narrative device: id = radio index + 1.
CREATE TABLE "NDAuthorArchetype" (
    "id"         INTEGER PRIMARY KEY AUTOINCREMENT,
    "Archetype"  TEXT
);

-- Origins of the single audience member: id = radio index + 1.
CREATE TABLE "NDSAMOrigin" (
    "id"      INTEGER PRIMARY KEY AUTOINCREMENT,
    "Origin"  TEXT
);

-- The four quadrants of the one-page plan, ids 1 to 4.
CREATE TABLE "Quadrants" (
    "id"        INTEGER PRIMARY KEY AUTOINCREMENT,
    "quadrant"  TEXT
);

-- The five commandments of a scene, ids 1 to 5.
CREATE TABLE "FiveCommandments" (
    "id"           INTEGER PRIMARY KEY AUTOINCREMENT,
    "commandment"  TEXT
);

-- Value list of the build-up modes; a choice stores its points.
CREATE TABLE "BeatsValenceItems" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"  TEXT,
    "points"   INTEGER
);

-- Value list of the break-down reaction time; a choice stores its id.
CREATE TABLE "BreakDownReactionTime" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"  TEXT,
    "points"   INTEGER
);

-- Value list of the break-down dwell time; a choice stores its id.
CREATE TABLE "BreakDownDwellTime" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"  TEXT,
    "points"   INTEGER
);

-- Sentence template (with "@value") per Avatar default-mode column.
CREATE TABLE "BeatsItems" (
    "id"           INTEGER PRIMARY KEY AUTOINCREMENT,
    "fldName"      TEXT,
    "description"  TEXT
);

-- Roles of an avatar.
CREATE TABLE "AvatarRole" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"  TEXT
);

-- Sexes of an avatar.
CREATE TABLE "AvatarSex" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"  TEXT
);

-- Archetype methodologies; the one captioned 'Jungian' has the categories
-- Desire, Gift, Strategy, Action, Fear, Trap, Shadow.
CREATE TABLE "CharacterMethodology" (
    "id"           INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"      TEXT,
    "description"  TEXT,
    "source"       TEXT
);

-- Core desires of a methodology.
CREATE TABLE "CharacterGoal" (
    "id"                       INTEGER PRIMARY KEY AUTOINCREMENT,
    "CharacterMethodology_id"  INTEGER,
    "keyword"                  TEXT,
    "caption"                  TEXT,
    "description"              TEXT
);

-- Archetypes; one text column per category (desire ... shadow), looked up by
-- the category's name. No column may be called "category".
CREATE TABLE "CharacterArchetype" (
    "id"                       INTEGER PRIMARY KEY AUTOINCREMENT,
    "CharacterGoal_id"         INTEGER,
    "CharacterMethodology_id"  INTEGER,
    "caption"                  TEXT,
    "captionalternate"         TEXT,
    "description"              TEXT,
    "coredesire"               TEXT,
    "examples"                 TEXT,
    "image"                    TEXT,     -- picture file name on the maker's web site
    "desire"                   TEXT,
    "gift"                     TEXT,
    "strategy"                 TEXT,
    "action"                   TEXT,
    "fear"                     TEXT,
    "trap"                     TEXT,
    "shadow"                   TEXT,
    "incitingincident"         TEXT,
    "level1"                   TEXT,
    "level2"                   TEXT,
    "level3"                   TEXT
);

-- Kinds of source of an example scene (TropeScenes.Sources_id). The tropes
-- panel offers them as the fixed choices "Book" and "Movie"; the codes are
-- the position of the choice plus one.
CREATE TABLE "Sources" (
    "id"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "caption"  TEXT
);


PRAGMA user_version = 11;
