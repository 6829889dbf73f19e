{"TropeScenes":"INSERT INTO \"TropeScenes\" (\"id\", \"scene\", \"source\", \"Sources_id\", \"place\") VALUES (NULL, 'Act 1: duel', 'Swords & \"Shields\"', 2, '1:10');\n","TropeTropes":""}
