-- Built-in explanation entries of Avatar Development, one per help key: the
-- key follows the tab (on Build Up, the page) and the role popup. The
-- Archetype tab shows the page of the chosen methodology or archetype
-- instead of a dictionary entry. defContent keeps the shipped text so that
-- the dictionary editor can put it back.

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'AvatarData',
    'Avatar data',
    '<p>An avatar is a character of your story. Its core data are few, but each of them drives its behaviour:</p><ul><li><b>Name</b>, <b>Role</b>, <b>Sex</b> and <b>Age</b>: who the avatar is and which function it has in the story.</li><li><b>Want</b>: the conscious, outward goal the avatar chases.</li><li><b>Need</b>: what the avatar really lacks, often without knowing it.</li><li><b>Desire</b>: the deep longing beneath want and need, the reason the avatar cannot give up.</li></ul><p>Name, role, sex, age and want are required. These fields are stored only when you press <b>Add avatar!</b> or <b>Update avatar!</b>. If changes are not stored yet when you choose another avatar, switch the project or close the window, the program asks first whether to save them, discard them or stay. <b>Copy to project ...</b> puts a copy of the avatar into another idea, without its archetypes. <b>Delete</b> removes the avatar with its archetypes.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>An avatar is a character of your story. Its core data are few, but each of them drives its behaviour:</p><ul><li><b>Name</b>, <b>Role</b>, <b>Sex</b> and <b>Age</b>: who the avatar is and which function it has in the story.</li><li><b>Want</b>: the conscious, outward goal the avatar chases.</li><li><b>Need</b>: what the avatar really lacks, often without knowing it.</li><li><b>Desire</b>: the deep longing beneath want and need, the reason the avatar cannot give up.</li></ul><p>Name, role, sex, age and want are required. These fields are stored only when you press <b>Add avatar!</b> or <b>Update avatar!</b>. If changes are not stored yet when you choose another avatar, switch the project or close the window, the program asks first whether to save them, discard them or stay. <b>Copy to project ...</b> puts a copy of the avatar into another idea, without its archetypes. <b>Delete</b> removes the avatar with its archetypes.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'AvatarRoles',
    'Roles of an avatar',
    '<p>The role tells which function the avatar has for your story, not what kind of person it is:</p><ul><li><b>Protagonist</b>: the avatar whose goal drives the story and who changes most.</li><li><b>Antagonist</b>: the main force of opposition, the one who stands in the protagonist''s way.</li><li><b>Love interest</b>: the avatar the protagonist longs for or grows close to.</li><li><b>Mentor</b>: gives advice, tools or courage.</li><li><b>Ally</b>: stands by the protagonist and shares the risks.</li><li><b>Rival</b>: competes for the same goal without being the main opponent.</li><li><b>Herald</b>: brings the news or the challenge that sets things in motion.</li><li><b>Trickster</b>: unsettles everyone with jokes, mischief or surprises.</li><li><b>Supporting avatar</b>: any other character with a part to play.</li></ul><p>The avatar list is grouped by role.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>The role tells which function the avatar has for your story, not what kind of person it is:</p><ul><li><b>Protagonist</b>: the avatar whose goal drives the story and who changes most.</li><li><b>Antagonist</b>: the main force of opposition, the one who stands in the protagonist''s way.</li><li><b>Love interest</b>: the avatar the protagonist longs for or grows close to.</li><li><b>Mentor</b>: gives advice, tools or courage.</li><li><b>Ally</b>: stands by the protagonist and shares the risks.</li><li><b>Rival</b>: competes for the same goal without being the main opponent.</li><li><b>Herald</b>: brings the news or the challenge that sets things in motion.</li><li><b>Trickster</b>: unsettles everyone with jokes, mischief or surprises.</li><li><b>Supporting avatar</b>: any other character with a part to play.</li></ul><p>The avatar list is grouped by role.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'BuildUpValence',
    'Build-up: valence',
    '<p>In its default build-up mode, in the common situations of its life, an avatar tries to gain agency in its own way. Valence tells whether it does so by <b>enlivening</b> others, widening their choices, or by <b>depleting</b> them, narrowing their choices.</p><ul><li><b>External source</b>, the goal of its dealings with others: <i>enabling agency</i> helps others towards their goals, <i>redirecting agency</i> steers them towards other goals, <i>defeating agency</i> blocks them.</li><li><b>Internal source</b>, the angle from which it looks at things: <i>perspectival complexity</i> takes many views into account, <i>propositional order</i> holds on to fixed rules, <i>participatory chaos</i> goes with whatever happens.</li></ul><p>Rate each of them with a value of the list; every value can be used once per group. The score below adds them up: the first line of each group counts double on the enlivening side, the other two count on the depleting side, and a negative rating turns the side round.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>In its default build-up mode, in the common situations of its life, an avatar tries to gain agency in its own way. Valence tells whether it does so by <b>enlivening</b> others, widening their choices, or by <b>depleting</b> them, narrowing their choices.</p><ul><li><b>External source</b>, the goal of its dealings with others: <i>enabling agency</i> helps others towards their goals, <i>redirecting agency</i> steers them towards other goals, <i>defeating agency</i> blocks them.</li><li><b>Internal source</b>, the angle from which it looks at things: <i>perspectival complexity</i> takes many views into account, <i>propositional order</i> holds on to fixed rules, <i>participatory chaos</i> goes with whatever happens.</li></ul><p>Rate each of them with a value of the list; every value can be used once per group. The score below adds them up: the first line of each group counts double on the enlivening side, the other two count on the depleting side, and a negative rating turns the side round.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'BuildUpExternalSubsource',
    'Build-up: external subsource',
    '<p>How does the avatar try to reach its goal when it deals with others?</p><ul><li><b>Luminary</b>: it stresses what it has in common with the other person: we are on the same side.</li><li><b>Shadow</b>: it stresses what sets them apart: we are on different sides.</li><li><b>Sovereign</b>: it weighs both and looks for the common ground between the differences.</li></ul><p>Rate how strongly each approach marks the avatar; every value can be used once on this page. These ratings describe the avatar and do not enter the valence score.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>How does the avatar try to reach its goal when it deals with others?</p><ul><li><b>Luminary</b>: it stresses what it has in common with the other person: we are on the same side.</li><li><b>Shadow</b>: it stresses what sets them apart: we are on different sides.</li><li><b>Sovereign</b>: it weighs both and looks for the common ground between the differences.</li></ul><p>Rate how strongly each approach marks the avatar; every value can be used once on this page. These ratings describe the avatar and do not enter the valence score.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'BuildUpInternalSubsource',
    'Build-up: internal subsource',
    '<p>Why does the avatar pursue its goal at all?</p><ul><li><b>Egoic</b>: it wants to score points, to win a benefit for itself.</li><li><b>Self</b>: it tries to do what is best for the whole group, family or system it belongs to.</li><li><b>Soul</b>: it wants the world to match what it believes inside.</li></ul><p>Most avatars mix all three; rate how strongly each motive drives yours. Every value can be used once on this page.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>Why does the avatar pursue its goal at all?</p><ul><li><b>Egoic</b>: it wants to score points, to win a benefit for itself.</li><li><b>Self</b>: it tries to do what is best for the whole group, family or system it belongs to.</li><li><b>Soul</b>: it wants the world to match what it believes inside.</li></ul><p>Most avatars mix all three; rate how strongly each motive drives yours. Every value can be used once on this page.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'BuildUpTime',
    'Build-up: time',
    '<p>How immediate is the way the avatar acts on others?</p><ul><li><b>Potential</b>: through body language, a look, a gesture, a silence.</li><li><b>Possibility</b>: through words, spoken or written.</li><li><b>Actuality</b>: through physical contact, a blow, an embrace, or by handing over things of value.</li></ul><p>An avatar that acts mostly through potential is hard to read; one that goes straight to actuality is hard to stop. Rate each level; every value can be used once on this page.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>How immediate is the way the avatar acts on others?</p><ul><li><b>Potential</b>: through body language, a look, a gesture, a silence.</li><li><b>Possibility</b>: through words, spoken or written.</li><li><b>Actuality</b>: through physical contact, a blow, an embrace, or by handing over things of value.</li></ul><p>An avatar that acts mostly through potential is hard to read; one that goes straight to actuality is hard to stop. Rate each level; every value can be used once on this page.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'BuildUpDegree',
    'Build-up: degree',
    '<p>How does the avatar live in its now?</p><ul><li><b>Micro</b>: it lives in the moment and reacts to what is in front of it.</li><li><b>Macro</b>: it keeps planning ahead and measures every moment against the future.</li><li><b>Meta</b>: it enjoys the moment without losing sight of what comes next.</li></ul><p>Rate each degree; every value can be used once on this page. Avatars with different degrees misunderstand each other easily, which is a good source of conflict.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>How does the avatar live in its now?</p><ul><li><b>Micro</b>: it lives in the moment and reacts to what is in front of it.</li><li><b>Macro</b>: it keeps planning ahead and measures every moment against the future.</li><li><b>Meta</b>: it enjoys the moment without losing sight of what comes next.</li></ul><p>Rate each degree; every value can be used once on this page. Avatars with different degrees misunderstand each other easily, which is a good source of conflict.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'BreakDown',
    'Default break-down mode',
    '<p>When something new and threatening happens, an avatar leaves its build-up mode: its usual tactics no longer work. It then passes through the stages of novelty, freeze, flight and fight.</p><ul><li><b>Reaction time</b>: how fast the avatar moves from one stage to the next, from the first shock to freezing, from freezing to fleeing, from fleeing to fighting back.</li><li><b>Dwell time</b>: how long it stays in each stage before it moves on.</li></ul><p>An avatar that freezes long and flees fast behaves very differently under pressure from one that skips straight to the fight. Knowing its default lets you write its crisis scenes true to character.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>When something new and threatening happens, an avatar leaves its build-up mode: its usual tactics no longer work. It then passes through the stages of novelty, freeze, flight and fight.</p><ul><li><b>Reaction time</b>: how fast the avatar moves from one stage to the next, from the first shock to freezing, from freezing to fleeing, from fleeing to fighting back.</li><li><b>Dwell time</b>: how long it stays in each stage before it moves on.</li></ul><p>An avatar that freezes long and flees fast behaves very differently under pressure from one that skips straight to the fight. Knowing its default lets you write its crisis scenes true to character.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'AvatarSAMExperience',
    'What SAM learns from the avatar',
    '<p>Your story is told for SAM, the single audience member, who shares the problem of your protagonist. This tab reminds you of two things you defined elsewhere:</p><ul><li>the <b>double factor problem</b> of your POP, with the button <b>POP</b> to open that tool;</li><li>SAM as you described them in the <b>Narrative Device</b>, with the button to open that tool.</li></ul><p>Both buttons close this window, so add or update the avatar''s data first. Then describe what SAM learns from this avatar''s actions about the problem: a way that works, a trap to avoid, a price that has to be paid. Every avatar, the antagonist included, should teach SAM something.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>Your story is told for SAM, the single audience member, who shares the problem of your protagonist. This tab reminds you of two things you defined elsewhere:</p><ul><li>the <b>double factor problem</b> of your POP, with the button <b>POP</b> to open that tool;</li><li>SAM as you described them in the <b>Narrative Device</b>, with the button to open that tool.</li></ul><p>Both buttons close this window, so add or update the avatar''s data first. Then describe what SAM learns from this avatar''s actions about the problem: a way that works, a trap to avoid, a price that has to be paid. Every avatar, the antagonist included, should teach SAM something.</p>'
);

INSERT INTO "Dictionary" ("fldName", "caption", "content", "source", "defContent") VALUES (
    'AvatarNotes',
    'Notes about your avatar',
    '<p>Keep here whatever you learn about the avatar while you develop it: its history, habits, way of speaking, contradictions, questions you have not answered yet. The notes are stored with the avatar as you type and are printed on the avatar page.</p>',
    '<p class="small">Vellumory writing guide: Avatar Development.</p>',
    '<p>Keep here whatever you learn about the avatar while you develop it: its history, habits, way of speaking, contradictions, questions you have not answered yet. The notes are stored with the avatar as you type and are printed on the avatar page.</p>'
);
