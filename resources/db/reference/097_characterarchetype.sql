-- The archetype catalogue of the methodology 'Jungian': three archetypes
-- for each of its four core desires. Ids are grouped by core desire (101
-- and up for the first, 201 and up for the second, ...) and stay stable,
-- because avatars and exchange files refer to them. The seven category
-- columns (desire ... shadow) are the short texts that the characteristic
-- popup offers for a category; only the description may hold line ends.
-- image is the picture's file name under /vellumory/pictures/ on the
-- maker's web site: lower case, no blanks, no quotes.

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    101,
    1,
    1,
    'The Innocent',
    'The Dreamer',
    'The Innocent trusts that life can be good and simple. They meet the world with open eyes and a clean conscience, and their faith can heal the people around them or make them an easy target.
In a story the Innocent often has to learn that goodness needs wisdom to survive.',
    'Safety and happiness',
    'Forrest Gump (Forrest Gump), Dorothy Gale (The Wizard of Oz), Paddington Bear (A Bear Called Paddington)',
    'jungian-innocent.jpg',
    'A good and simple life, free of harm',
    'Trust and a hope that others find contagious',
    'Keep to what is right and expect the best',
    'Sees the good in people and believes in them',
    'Doing wrong and being punished for it',
    'Closing their eyes to danger',
    'Denial: refusing to see what is wrong, even while others get hurt',
    'Paradise is lost: a betrayal, a loss or a temptation shows that the world is not as safe as they believed.',
    'Wants to be looked after and clings to the rules and the people that promise safety.',
    'Loses the illusion, feels let down and learns to see the world as it is.',
    'Chooses to trust again, now with open eyes: a goodness that knows the dark and stays good.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    102,
    1,
    1,
    'The Explorer',
    'The Seeker',
    'The Explorer feels most alive on the move. Across the map or inside themselves, they look for the place, the people or the truth that fits who they really are.
Their restlessness drives the story forward, and the question that follows them is whether they will ever arrive.',
    'Freedom to discover',
    'Bilbo Baggins (The Hobbit), Huckleberry Finn (Adventures of Huckleberry Finn), Indiana Jones (Raiders of the Lost Ark)',
    'jungian-explorer.jpg',
    'To find out who they really are',
    'Curiosity and the courage to go it alone',
    'Leave the familiar behind and keep moving',
    'Wanders off the map and tries the untried',
    'A cage: routine, conformity, an empty life',
    'Roaming for ever without arriving',
    'The misfit who drifts so far away that nobody can reach them any more',
    'The familiar world grows too narrow, and a call from outside promises something more.',
    'Hits the road and seeks adventure for its own sake.',
    'Searches for a path, values and a calling of their own.',
    'Finds what they were looking for and lives it, at home wherever they are.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    103,
    1,
    1,
    'The Sage',
    'The Mentor',
    'The Sage wants to understand. Knowledge and clear thinking are their tools, and they share what they learn with those who are ready to listen.
Often the Sage stands beside the hero as a teacher, but a Sage can also be the protagonist whose search for truth costs them their comfort.',
    'Understanding',
    'Gandalf (The Lord of the Rings), Sherlock Holmes (A Study in Scarlet), Hermione Granger (Harry Potter)',
    'jungian-sage.jpg',
    'To see through things and know what is true',
    'Clear thinking and hard-won insight',
    'Observe, question and reflect before acting',
    'Investigates, explains and counsels',
    'Being fooled, or not knowing',
    'Endless pondering that takes the place of action',
    'The cold know-it-all who judges from above and cares more about being right than about people',
    'A riddle, a lie or a contradiction that cannot be ignored sets them on the search for the truth.',
    'Trusts the experts and collects the answers of others.',
    'Questions every authority, doubts and thinks for themselves.',
    'Reaches a wisdom that accepts uncertainty, and guides others with it.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    201,
    2,
    1,
    'The Hero',
    'The Warrior',
    'The Hero proves their worth by taking on a challenge that others avoid. Courage, discipline and the will to win carry them through danger.
