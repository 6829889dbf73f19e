-- Structure genres, ids 1 to 3 in the order of the structure radio group
-- (id = item index + 1). content is one line; description may span lines.

INSERT INTO "StructureGenre" ("id", "caption", "content", "description") VALUES (
    1,
    'Archplot',
    'The classic design: one active protagonist struggles against outer forces, through time that runs forward by cause and effect, in a consistent world, to an ending that cannot be undone.',
    'Most stories that readers love are archplots. The protagonist wants something, acts to get it and meets growing resistance; each scene follows from the one before; the climax answers the question the story raised, once and for all.
Choose the archplot when your story is driven by an outer conflict and your reader should leave with a clear answer. Every tool of Vellumory, from the Foolscap to the turning points, is built around this design.'
);

INSERT INTO "StructureGenre" ("id", "caption", "content", "description") VALUES (
    2,
    'Miniplot',
    'The minimal design: the conflict turns inward, the protagonist may be passive or there may be several protagonists, and the ending may stay open.',
    'A miniplot keeps the elements of the classic design but shrinks them. The great battles take place inside a character; small outer events carry large inner shifts; the reader is trusted to draw the last conclusion.
Choose the miniplot for quiet, character-centred stories. Take care that the inner changes still show in what your avatars do and say, or nothing seems to happen.'
);

INSERT INTO "StructureGenre" ("id", "caption", "content", "description") VALUES (
    3,
    'Antiplot',
    'The counter design: coincidence instead of cause, time that jumps or breaks, a world whose rules change, and an ending that refuses to close.',
    'The antiplot turns the rules of story against themselves. It invites the reader to watch how a story is made as much as what happens in it, and it often plays with form, irony and the absurd.
Choose the antiplot only on purpose: you have to know the classic design well to break it in a way that still holds the reader.'
);
