-- Built-in explanation entries of the Narrative Device and Point of View
-- tools, one per help key. The Point of View window opens on "POV", which
-- the Foolscap already ships (120_dictionary_foolscap.sql) and which is not
-- added again here. defContent keeps the shipped text so that the dictionary
-- editor can put it back.

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'NarrativeDevice',
    'The narrative device',
    '<p>Picture two people at a coffee table. One of them, the <b>Author</b>, tells a story; the other, the <b>Single Audience Member SAM</b>, listens because the story sheds light on a problem SAM has. This imagined meeting is the narrative device. It tells you who is speaking, to whom and why, and so decides the tone, the point of view and what the story has to explain.</p><ul><li><b>Author</b>: who is able to tell this story, and in what role.</li><li><b>SAM</b>: who is listening, what SAM already knows and believes, and which avatar SAM will recognise as someone like themselves.</li><li><b>SAM''s problem</b>: the specific problem of your protagonist from the POP, and what it means for the core needs of your two content genres.</li></ul><p>Every field is stored for the current project as you type. On the last tab, an empty field shows a scaffold built from your genres; it is kept once you change it.</p>',
    '<p class="small">Vellumory writing guide: the Narrative Device.</p>',
    '<p>Picture two people at a coffee table. One of them, the <b>Author</b>, tells a story; the other, the <b>Single Audience Member SAM</b>, listens because the story sheds light on a problem SAM has. This imagined meeting is the narrative device. It tells you who is speaking, to whom and why, and so decides the tone, the point of view and what the story has to explain.</p><ul><li><b>Author</b>: who is able to tell this story, and in what role.</li><li><b>SAM</b>: who is listening, what SAM already knows and believes, and which avatar SAM will recognise as someone like themselves.</li><li><b>SAM''s problem</b>: the specific problem of your protagonist from the POP, and what it means for the core needs of your two content genres.</li></ul><p>Every field is stored for the current project as you type. On the last tab, an empty field shows a scaffold built from your genres; it is kept once you change it.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'AuthorArchetypes',
    'The archetype of the Author',
    '<p>The Author can meet SAM in one of three roles. Pick the one that fits the way your story treats SAM''s problem:</p><ul><li><b>Herald</b>: warns SAM that a problem exists and helps to recognise it. Fits stories that open SAM''s eyes.</li><li><b>Mentor</b>: gives SAM the courage and the means to put the problem into words and to solve it. Fits stories that show a way through.</li><li><b>Threshold Guardian</b>: tests a solution SAM already has in mind and shows where it holds and where it breaks. Fits stories that question an easy answer.</li></ul><p>The role shapes the voice of the whole story: a herald speaks with urgency, a mentor with patience, a guardian with scepticism.</p>',
    '<p class="small">Vellumory writing guide: the Narrative Device.</p>',
    '<p>The Author can meet SAM in one of three roles. Pick the one that fits the way your story treats SAM''s problem:</p><ul><li><b>Herald</b>: warns SAM that a problem exists and helps to recognise it. Fits stories that open SAM''s eyes.</li><li><b>Mentor</b>: gives SAM the courage and the means to put the problem into words and to solve it. Fits stories that show a way through.</li><li><b>Threshold Guardian</b>: tests a solution SAM already has in mind and shows where it holds and where it breaks. Fits stories that question an easy answer.</li></ul><p>The role shapes the voice of the whole story: a herald speaks with urgency, a mentor with patience, a guardian with scepticism.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'POVPerson',
    'Point of view: person',
    '<p>The narrative person decides who says the words of your story and how close the reader gets to the avatars.</p><ul><li><b>First Person</b>: an avatar tells its own story (I, we). Intimate and subjective; the reader knows only what the narrator knows or admits.</li><li><b>Second Person</b>: the story addresses the reader as you. Rare and striking, hard to keep up over a long story.</li><li><b>Third Person Omniscient</b>: a narrator who knows everything and may look into every avatar''s mind.</li><li><b>Third Person Limited</b>: he or she, but bound to the perceptions of one avatar at a time.</li><li><b>Third Person Objective</b>: a camera''s eye that shows deeds and words and never a thought.</li></ul><p>Ask which person lets your Author reach SAM best: closeness for a mentor, distance for a guardian.</p>',
    '<p class="small">Vellumory writing guide: the Point of View.</p>',
    '<p>The narrative person decides who says the words of your story and how close the reader gets to the avatars.</p><ul><li><b>First Person</b>: an avatar tells its own story (I, we). Intimate and subjective; the reader knows only what the narrator knows or admits.</li><li><b>Second Person</b>: the story addresses the reader as you. Rare and striking, hard to keep up over a long story.</li><li><b>Third Person Omniscient</b>: a narrator who knows everything and may look into every avatar''s mind.</li><li><b>Third Person Limited</b>: he or she, but bound to the perceptions of one avatar at a time.</li><li><b>Third Person Objective</b>: a camera''s eye that shows deeds and words and never a thought.</li></ul><p>Ask which person lets your Author reach SAM best: closeness for a mentor, distance for a guardian.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'POVTense',
    'Point of view: tense',
    '<p>The tense decides when the narrator stands in relation to the events.</p><ul><li><b>Present Tense</b>: the events happen as the reader reads them. Immediate and tense, nobody knows yet how it ends.</li><li><b>Past Tense</b>: the usual voice of storytelling. The narrator looks back, can order, select and hint at what is to come.</li><li><b>Future Tense</b>: the events are foretold. Rare; it suits prophecies, plans and stories that play with fate.</li></ul><p>Choose one and keep to it; a change of tense should always be a deliberate signal, such as a flashback.</p>',
    '<p class="small">Vellumory writing guide: the Point of View.</p>',
    '<p>The tense decides when the narrator stands in relation to the events.</p><ul><li><b>Present Tense</b>: the events happen as the reader reads them. Immediate and tense, nobody knows yet how it ends.</li><li><b>Past Tense</b>: the usual voice of storytelling. The narrator looks back, can order, select and hint at what is to come.</li><li><b>Future Tense</b>: the events are foretold. Rare; it suits prophecies, plans and stories that play with fate.</li></ul><p>Choose one and keep to it; a change of tense should always be a deliberate signal, such as a flashback.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'POVMode',
    'Point of view: mode',
    '<p>The mode decides how the narrator hands the events to the reader.</p><ul><li><b>Showing</b>: the events unfold moment by moment in scenes, with action and dialogue, and the reader draws their own conclusions.</li><li><b>Telling</b>: the narrator sums up, explains and judges, and covers time and ground quickly.</li></ul><p>Every story mixes both; pick the one that carries your story. An Author who wants SAM to find the answer alone leans towards showing, one who wants to explain leans towards telling.</p>',
    '<p class="small">Vellumory writing guide: the Point of View.</p>',
    '<p>The mode decides how the narrator hands the events to the reader.</p><ul><li><b>Showing</b>: the events unfold moment by moment in scenes, with action and dialogue, and the reader draws their own conclusions.</li><li><b>Telling</b>: the narrator sums up, explains and judges, and covers time and ground quickly.</li></ul><p>Every story mixes both; pick the one that carries your story. An Author who wants SAM to find the answer alone leans towards showing, one who wants to explain leans towards telling.</p>'
);
