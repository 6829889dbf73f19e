{
 "\u0049dea": "INSERT INTO \"Idea\" (\"id\", \"title\", \"whatif\", \"currentproject\") VALUES (NULL, 'Tom''s idea', 'what\nif', 1);\n",
 "Scenes": "INSERT INTO \"Scenes\" (\"id\", \"Idea_id\", \"caption\", \"idOrigin\") VALUES (NULL, 5, 'first', 4);\nINSERT INTO \"Scenes\" (\"id\", \"Idea_id\", \"caption\", \"idOrigin\") VALUES (NULL, 5, 'second', 1);\n",
 "TPPC": "INSERT INTO \"TPPC\" (\"id\", \"Scenes_id\", \"tppcevent\") VALUES (NULL, 4, 'tp of first');\nINSERT INTO \"TPPC\" (\"id\", \"Scenes_id\", \"tppcevent\") VALUES (NULL, 1, 'tp of second');\n",
 "Avatar": "INSERT INTO \"Avatar\" (\"id\", \"Idea_id\", \"idOrigin\", \"AvatarName\") VALUES (NULL, 5, 2, 'Mara');\n",
 "AvatarArchetype": "INSERT INTO \"AvatarArchetype\" (\"id\", \"Avatar_id\", \"category\") VALUES (NULL, 2, 'Desire');\n"
}
