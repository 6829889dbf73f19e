{
  "TropeScenes": "INSERT INTO \"TropeScenes\" (\"id\", \"scene\", \"source\", \"Sources_id\", \"place\") VALUES (NULL, 'Act 1: duel', 'Swords & \"Shields\"', 2, '1:10');\n",
  "TropeTropes": "INSERT INTO \"TropeTropes\" (\"id\", \"TropeScenes_id\", \"nr\", \"trope\", \"outcome\", \"outcomeybna\") VALUES (NULL, 7, 1, 'Feints', 'the guard''s turn', 0);\nINSERT INTO \"TropeTropes\" (\"id\", \"TropeScenes_id\", \"nr\", \"trope\", \"outcome\", \"outcomeybna\") VALUES (NULL, 7, 2, 'Runs', 'fast\nand low', 1);\n",
  "Idea": ""
}
