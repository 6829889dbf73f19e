["Idea", "Scenes", "TPPC"]
