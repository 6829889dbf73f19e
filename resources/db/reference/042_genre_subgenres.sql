-- Sub-genres of the content genres, grouped by category within their genre.
-- The sub-genre dialog offers a genre's categories first, then the
-- sub-genres of one category in id order. alias is an alternative name and
-- may be empty. Worldview and Morality have one category named like the
-- genre itself; the summary page then leaves the category out of the line.

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    1,
    1,
    'Kind of threat',
    'Duel',
    'Hero against villain',
    'The protagonist faces one antagonist whose power is personal, and the story narrows to a final showdown between the two.',
    'Die Hard (1988); The Terminator (1984)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    2,
    1,
    'Kind of threat',
    'Siege',
    'Against the many',
    'A gang, an army or a horde closes in, and the protagonist holds out with a few allies against superior numbers.',
    'The Magnificent Seven (1960); Assault on Precinct 13 (1976)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    3,
    1,
    'Kind of threat',
    'Conspiracy',
    'Against the system',
    'The enemy is an organisation or a state without a single face; the protagonist has to find out whom to fight before fighting.',
    'The Bourne Identity (Robert Ludlum, 1980); Three Days of the Condor (1975)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    4,
    1,
    'Kind of threat',
    'Wilderness',
    'Against nature',
    'Nature itself is the stronger force: cold, sea, desert or beasts, indifferent and relentless.',
    'To Build a Fire (Jack London, 1908); The Revenant (2015)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    5,
    1,
    'Scope of the rescue',
    'Escape',
    '',
    'The protagonist has to save their own life; the circle of those at risk is as small as it gets.',
    'The Fugitive (1993); Papillon (Henri Charrière, 1969)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    6,
    1,
    'Scope of the rescue',
    'Rescue',
    'Saving a loved one',
    'Someone close to the protagonist is in the antagonist''s hands, and every decision is measured against that one life.',
    'Taken (2008); Commando (1985)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    7,
    1,
    'Scope of the rescue',
    'Defence',
    'Saving the community',
    'A village, a ship or a town depends on the protagonist; the hero has to turn frightened people into allies.',
    'Seven Samurai (1954); Tremors (1990)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    8,
    1,
    'Scope of the rescue',
    'Doomsday',
    'Saving the world',
    'Everything is at stake. The danger to the many must still be felt through a few people the reader cares about.',
    'Armageddon (1998); Independence Day (1996)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    9,
    2,
    'Attitude to the war',
    'Just war',
    'Pro-war',
    'The cause is worth its price; courage and sacrifice are honoured, and victory gives the dead their meaning.',
    'The Longest Day (1962); Henry V (William Shakespeare)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    10,
    2,
    'Attitude to the war',
    'War as madness',
    'Anti-war',
    'The war destroys those who fight it; honour survives, if at all, in small acts among the ruins.',
    'All Quiet on the Western Front (Erich Maria Remarque, 1929); Catch-22 (Joseph Heller, 1961)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    11,
    2,
    'Attitude to the war',
    'Brotherhood',
    'Brothers in arms',
    'The cause fades behind the bond between the soldiers; the comrades are what the protagonist fights for.',
    'Band of Brothers (2001); The Thin Red Line (James Jones, 1962)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    12,
    2,
    'Scale',
    'Mission',
    '',
    'One unit, one objective, a few days: the war seen through a single task.',
    'Saving Private Ryan (1998); The Guns of Navarone (Alistair MacLean, 1957)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    13,
    2,
    'Scale',
    'Campaign',
    '',
    'A battle or a series of battles over weeks or months, often seen from several places at once.',
    'Dunkirk (2017); A Bridge Too Far (1977)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    14,
    2,
    'Scale',
    'Chronicle',
    'The whole war',
    'The story follows its people through the whole war, across years and fronts, and shows what it makes of them.',
    'War and Peace (Leo Tolstoy, 1869); Life and Fate (Vasily Grossman, 1980)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    15,
    3,
    'Monster',
    'Supernatural',
    '',
    'The monster comes from beyond nature: a ghost, a demon, a vampire, a curse. Its rules have to be discovered.',
    'Dracula (Bram Stoker, 1897); The Shining (Stephen King, 1977)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    16,
    3,
    'Monster',
    'Slasher',
    'Human killer',
    'The monster is a person, which makes it the more frightening: it could live next door.',
    'Psycho (Robert Bloch, 1959); Halloween (1978)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    17,
    3,
    'Monster',
    'Ambiguous',
    'Unclear force',
    'The reader never learns for certain whether the threat is real or born in the victim''s mind.',
    'The Turn of the Screw (Henry James, 1898); The Haunting of Hill House (Shirley Jackson, 1959)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    18,
    3,
    'Mood',
    'Uncanny',
    '',
    'Dread grows slowly out of small things that are not as they should be; the horror is in what is not shown.',
    'The Others (2001); The Woman in Black (Susan Hill, 1983)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    19,
    3,
    'Mood',
    'Shock',
    '',
    'Sudden violence and open terror; the monster is seen, and the reader is given little time to breathe.',
    'Alien (1979); The Texas Chain Saw Massacre (1974)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    20,
    3,
    'Mood',
    'Psychological',
    '',
    'The horror lives in the mind: madness, obsession and the fear of losing oneself.',
    'The Yellow Wallpaper (Charlotte Perkins Gilman, 1892); Rosemary''s Baby (Ira Levin, 1967)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    21,
    4,
    'Viewpoint',
    'Detective story',
    'Whodunit',
    'The reader follows the investigator from clue to clue and tries to name the culprit first.',
    'The Hound of the Baskervilles (Arthur Conan Doyle, 1902); Murder on the Orient Express (Agatha Christie, 1934)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    22,
    4,
    'Viewpoint',
    'Criminal''s story',
    'Inverted mystery',
    'The reader knows the culprit from the start and follows them; the tension lies in whether and how they are caught.',
    'Crime and Punishment (Fyodor Dostoevsky, 1866); Columbo (TV series, from 1971)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    23,
    4,
    'Viewpoint',
    'Victim''s story',
    '',
    'The story stays with the person who is wronged or in danger and who has to see through the crime to survive it.',
    'Gaslight (1944); Wait Until Dark (1967)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    24,
    4,
    'Setting',
    'Noir',
    'Hardboiled',
    'A corrupt city, a tired investigator and a case that leads into the dark side of power and money.',
    'The Maltese Falcon (Dashiell Hammett, 1930); The Big Sleep (Raymond Chandler, 1939)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    25,
    4,
    'Setting',
    'Courtroom',
    'Legal drama',
    'The truth is fought out before a judge or a jury; the verdict is the core event.',
    'Anatomy of a Murder (Robert Traver, 1958); 12 Angry Men (1957)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    26,
    4,
    'Setting',
    'Closed circle',
    'Locked room',
    'A small group is cut off in one place, and one of them is the culprit.',
    'And Then There Were None (Agatha Christie, 1939); The Mousetrap (Agatha Christie, 1952)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    27,
    4,
    'Setting',
    'Heist',
    'Caper',
    'The story follows a planned theft from the gathering of the crew to the coup and what goes wrong.',
    'Rififi (1955); Ocean''s Eleven (2001)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    28,
    5,
    'Arena',
    'Legal thriller',
    '',
    'The danger grows out of the law itself: lawyers, firms and courts become a trap.',
    'The Firm (John Grisham, 1991); The Pelican Brief (John Grisham, 1992)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    29,
    5,
    'Arena',
    'Political thriller',
    '',
    'Governments, assassins and secret services; the stakes reach from one life to the fate of a nation.',
    'The Day of the Jackal (Frederick Forsyth, 1971); The Manchurian Candidate (Richard Condon, 1959)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    30,
    5,
    'Arena',
    'Medical thriller',
    '',
    'The hospital, the laboratory or an epidemic becomes the place where lives are put at risk.',
    'Coma (Robin Cook, 1977); Outbreak (1995)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    31,
    5,
    'Arena',
    'Psychological thriller',
    '',
    'The antagonist attacks the protagonist''s mind, trust and sense of reality.',
    'Gone Girl (Gillian Flynn, 2012); The Talented Mr. Ripley (Patricia Highsmith, 1955)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    32,
    5,
    'Arena',
    'Techno-thriller',
    '',
    'Machines, weapons and networks shape the threat; accurate detail is part of the pleasure.',
    'The Hunt for Red October (Tom Clancy, 1984); WarGames (1983)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    33,
    5,
    'Target',
    'Hunted hero',
    '',
    'The protagonist is the target and has to survive while finding out why.',
    'North by Northwest (1959); The Thirty-Nine Steps (John Buchan, 1915)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    34,
    5,
    'Target',
    'Hostage',
    'A loved one at risk',
    'The antagonist holds someone the protagonist loves and uses that person to force their hand.',
    'Ransom (1996); Cape Fear (1991)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    35,
    5,
    'Target',
    'Public danger',
    '',
    'A whole community is threatened, and the protagonist is one of the few who see it coming.',
    'Jaws (Peter Benchley, 1974); Black Sunday (Thomas Harris, 1975)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    36,
    6,
    'Hero',
    'Lone gunman',
    'Stranger in town',
    'A stranger rides into a troubled place, sets it right by force and cannot stay.',
    'Shane (Jack Schaefer, 1949); A Fistful of Dollars (1964)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    37,
    6,
    'Hero',
    'Lawman',
    '',
    'A marshal or sheriff has to keep order where the law is only as strong as the one who carries it.',
    'High Noon (1952); Rio Bravo (1959)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    38,
    6,
    'Hero',
    'Settler',
    '',
    'Homesteaders and ranchers try to build a life of their own against land barons and the land itself.',
    'Open Range (2003); Lonesome Dove (Larry McMurtry, 1985)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    39,
    6,
    'Era',
    'Classic western',
    '',
    'The frontier of the nineteenth century, where independence had to be defended by one''s own hand.',
    'The Virginian (Owen Wister, 1902); Stagecoach (1939)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    40,
    6,
    'Era',
    'Modern western',
    'Neo-western',
    'The frontier values meet a present in which the open land is gone.',
    'No Country for Old Men (Cormac McCarthy, 2005); Hell or High Water (2016)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    41,
    6,
    'Era',
    'Space western',
    'Future frontier',
    'The frontier moves to distant planets; the conflict between independence and control stays the same.',
    'Firefly (TV series, 2002); Outland (1981)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    42,
    7,
    'Stage of love',
    'Obsession',
    'Desire',
    'Love as hunger: passion that overrides reason and often destroys.',
    'Wuthering Heights (Emily Brontë, 1847); Anna Karenina (Leo Tolstoy, 1878)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    43,
    7,
    'Stage of love',
    'Courtship',
    '',
    'Two people meet, resist, misunderstand each other and finally find out whether they belong together.',
    'Pride and Prejudice (Jane Austen, 1813); When Harry Met Sally (1989)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    44,
    7,
    'Stage of love',
    'Marriage',
    'Keeping love',
    'The lovers are together already; the question is whether their love survives time, habit and crisis.',
    'Before Midnight (2013); Scenes from a Marriage (1973)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    45,
    7,
    'Outcome',
    'Happy ending',
    'Together',
    'The lovers prove their love and stay together.',
    'Sense and Sensibility (Jane Austen, 1811); Notting Hill (1999)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    46,
    7,
    'Outcome',
    'Tragic love',
    'Apart',
    'The lovers are parted for good, by death, by duty or by their own choice.',
    'Romeo and Juliet (William Shakespeare); Casablanca (1942)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    47,
    8,
    'Field',
    'Sports',
    '',
    'Training, rivals and the big game: the body and the will are put to the test in public.',
    'Chariots of Fire (1981); The Natural (Bernard Malamud, 1952)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    48,
    8,
    'Field',
    'Art',
    '',
    'A dancer, painter, actor or writer has to prove their talent and pay its price.',
    'The Red Shoes (1948); Black Swan (2010)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    49,
    8,
    'Field',
    'Business',
    '',
    'The stage is the market: a pitch, a deal or a company that must be won or saved.',
    'Glengarry Glen Ross (David Mamet, 1984); The Social Network (2010)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    50,
    8,
    'Field',
    'Music',
    '',
    'A musician or a band works towards the one performance that decides everything.',
    'The Commitments (Roddy Doyle, 1987); Amadeus (1984)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    51,
    8,
    'Outcome',
    'Triumph',
    '',
    'The protagonist wins and earns the respect they fought for.',
    'The Karate Kid (1984); Hoosiers (1986)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    52,
    8,
    'Outcome',
    'Honourable defeat',
    '',
    'The protagonist loses the contest but wins respect by how they fought.',
    'Rocky (1976); Cool Runnings (1993)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    53,
    8,
    'Outcome',
    'Pyrrhic victory',
    'Winning at a cost',
    'The protagonist wins, and the reader is left to ask whether the win was worth what it cost.',
    'Whiplash (2014); Raging Bull (1980)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    54,
    9,
    'Scale',
    'Family',
    '',
    'Power and powerlessness inside one family or between a family and the forces around it.',
    'The Grapes of Wrath (John Steinbeck, 1939); King Lear (William Shakespeare)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    55,
    9,
    'Scale',
    'Town',
    'Small community',
    'A village or a town and its unwritten rules; the one who breaks them pays.',
    'To Kill a Mockingbird (Harper Lee, 1960); The Crucible (Arthur Miller, 1953)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    56,
    9,
    'Scale',
    'Nation',
    '',
    'A whole people under a regime, a revolution or an injustice; the protagonist stands for many.',
    'Les Misérables (Victor Hugo, 1862); Nineteen Eighty-Four (George Orwell, 1949)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    57,
    9,
    'Form',
    'Domestic',
    '',
    'The fight for power takes place within the walls of a home.',
    'A Doll''s House (Henrik Ibsen, 1879); Revolutionary Road (Richard Yates, 1961)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    58,
    9,
    'Form',
    'Political',
    '',
    'Elections, parties and offices: the struggle for power in the open.',
    'All the King''s Men (Robert Penn Warren, 1946); House of Cards (Michael Dobbs, 1989)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    59,
    9,
    'Form',
    'Women''s story',
    '',
    'Women struggle for power over their own lives in a society that denies it to them.',
    'The Handmaid''s Tale (Margaret Atwood, 1985); The Color Purple (Alice Walker, 1982)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    60,
    9,
    'Form',
    'Historical',
    '',
    'A real turning point of history seen through the people who lived it.',
    'A Tale of Two Cities (Charles Dickens, 1859); Gone with the Wind (Margaret Mitchell, 1936)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    61,
    10,
    'Secret',
    'Buried past',
    '',
    'Something that happened long ago still rules the present until it is brought to light.',
    'Rebecca (Daphne du Maurier, 1938); Mystic River (Dennis Lehane, 2001)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    62,
    10,
    'Secret',
    'Hidden identity',
    '',
    'Someone is not who they seem to be, and finding out who they are changes everything.',
    'The Woman in White (Wilkie Collins, 1859); The Prestige (Christopher Priest, 1995)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    63,
    10,
    'Secret',
    'Hidden place',
    '',
    'A locked room, a secret garden, a lost map: the place keeps the truth until it is found.',
    'The Secret Garden (Frances Hodgson Burnett, 1911); The Shadow of the Wind (Carlos Ruiz Zafón, 2001)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    64,
    10,
    'Tone',
    'Cosy',
    'Cozy mystery',
    'Gentle and sociable: a small community, an amateur sleuth and little open violence.',
    'The Murder at the Vicarage (Agatha Christie, 1930); The Thursday Murder Club (Richard Osman, 2020)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    65,
    10,
    'Tone',
    'Dark',
    '',
    'The truth is ugly, and uncovering it costs the protagonist dearly.',
    'Sharp Objects (Gillian Flynn, 2006); The Name of the Rose (Umberto Eco, 1980)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    66,
    10,
    'Tone',
    'Puzzle',
    'Fair-play mystery',
    'Every clue is laid before the reader, who is invited to solve the riddle before the end.',
    'The Murder of Roger Ackroyd (Agatha Christie, 1926); Knives Out (2019)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    67,
    11,
    'World',
    'Exotic lands',
    '',
    'The journey leads through foreign countries whose dangers and wonders are part of the appeal.',
    'Around the World in Eighty Days (Jules Verne, 1872); King Solomon''s Mines (H. Rider Haggard, 1885)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    68,
    11,
    'World',
    'Sea adventure',
    'Nautical',
    'Ships, storms and open water; the crew depends on each other and on the sea''s mercy.',
    'Master and Commander (Patrick O''Brian, 1969); Mutiny on the Bounty (Nordhoff and Hall, 1932)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    69,
    11,
    'World',
    'Space adventure',
    'Space opera',
    'Journeys between planets, alien worlds and battles among the stars.',
    'Star Wars (1977); Guardians of the Galaxy (2014)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    70,
    11,
    'World',
    'Lost world',
    'Hidden realm',
    'The protagonists find a place the rest of the world has forgotten or never knew.',
    'The Lost World (Arthur Conan Doyle, 1912); Journey to the Centre of the Earth (Jules Verne, 1864)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    71,
    11,
    'Goal',
    'Treasure hunt',
    '',
    'A map, a rumour or a legend leads towards riches that others want as well.',
    'Treasure Island (Robert Louis Stevenson, 1883); Raiders of the Lost Ark (1981)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    72,
    11,
    'Goal',
    'Rescue mission',
    '',
    'The journey serves to bring someone back alive.',
    'The Searchers (1956); Finding Nemo (2003)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    73,
    11,
    'Goal',
    'Expedition',
    'Exploration',
    'The goal is to reach what no one has reached: a summit, a pole, the edge of the map.',
    'Annihilation (Jeff VanderMeer, 2014); The Lost City of Z (2016)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    74,
    12,
    'Catastrophe',
    'Natural disaster',
    '',
    'An earthquake, a flood, a storm or a volcano: nature turns against the people in its way.',
    'Twister (1996); The Impossible (2012)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    75,
    12,
    'Catastrophe',
    'Technological disaster',
    '',
    'Something people built fails: a ship sinks, a reactor melts, a tower burns.',
    'The China Syndrome (1979); Apollo 13 (1995)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    76,
    12,
    'Catastrophe',
    'Pandemic',
    'Outbreak',
    'A disease spreads faster than anyone can understand it.',
    'The Andromeda Strain (Michael Crichton, 1969); Contagion (2011)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    77,
    12,
    'Scale',
    'Contained',
    'One building',
    'The catastrophe traps a small group in one building, ship or plane.',
    'The Towering Inferno (1974); The Poseidon Adventure (Paul Gallico, 1969)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    78,
    12,
    'Scale',
    'City',
    '',
    'A whole town or city is struck; the protagonists try to get their people out.',
    'Dante''s Peak (1997); Volcano (1997)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    79,
    12,
    'Scale',
    'Global',
    'End of the world',
    'The disaster threatens humanity itself, and the survivors have to decide what is worth saving.',
    'On the Beach (Nevil Shute, 1957); The Day After Tomorrow (2004)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    80,
    13,
    'Direction',
    'Rise',
    '',
    'The protagonist starts low and climbs, and the question is what the climb makes of them.',
    'Great Expectations (Charles Dickens, 1861); The Pursuit of Happyness (2006)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    81,
    13,
    'Direction',
    'Fall',
    '',
    'The protagonist loses the position they had, step by step or all at once.',
    'Death of a Salesman (Arthur Miller, 1949); Madame Bovary (Gustave Flaubert, 1857)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    82,
    13,
    'Direction',
    'Comeback',
    'Rise after a fall',
    'After losing everything the protagonist fights their way back up.',
    'The Count of Monte Cristo (Alexandre Dumas, 1844); The Wrestler (2008)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    83,
    13,
    'Judgement',
    'Admiration',
    'Admired success',
    'The protagonist rises without giving up their values, and the reader cheers.',
    'Jane Eyre (Charlotte Brontë, 1847); Erin Brockovich (2000)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    84,
    13,
    'Judgement',
    'Pathos',
    'Pitied failure',
    'The protagonist fails although they deserved better, and the reader feels for them.',
    'Of Mice and Men (John Steinbeck, 1937); The Remains of the Day (Kazuo Ishiguro, 1989)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    85,
    13,
    'Judgement',
    'Tragic success',
    'Hollow victory',
    'The protagonist wins the status they wanted and loses themselves on the way.',
    'The Great Gatsby (F. Scott Fitzgerald, 1925); Citizen Kane (1941)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    86,
    14,
    'Worldview',
    'Education',
    '',
    'A teacher, a friend or an ordeal teaches the protagonist to see the world in a new and truer way.',
    'Dead Poets Society (1989); Pygmalion (George Bernard Shaw, 1913)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    87,
    14,
    'Worldview',
    'Maturation',
    'Coming of age',
    'A young protagonist leaves the simple view of childhood behind and finds a place in a complicated world.',
    'The Catcher in the Rye (J. D. Salinger, 1951); Stand by Me (1986)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    88,
    14,
    'Worldview',
    'Disillusionment',
    '',
    'The protagonist believed in something and loses that faith; what grows in its place decides the ending.',
    'Lost Illusions (Honoré de Balzac, 1843); The Graduate (1967)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    89,
    14,
    'Worldview',
    'Revelation',
    '',
    'A hidden truth comes out and changes the protagonist''s understanding of everything before it.',
    'The Sixth Sense (1999); Atonement (Ian McEwan, 2001)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    90,
    15,
    'Morality',
    'Redemption',
    '',
    'A selfish protagonist learns to act for others and makes amends.',
    'A Christmas Carol (Charles Dickens, 1843); Schindler''s List (1993)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    91,
    15,
    'Morality',
    'Punishment',
    '',
    'A protagonist who chooses selfishness is brought down by the consequences.',
    'The Picture of Dorian Gray (Oscar Wilde, 1890); Macbeth (William Shakespeare)'
);

INSERT INTO "ContentGenreSub" ("id", "ContentGenre_id", "category", "subgenre", "alias", "explanation", "example") VALUES (
    92,
    15,
    'Morality',
    'Testing',
    '',
    'The protagonist is tempted to give up their principles and must hold on to them at a price.',
    'A Man for All Seasons (Robert Bolt, 1960); On the Waterfront (1954)'
);
