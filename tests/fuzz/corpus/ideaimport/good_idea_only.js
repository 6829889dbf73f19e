{"Idea":"INSERT INTO \"Idea\" (\"id\", \"title\", \"whatif\", \"currentproject\") VALUES (NULL, 'Tom''s idea', 'what\nif', 1);\n","Scenes":"","TPPC":""}
