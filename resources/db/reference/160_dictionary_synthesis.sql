-- Built-in explanation entries of the Scene Event Synthesis, one per help
-- key: the key follows the selected tab, on the Formula tab the chosen model.
-- SES_Scenes is also the key of the scene list in the Five Commandments
-- tool, so its text serves both tools and no other file may add it again.
-- defContent keeps the shipped text so that the dictionary editor can put it
-- back.

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'SES_Scenes',
    'Scenes of your project',
    '<p>The list holds every scene of the current project, one per line:</p><ul><li><b>Q-Com</b>: the cell of the Foolscap the scene belongs to, quadrant and commandment, for example 2-3 for the crisis of the middle build-up.</li><li><b>Caption</b>: the short name or bookmark you gave the scene.</li><li><b>FC</b>: marked when the scene is the one that fills its cell of the Foolscap.</li></ul><p>Click a scene to work on it. Its data and everything you have written about it appear in the tabs, and whatever you type from then on is stored with that scene at once. To start a new scene, make sure no scene is selected, fill in the tab <i>Scene data</i> and press <b>Add!</b>.</p>',
    '<p class="small">Vellumory writing guide: the Scene Event Synthesis.</p>',
    '<p>The list holds every scene of the current project, one per line:</p><ul><li><b>Q-Com</b>: the cell of the Foolscap the scene belongs to, quadrant and commandment, for example 2-3 for the crisis of the middle build-up.</li><li><b>Caption</b>: the short name or bookmark you gave the scene.</li><li><b>FC</b>: marked when the scene is the one that fills its cell of the Foolscap.</li></ul><p>Click a scene to work on it. Its data and everything you have written about it appear in the tabs, and whatever you type from then on is stored with that scene at once. To start a new scene, make sure no scene is selected, fill in the tab <i>Scene data</i> and press <b>Add!</b>.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'SES_SceneData',
    'Scene data',
    '<p>Every scene starts with a few facts that place it in your story:</p><ul><li><b>Caption</b>: a bookmark of a few words, enough for you to recognise the scene in the list.</li><li><b>Quadrant</b> and <b>commandment</b>: where the scene sits in the one-page plan, for example the inciting incident of the beginning hook.</li><li><b>This is a scene in the Foolscap</b>: tick it for the one scene that carries its cell of the Foolscap. Other scenes may share the quadrant and commandment without being the plan''s scene.</li></ul><p>Unlike the other tabs, these fields are stored only when you press a button: <b>Add!</b> creates a new scene, <b>Update!</b> saves your changes to the selected one, <b>Delete</b> removes it with everything written about it. After an update or a delete no scene is selected; pick one in the list to go on.</p>',
    '<p class="small">Vellumory writing guide: the Scene Event Synthesis.</p>',
    '<p>Every scene starts with a few facts that place it in your story:</p><ul><li><b>Caption</b>: a bookmark of a few words, enough for you to recognise the scene in the list.</li><li><b>Quadrant</b> and <b>commandment</b>: where the scene sits in the one-page plan, for example the inciting incident of the beginning hook.</li><li><b>This is a scene in the Foolscap</b>: tick it for the one scene that carries its cell of the Foolscap. Other scenes may share the quadrant and commandment without being the plan''s scene.</li></ul><p>Unlike the other tabs, these fields are stored only when you press a button: <b>Add!</b> creates a new scene, <b>Update!</b> saves your changes to the selected one, <b>Delete</b> removes it with everything written about it. After an update or a delete no scene is selected; pick one in the list to go on.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'SES_OTS',
    'On the surface (OTS)',
    '<p>On the surface is what a camera would record: the avatars'' visible actions and spoken words in this scene. Write it down plainly, as a sequence of deeds, without motives or feelings:</p><ul><li>Who enters, who leaves, who does what to whom?</li><li>Which action starts the scene, and which one ends it?</li><li>What do the avatars say out loud?</li></ul><p>Strong verbs help: <i>she slams the ledger shut</i> says more than <i>she is upset</i>. If you can''t tell what literally happens, the scene has no event yet, and the other tabs will stay vague as well.</p>',
    '<p class="small">Vellumory writing guide: the Scene Event Synthesis.</p>',
    '<p>On the surface is what a camera would record: the avatars'' visible actions and spoken words in this scene. Write it down plainly, as a sequence of deeds, without motives or feelings:</p><ul><li>Who enters, who leaves, who does what to whom?</li><li>Which action starts the scene, and which one ends it?</li><li>What do the avatars say out loud?</li></ul><p>Strong verbs help: <i>she slams the ledger shut</i> says more than <i>she is upset</i>. If you can''t tell what literally happens, the scene has no event yet, and the other tabs will stay vague as well.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'SES_ATS',
    'Above the surface (ATS)',
    '<p>Above the surface lies the reason behind the visible action: the <b>essential tactic</b> of an avatar, the way it tries to get what it wants. A tactic is always tied to a universal human value, such as safety, love, esteem, justice or truth, which the avatar tries to gain or to protect.</p><ul><li><b>Global</b>: the tactic the avatar follows through the whole story, for example <i>buys loyalty with favours</i>.</li><li><b>Scene</b>: the form that tactic takes in this scene, for example <i>offers the witness a job</i>.</li></ul><p>Answer for the protagonist and for the antagonist. When the two tactics collide, the scene has conflict; when they pass each other by, ask yourself whether the scene is needed.</p>',
    '<p class="small">Vellumory writing guide: the Scene Event Synthesis.</p>',
    '<p>Above the surface lies the reason behind the visible action: the <b>essential tactic</b> of an avatar, the way it tries to get what it wants. A tactic is always tied to a universal human value, such as safety, love, esteem, justice or truth, which the avatar tries to gain or to protect.</p><ul><li><b>Global</b>: the tactic the avatar follows through the whole story, for example <i>buys loyalty with favours</i>.</li><li><b>Scene</b>: the form that tactic takes in this scene, for example <i>offers the witness a job</i>.</li></ul><p>Answer for the protagonist and for the antagonist. When the two tactics collide, the scene has conflict; when they pass each other by, ask yourself whether the scene is needed.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'SES_BTS',
    'Beyond the surface (BTS)',
    '<p>Beyond the surface is the change that gives the scene its meaning: a universal human value shifts for one or more avatars. A scene in which no value changes is no scene yet, however busy its surface is.</p><p>Describe what happens to the value at stake in your global genre, for example life and death in an action story or love and hate in a love story. Then name the shift in two words:</p><ul><li><b>From</b>: the charge of the value after the scene''s inciting incident, for example <i>safe</i>.</li><li><b>to</b>: its charge at the end of the scene, for example <i>hunted</i>.</li></ul><p>A move from positive to negative or the other way round is the clearest; a move from bad to worse counts as well.</p>',
    '<p class="small">Vellumory writing guide: the Scene Event Synthesis.</p>',
    '<p>Beyond the surface is the change that gives the scene its meaning: a universal human value shifts for one or more avatars. A scene in which no value changes is no scene yet, however busy its surface is.</p><p>Describe what happens to the value at stake in your global genre, for example life and death in an action story or love and hate in a love story. Then name the shift in two words:</p><ul><li><b>From</b>: the charge of the value after the scene''s inciting incident, for example <i>safe</i>.</li><li><b>to</b>: its charge at the end of the scene, for example <i>hunted</i>.</li></ul><p>A move from positive to negative or the other way round is the clearest; a move from bad to worse counts as well.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'SES_Tradeoff',
    'Tradeoff: the crisis of the scene',
    '<p>Near its end every scene forces the point-of-view avatar into a decision. The tradeoff records what that decision costs.</p><ul><li><b>Best bad choice</b>: every option hurts, and the avatar has to pick the lesser evil.</li><li><b>Irreconcilable goods</b>: two things the avatar wants exclude each other, and one of them has to go.</li></ul><p>Then ask whether the essential tactic of the avatar worked out:</p><ul><li><b>Yes, but</b>: the avatar gets what it wanted, and a new problem comes with it.</li><li><b>No, and</b>: the avatar fails, and things get even worse.</li></ul><p>Either answer keeps the story moving; a plain yes or a plain no brings it to a halt.</p>',
    '<p class="small">Vellumory writing guide: the Scene Event Synthesis.</p>',
    '<p>Near its end every scene forces the point-of-view avatar into a decision. The tradeoff records what that decision costs.</p><ul><li><b>Best bad choice</b>: every option hurts, and the avatar has to pick the lesser evil.</li><li><b>Irreconcilable goods</b>: two things the avatar wants exclude each other, and one of them has to go.</li></ul><p>Then ask whether the essential tactic of the avatar worked out:</p><ul><li><b>Yes, but</b>: the avatar gets what it wanted, and a new problem comes with it.</li><li><b>No, and</b>: the avatar fails, and things get even worse.</li></ul><p>Either answer keeps the story moving; a plain yes or a plain no brings it to a halt.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'SES_FormulaPL',
    'Formula: the Plotlattice model',
    '<p>This model sums up the scene event in one sentence that joins all three levels of the scene:</p><p><i>[Ending Value BTS] results when [POV-avatar performs ATS Essential Tactic] by [Climax OTS] despite [Tradeoff].</i></p><p>Fill the brackets with what you wrote on the other tabs: the value at the end of the scene, the essential tactic of the point-of-view avatar, the visible action of the climax and the cost of the crisis. For example: <i>Distrust results when Mara protects her brother by burning the letter despite losing her only proof.</i></p><p>If the sentence does not come together, one level of the scene is still missing. The model you choose here is offered first for the next scene that has none.</p>',
    '<p class="small">Vellumory writing guide: the Scene Event Synthesis.</p>',
    '<p>This model sums up the scene event in one sentence that joins all three levels of the scene:</p><p><i>[Ending Value BTS] results when [POV-avatar performs ATS Essential Tactic] by [Climax OTS] despite [Tradeoff].</i></p><p>Fill the brackets with what you wrote on the other tabs: the value at the end of the scene, the essential tactic of the point-of-view avatar, the visible action of the climax and the cost of the crisis. For example: <i>Distrust results when Mara protects her brother by burning the letter despite losing her only proof.</i></p><p>If the sentence does not come together, one level of the scene is still missing. The model you choose here is offered first for the next scene that has none.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'SES_FormulaEV',
    'Formula: the scene synopsis model',
    '<p>This model tells the scene as a short synopsis that follows its steps: initial action, progressive complications, turning point and climax.</p><p><i>When the POV-Avatar has/does/wants/gets A, he experiences/tries/learns B, only to discover that C now happens; and he must respond by doing D.</i></p><ul><li><b>A</b>: the situation or action that starts the scene.</li><li><b>B</b>: the complications the avatar runs into.</li><li><b>C</b>: the turning point that changes the direction of the scene.</li><li><b>D</b>: the climax, the avatar''s answer to the turn.</li></ul><p>The model you choose here is offered first for the next scene that has none.</p>',
    '<p class="small">Vellumory writing guide: the Scene Event Synthesis.</p>',
    '<p>This model tells the scene as a short synopsis that follows its steps: initial action, progressive complications, turning point and climax.</p><p><i>When the POV-Avatar has/does/wants/gets A, he experiences/tries/learns B, only to discover that C now happens; and he must respond by doing D.</i></p><ul><li><b>A</b>: the situation or action that starts the scene.</li><li><b>B</b>: the complications the avatar runs into.</li><li><b>C</b>: the turning point that changes the direction of the scene.</li><li><b>D</b>: the climax, the avatar''s answer to the turn.</li></ul><p>The model you choose here is offered first for the next scene that has none.</p>'
);
