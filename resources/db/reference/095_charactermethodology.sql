-- Archetype methodologies. The avatar tool knows the categories of the one
-- captioned 'Jungian' only (Desire, Gift, Strategy, Action, Fear, Trap,
-- Shadow), so it is the single methodology shipped. Its id is the table item
-- key that the Archetype tab sends to the explanation panel, whose page shows
-- the description (line ends become <br>) with the source right after it.

INSERT INTO "CharacterMethodology" ("id", "caption", "description", "source") VALUES (
    1,
    'Jungian',
    'Twelve archetypes after the psychology of Carl Gustav Jung: patterns of character that readers recognise at once, because they meet them in their own lives and in the stories they grew up with.
The twelve are grouped by the core desire that drives them: to find paradise (Freedom), to leave a mark on the world (Mastery), to connect with others (Belonging) and to give the world a structure (Stability).
Choose a core desire, then a category, and compare the archetypes of that desire by their desire, gift, strategy, action, fear, trap or shadow. The characteristic that fits your avatar best names its archetype.
An avatar may carry more than one archetype: the strongest usually shows in its default modes, the others come out under pressure. An archetype is a starting point, not a mould; the details you add make the character your own.',
    '<p class="small">Vellumory writing guide: character archetypes.</p>'
);
