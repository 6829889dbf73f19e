-- Built-in explanation entries of the Foolscap, one per help key: the ten
-- section boxes of the page and Q1FC to Q4FC for a plan field of each
-- quadrant. ContentGenre, POV and FiveCommandments are also the keys of the
-- Genre, point-of-view and Five Commandments tools, so their texts serve
-- every tool that shows them and no other file may add them again.
-- defContent keeps the shipped text so that the dictionary editor can put it
-- back.

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'ContentGenre',
    'Content genre',
    '<p>The content genre tells your reader what kind of experience to expect, and it decides which value is at stake in your story. Vellumory works with two content genres at once:</p><ul><li><b>External genre</b>: the conflict with the world outside the protagonist, as in Action, Crime, Love or Horror, with a value such as life and death or justice and injustice.</li><li><b>Internal genre</b>: the change inside the protagonist, as in Status, Worldview or Morality, with a value such as success and failure.</li></ul><p>The value at stake is the scale on which every scene should move your protagonist, up or down. Mark one of the two as the <b>global genre</b>: it is the main promise your story makes, and its conventions and obligatory moments become your checklist. The genre''s templates give you a first draft of want, need and controlling idea.</p>',
    '<p class="small">Vellumory writing guide.</p>',
    '<p>The content genre tells your reader what kind of experience to expect, and it decides which value is at stake in your story. Vellumory works with two content genres at once:</p><ul><li><b>External genre</b>: the conflict with the world outside the protagonist, as in Action, Crime, Love or Horror, with a value such as life and death or justice and injustice.</li><li><b>Internal genre</b>: the change inside the protagonist, as in Status, Worldview or Morality, with a value such as success and failure.</li></ul><p>The value at stake is the scale on which every scene should move your protagonist, up or down. Mark one of the two as the <b>global genre</b>: it is the main promise your story makes, and its conventions and obligatory moments become your checklist. The genre''s templates give you a first draft of want, need and controlling idea.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'GenreExpectations',
    'Genre expectations',
    '<p>Readers who pick up a story of a certain genre come with expectations. Here you see two kinds of them for your global genre:</p><ul><li><b>Conventions</b>: the settings, roles and devices that belong to the genre, such as the ticking clock of a thriller or the rival in a love story. They set the stage.</li><li><b>Obligatory moments</b>: the scenes the reader is waiting for and will miss if they are not there, such as the hero at the mercy of the villain in an action story. Your plot has to deliver them.</li></ul><p>Meet every expectation, but in a way the reader does not see coming. Use the two lists as a checklist when you fill in the twenty scenes below. They appear as soon as you check "Global genre" for one of your content genres.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>Readers who pick up a story of a certain genre come with expectations. Here you see two kinds of them for your global genre:</p><ul><li><b>Conventions</b>: the settings, roles and devices that belong to the genre, such as the ticking clock of a thriller or the rival in a love story. They set the stage.</li><li><b>Obligatory moments</b>: the scenes the reader is waiting for and will miss if they are not there, such as the hero at the mercy of the villain in an action story. Your plot has to deliver them.</li></ul><p>Meet every expectation, but in a way the reader does not see coming. Use the two lists as a checklist when you fill in the twenty scenes below. They appear as soon as you check "Global genre" for one of your content genres.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'ControllingIdea',
    'Controlling idea / theme',
    '<p>The controlling idea is the meaning of your story in a single sentence: which value wins or loses in the end, and why. It often takes the form "[value] prevails when [cause]", or the negative "[value] is lost when [cause]".</p><p>It grows out of your global genre and is proved by the climax of your ending: what your protagonist does at the decisive moment shows the idea in action. <b>Get Template from Genre</b> puts the pattern of the global genre into the field, with brackets for you to replace; it overwrites what the field holds. Once the controlling idea is clear, it tells you which scenes belong in the story and which do not.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>The controlling idea is the meaning of your story in a single sentence: which value wins or loses in the end, and why. It often takes the form "[value] prevails when [cause]", or the negative "[value] is lost when [cause]".</p><p>It grows out of your global genre and is proved by the climax of your ending: what your protagonist does at the decisive moment shows the idea in action. <b>Get Template from Genre</b> puts the pattern of the global genre into the field, with brackets for you to replace; it overwrites what the field holds. Once the controlling idea is clear, it tells you which scenes belong in the story and which do not.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'POV',
    'Point of view',
    '<p>Point of view decides through whose eyes and in what voice the reader lives your story. Choose it early, because it shapes every sentence you write.</p><ul><li><b>Person</b>: first person (I) gives closeness, third person (she, he, they) gives freedom of movement, second person (you) is rare and striking.</li><li><b>Tense</b>: the past tense feels like a story being told; the present tense feels immediate.</li><li><b>Mode</b>: showing lets events unfold moment by moment in scenes, telling sums them up and moves fast; most stories mix both.</li><li><b>Viewpoint</b>: whether you stay with one avatar, take turns between several, or let a narrator look into everyone.</li></ul><p>Whatever you choose, keep to it: a change of viewpoint should be a decision you make on purpose, never a slip.</p>',
    '<p class="small">Vellumory writing guide.</p>',
    '<p>Point of view decides through whose eyes and in what voice the reader lives your story. Choose it early, because it shapes every sentence you write.</p><ul><li><b>Person</b>: first person (I) gives closeness, third person (she, he, they) gives freedom of movement, second person (you) is rare and striking.</li><li><b>Tense</b>: the past tense feels like a story being told; the present tense feels immediate.</li><li><b>Mode</b>: showing lets events unfold moment by moment in scenes, telling sums them up and moves fast; most stories mix both.</li><li><b>Viewpoint</b>: whether you stay with one avatar, take turns between several, or let a narrator look into everyone.</li></ul><p>Whatever you choose, keep to it: a change of viewpoint should be a decision you make on purpose, never a slip.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'WantNeed',
    'Objects of desire: want and need',
    '<p>Your protagonist is driven by two desires that often pull in different directions:</p><ul><li><b>Want</b>: the conscious, outward goal the protagonist chases, tied to the external genre: to win the race, catch the killer, win the beloved.</li><li><b>Need</b>: the inner change the protagonist has to go through, often without knowing it, tied to the internal genre: to learn to trust, to accept the truth, to put others first.</li></ul><p>The strongest endings come when the want cannot be reached without meeting the need, or when the protagonist gives up the want for the need. <b>Get Template from Genre</b> fills in a starting point from the chosen genre; it replaces the text in the field.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>Your protagonist is driven by two desires that often pull in different directions:</p><ul><li><b>Want</b>: the conscious, outward goal the protagonist chases, tied to the external genre: to win the race, catch the killer, win the beloved.</li><li><b>Need</b>: the inner change the protagonist has to go through, often without knowing it, tied to the internal genre: to learn to trust, to accept the truth, to put others first.</li></ul><p>The strongest endings come when the want cannot be reached without meeting the need, or when the protagonist gives up the want for the need. <b>Get Template from Genre</b> fills in a starting point from the chosen genre; it replaces the text in the field.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'FiveCommandments',
    'The five commandments of storytelling',
    '<p>Every unit of story, from a single scene to the whole book, turns on the same five steps:</p><ol><li><b>Inciting incident</b>: an event upsets the balance and gives a character a goal.</li><li><b>Turning point (progressive complication)</b>: complications build until one event changes the situation so that the old plan no longer works.</li><li><b>Crisis</b>: the character faces a real dilemma, a choice between two bad options or between two goods that cannot both be had.</li><li><b>Climax</b>: the character makes the choice and acts on it.</li><li><b>Resolution</b>: the outcome of that action and the new balance it leaves behind.</li></ol><p>On the Foolscap you plan the five steps for each of the four quadrants, which gives the twenty key scenes of your story; in the scene tools you apply them to every single scene. The skeleton buttons of the Foolscap save your twenty captions as a template for a content genre, or load a saved template as a starting point. To load one, choose its genre in the dialog: it offers only the genres with a saved template and tells you when there is none yet. Loading replaces the captions the template holds, and asks first when you have written captions already.</p>',
    '<p class="small">Vellumory writing guide.</p>',
    '<p>Every unit of story, from a single scene to the whole book, turns on the same five steps:</p><ol><li><b>Inciting incident</b>: an event upsets the balance and gives a character a goal.</li><li><b>Turning point (progressive complication)</b>: complications build until one event changes the situation so that the old plan no longer works.</li><li><b>Crisis</b>: the character faces a real dilemma, a choice between two bad options or between two goods that cannot both be had.</li><li><b>Climax</b>: the character makes the choice and acts on it.</li><li><b>Resolution</b>: the outcome of that action and the new balance it leaves behind.</li></ol><p>On the Foolscap you plan the five steps for each of the four quadrants, which gives the twenty key scenes of your story; in the scene tools you apply them to every single scene. The skeleton buttons of the Foolscap save your twenty captions as a template for a content genre, or load a saved template as a starting point. To load one, choose its genre in the dialog: it offers only the genres with a saved template and tells you when there is none yet. Loading replaces the captions the template holds, and asks first when you have written captions already.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'BeginningHook',
    'Beginning Hook (Orphan)',
    '<p>The first quarter of your story. It shows your protagonist in their ordinary world, alone with what they lack, like an orphan with no one to rely on. Then the global inciting incident throws that world off balance.</p><p>The beginning hook makes a promise: by its end the reader knows what kind of story this is and what is at stake. It closes when your protagonist chooses, or is forced, to go after the goal, and the way back to the old life is shut.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>The first quarter of your story. It shows your protagonist in their ordinary world, alone with what they lack, like an orphan with no one to rely on. Then the global inciting incident throws that world off balance.</p><p>The beginning hook makes a promise: by its end the reader knows what kind of story this is and what is at stake. It closes when your protagonist chooses, or is forced, to go after the goal, and the way back to the old life is shut.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'MiddleBuildUp',
    'Middle Build-Up (Wanderer)',
    '<p>The second quarter. Your protagonist sets out like a wanderer and tries to reach the goal with the old habits and beliefs, meeting allies and enemies and learning the rules of the new situation.</p><p>Complications grow step by step: each obstacle should be harder than the one before. The build-up ends at the midpoint, where a discovery or an event raises the stakes and shows the protagonist that the old ways will not be enough.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>The second quarter. Your protagonist sets out like a wanderer and tries to reach the goal with the old habits and beliefs, meeting allies and enemies and learning the rules of the new situation.</p><p>Complications grow step by step: each obstacle should be harder than the one before. The build-up ends at the midpoint, where a discovery or an event raises the stakes and shows the protagonist that the old ways will not be enough.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'MiddleBreakDown',
    'Middle Break-Down (Warrior)',
    '<p>The third quarter. Now your protagonist fights like a warrior and takes the initiative, but the forces of antagonism hit back harder. Plans fail, allies fall away and the protagonist''s flaw does real damage.</p><p>The break-down ends at the lowest point: all seems lost, and the protagonist has to face the truth about themselves. Here the inner need begins to outweigh the outer want.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>The third quarter. Now your protagonist fights like a warrior and takes the initiative, but the forces of antagonism hit back harder. Plans fail, allies fall away and the protagonist''s flaw does real damage.</p><p>The break-down ends at the lowest point: all seems lost, and the protagonist has to face the truth about themselves. Here the inner need begins to outweigh the outer want.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'EndingPayOff',
    'Ending Pay Off (Martyr)',
    '<p>The last quarter. Changed by the break-down, your protagonist is ready to give something up for what truly matters, like a martyr. The story heads for its core event, the scene your genre has promised from the start.</p><p>The ending pays off every promise of the beginning hook: the global climax answers the central question of the story, and the resolution shows the new world that follows. Aim for an ending that surprises the reader and yet feels as if it could not have gone any other way.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>The last quarter. Changed by the break-down, your protagonist is ready to give something up for what truly matters, like a martyr. The story heads for its core event, the scene your genre has promised from the start.</p><p>The ending pays off every promise of the beginning hook: the global climax answers the central question of the story, and the resolution shows the new world that follows. Aim for an ending that surprises the reader and yet feels as if it could not have gone any other way.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'Q1FC',
    'Five commandments of the beginning hook',
    '<p>Write one short caption per line: a few words that tell you what happens in that key scene of the beginning hook.</p><ul><li><b>Inciting incident</b>: the event that upsets your protagonist''s life; for the story as a whole this is usually the global inciting incident.</li><li><b>Turning point</b>: the complication that shows the problem cannot be ignored or solved the easy way.</li><li><b>Crisis</b>: the dilemma: stay in the old life, or answer the call?</li><li><b>Climax</b>: the protagonist''s decision and the first action that follows from it.</li><li><b>Resolution</b>: the consequence: the protagonist is now committed to the journey.</li></ul><p>Each caption is saved at once as a Foolscap scene of the current project, which you can work out in detail in the scene tools.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>Write one short caption per line: a few words that tell you what happens in that key scene of the beginning hook.</p><ul><li><b>Inciting incident</b>: the event that upsets your protagonist''s life; for the story as a whole this is usually the global inciting incident.</li><li><b>Turning point</b>: the complication that shows the problem cannot be ignored or solved the easy way.</li><li><b>Crisis</b>: the dilemma: stay in the old life, or answer the call?</li><li><b>Climax</b>: the protagonist''s decision and the first action that follows from it.</li><li><b>Resolution</b>: the consequence: the protagonist is now committed to the journey.</li></ul><p>Each caption is saved at once as a Foolscap scene of the current project, which you can work out in detail in the scene tools.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'Q2FC',
    'Five commandments of the middle build-up',
    '<p>Write one short caption per line for the key scenes of the middle build-up, where your protagonist explores the new situation.</p><ul><li><b>Inciting incident</b>: the protagonist enters the new situation and starts to pursue the goal.</li><li><b>Turning point</b>: the first serious setback; the old approach stops working.</li><li><b>Crisis</b>: adapt and take a risk, or cling to what they know?</li><li><b>Climax</b>: the protagonist commits more deeply, often in a way that cannot be undone.</li><li><b>Resolution</b>: the midpoint shift: the stakes rise and the true nature of the conflict shows.</li></ul><p>Each caption is saved at once as a Foolscap scene of the current project, which you can work out in detail in the scene tools.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>Write one short caption per line for the key scenes of the middle build-up, where your protagonist explores the new situation.</p><ul><li><b>Inciting incident</b>: the protagonist enters the new situation and starts to pursue the goal.</li><li><b>Turning point</b>: the first serious setback; the old approach stops working.</li><li><b>Crisis</b>: adapt and take a risk, or cling to what they know?</li><li><b>Climax</b>: the protagonist commits more deeply, often in a way that cannot be undone.</li><li><b>Resolution</b>: the midpoint shift: the stakes rise and the true nature of the conflict shows.</li></ul><p>Each caption is saved at once as a Foolscap scene of the current project, which you can work out in detail in the scene tools.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'Q3FC',
    'Five commandments of the middle break-down',
    '<p>Write one short caption per line for the key scenes of the middle break-down, where the pressure on your protagonist becomes almost too much.</p><ul><li><b>Inciting incident</b>: the forces of antagonism strike back with full strength.</li><li><b>Turning point</b>: the plan collapses, often because of the protagonist''s own flaw.</li><li><b>Crisis</b>: the hardest dilemma so far: give up, or go on at great personal cost?</li><li><b>Climax</b>: the protagonist''s choice, which may make things worse before they get better.</li><li><b>Resolution</b>: the all-is-lost moment: the protagonist must change or fail.</li></ul><p>Each caption is saved at once as a Foolscap scene of the current project, which you can work out in detail in the scene tools.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>Write one short caption per line for the key scenes of the middle break-down, where the pressure on your protagonist becomes almost too much.</p><ul><li><b>Inciting incident</b>: the forces of antagonism strike back with full strength.</li><li><b>Turning point</b>: the plan collapses, often because of the protagonist''s own flaw.</li><li><b>Crisis</b>: the hardest dilemma so far: give up, or go on at great personal cost?</li><li><b>Climax</b>: the protagonist''s choice, which may make things worse before they get better.</li><li><b>Resolution</b>: the all-is-lost moment: the protagonist must change or fail.</li></ul><p>Each caption is saved at once as a Foolscap scene of the current project, which you can work out in detail in the scene tools.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'Q4FC',
    'Five commandments of the ending payoff',
    '<p>Write one short caption per line for the key scenes of the ending payoff, where the story keeps the promises of its beginning.</p><ul><li><b>Inciting incident</b>: the final confrontation is set in motion.</li><li><b>Turning point</b>: a last revelation shows the protagonist what must be done.</li><li><b>Crisis</b>: the global crisis: the central dilemma of the story at its sharpest.</li><li><b>Climax</b>: the global climax, the core event of your genre, where the protagonist acts on the choice.</li><li><b>Resolution</b>: the new balance: the value at stake has moved for good.</li></ul><p>Each caption is saved at once as a Foolscap scene of the current project, which you can work out in detail in the scene tools.</p>',
    '<p class="small">Vellumory writing guide: the Foolscap.</p>',
    '<p>Write one short caption per line for the key scenes of the ending payoff, where the story keeps the promises of its beginning.</p><ul><li><b>Inciting incident</b>: the final confrontation is set in motion.</li><li><b>Turning point</b>: a last revelation shows the protagonist what must be done.</li><li><b>Crisis</b>: the global crisis: the central dilemma of the story at its sharpest.</li><li><b>Climax</b>: the global climax, the core event of your genre, where the protagonist acts on the choice.</li><li><b>Resolution</b>: the new balance: the value at stake has moved for good.</li></ul><p>Each caption is saved at once as a Foolscap scene of the current project, which you can work out in detail in the scene tools.</p>'
);
