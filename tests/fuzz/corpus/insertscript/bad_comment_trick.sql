INSERT INTO "Scenes" ("caption") VALUES ('a');--
DROP TABLE "Idea";