The Hero''s arc asks what they are fighting for, and when strength has to give way to mercy.',
    'Proving their worth',
    'Katniss Everdeen (The Hunger Games), Luke Skywalker (Star Wars), Achilles (The Iliad)',
    'jungian-hero.jpg',
    'To show what they are made of',
    'Courage and the will to see it through',
    'Train hard and meet every challenge head-on',
    'Takes on the fight that others avoid',
    'Being weak, or being found out as a coward',
    'Pride, and a hunger for the next battle',
    'The ruthless fighter who must win at any cost and sees enemies everywhere',
    'A threat to themselves or to the people they love calls them to stand up and fight.',
    'Fights to win, to survive and to prove themselves.',
    'Fights for others and for a cause, out of a sense of duty.',
    'Fights only for what truly matters, and knows when to lay down the sword.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    202,
    2,
    1,
    'The Outlaw',
    'The Rebel',
    'The Outlaw breaks the rules that others take for granted. They see what is rotten in the system and refuse to play along, whatever it costs them.
Readers love an Outlaw for their daring and fear them for the chaos they can bring.',
    'Change by revolt',
    'Robin Hood (the ballads of Robin Hood), Han Solo (Star Wars), Lisbeth Salander (The Girl with the Dragon Tattoo)',
    'jungian-outlaw.jpg',
    'To tear down what is rotten',
    'Daring and freedom from convention',
    'Provoke, disrupt and break the rules',
    'Defies those in power',
    'Being powerless and counting for nothing',
    'Rebellion for its own sake that slides into crime',
    'The destroyer who wrecks everything, the good together with the bad',
    'An injustice, an exclusion or a humiliation by those in power leaves no room to conform.',
    'Feels like an outsider and rebels against every rule in sight.',
    'Turns the rebellion against what truly harms people and fights it with a purpose.',
    'Tears down the old to make room for something better, and helps to build it.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    203,
    2,
    1,
    'The Magician',
    'The Visionary',
    'The Magician knows the hidden rules by which things change and uses them to transform reality. They turn visions into facts and change the people they touch.
Their power is real, and so is the temptation to bend others to their will.',
    'Transformation',
    'Merlin (the Arthurian legends), Morpheus (The Matrix), Willy Wonka (Charlie and the Chocolate Factory)',
    'jungian-magician.jpg',
    'To grasp how the world really works',
    'Turning a vision into reality',
    'Find the hidden levers and pull them',
    'Transforms people and situations',
    'Power that backfires',
    'Manipulating instead of transforming',
    'The puppet master who uses hidden knowledge to control others',
    'An experience beyond the ordinary reveals a power they did not know they had.',
    'Discovers the first tricks of their power and enjoys moments of change.',
    'Follows a vision and makes it come true.',
    'Changes the world around them, and themselves, for the good of all.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    301,
    3,
    1,
    'The Everyman',
    'The Orphan',
    'The Everyman is one of us: down to earth, realistic and without airs. They want nothing more than to belong, and they know how it feels to be left out.
Dropped into extraordinary events, the Everyman lets the reader live the story through ordinary eyes.',
    'Belonging',
    'Arthur Dent (The Hitchhiker''s Guide to the Galaxy), Samwise Gamgee (The Lord of the Rings), Bridget Jones (Bridget Jones''s Diary)',
    'jungian-everyman.jpg',
    'To belong and be accepted',
    'Honesty, empathy and common sense',
    'Be ordinary, approachable and loyal',
    'Pitches in and stands by the group',
    'Being left out or singled out',
    'Giving up who they are to fit in',
    'The victim who blames everyone else, or the follower who goes along with anything to belong',
    'Left alone, betrayed or shut out, they have to find out where they belong.',
    'Feels lost and looks for someone to rely on.',
    'Learns to join in, to reach out and to accept help.',
    'Values every person as they are and finds a place among equals.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    302,
    3,
    1,
    'The Lover',
    'The Romantic',
    'The Lover lives for closeness and passion, for the people, places and moments that make life beautiful. They commit with their whole heart.
Whether the love is romance, friendship or devotion to a cause, the Lover''s story tests what they are ready to give up for it.',
    'Intimacy',
    'Elizabeth Bennet (Pride and Prejudice), Romeo (Romeo and Juliet), Jack Dawson (Titanic)',
    'jungian-lover.jpg',
    'Closeness and a life full of feeling',
    'Passion and wholehearted devotion',
    'Win hearts and make themselves desirable',
    'Courts, commits and savours',
    'Being unloved and alone',
    'Losing themselves in pleasing others',
    'The jealous lover who clings, smothers and loses themselves in the beloved',
    'Someone or something awakens a longing they cannot resist.',
    'Seeks the great romance and the good life.',
    'Follows the heart and commits to the person or the work they love.',
    'Loves without conditions, themselves included.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    303,
    3,
    1,
    'The Jester',
    'The Trickster',
    'The Jester lives in the moment and brings laughter wherever they go. Behind the jokes lies a sharp eye: the Jester says what nobody else dares to say.
In a story the Jester lightens the dark moments, punctures pride and shows that rules can be broken.',
    'Enjoyment of the moment',
    'Puck (A Midsummer Night''s Dream), Pippi Longstocking (Pippi Longstocking), Ferris Bueller (Ferris Bueller''s Day Off)',
    'jungian-jester.jpg',
    'Fun, laughter and lightness',
    'Humour that shows things in a new light',
    'Play, joke and refuse to take it seriously',
    'Plays tricks and breaks the tension',
    'Boredom, and being boring',
    'Frittering life away on amusement',
    'The cruel joker whose jokes wound and who takes nothing and nobody seriously',
    'Boredom, pressure or a pompous authority provokes them to turn the world upside down.',
    'Treats life as a game and simply has fun.',
    'Uses wit to trick others, to get out of trouble and around obstacles.',
    'Lives each day fully and joyfully, and their humour reveals the truth.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    401,
    4,
    1,
    'The Caregiver',
    'The Guardian',
    'The Caregiver protects and looks after others, often before themselves. Compassion and generosity make them the heart of a group.
Their story asks how much they can give without losing themselves, and whether they can accept care in return.',
    'Protecting others',
    'Mary Poppins (Mary Poppins), Molly Weasley (Harry Potter), Baymax (Big Hero 6)',
    'jungian-caregiver.jpg',
    'To keep others from harm',
    'Compassion and generosity',
    'Put the needs of others first',
    'Helps, nurses and shields',
    'Selfishness and ingratitude',
    'Self-sacrifice that invites others to exploit them',
    'The martyr who smothers others and controls them through guilt',
    'Someone who depends on them is in need or in danger.',
    'Cares for others, often at the cost of their own needs.',
    'Balances the care for others with the care for themselves.',
    'Gives freely and gladly, and extends their care to the wider world.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    402,
    4,
    1,
    'The Creator',
    'The Artist',
    'The Creator imagines something that does not exist yet and makes it real. They need to express themselves, and their work is how they leave something that lasts.
For a Creator the greatest threat is a life without meaning, or a vision that fails.',
    'Lasting creation',
    'Victor Frankenstein (Frankenstein), Jo March (Little Women), Tony Stark (Iron Man)',
    'jungian-creator.jpg',
    'To make something that lasts',
    'Imagination and craft',
    'Master the craft and give the vision a form',
    'Invents, designs and builds',
    'A work that is ordinary, or never finished',
    'Perfectionism that blocks the work',
    'The obsessed maker who sacrifices people to the work',
    'A vision, a daydream or a problem nobody has solved demands to be given a form.',
    'Imitates others and learns the craft from models.',
    'Finds a voice of their own and gives form to their vision.',
    'Creates what shapes the lives of others and inspires them to create in turn.'
);

INSERT INTO "CharacterArchetype" ("id", "CharacterGoal_id", "CharacterMethodology_id", "caption", "captionalternate", "description", "coredesire", "examples", "image", "desire", "gift", "strategy", "action", "fear", "trap", "shadow", "incitingincident", "level1", "level2", "level3") VALUES (
    403,
    4,
    1,
    'The Ruler',
    'The Sovereign',
    'The Ruler takes control to make order out of chaos. They feel responsible for their people, their family or their company, and they know how to make things work.
Power is both the Ruler''s gift and their test: will they serve the people they lead, or only their own position?',
    'Control and order',
    'Aragorn (The Lord of the Rings), Mufasa (The Lion King), Vito Corleone (The Godfather)',
    'jungian-ruler.jpg',
    'A realm that thrives under their hand',
    'Leadership and a sense of responsibility',
    'Take charge and set the rules',
    'Commands, organises and decides',
    'Chaos, and losing their position',
    'Rigid control that lets nobody else lead',
    'The tyrant who holds on to power at any price',
    'Chaos, a lack of leadership or a threat to what they are responsible for calls them to take charge.',
    'Takes responsibility for their own life and their own circle.',
    'Leads and builds a community, a family or an organisation.',
    'Serves the good of all and uses power wisely, and knows when to hand it on.'
);
