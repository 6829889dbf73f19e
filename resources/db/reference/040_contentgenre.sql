-- Content genres, external and internal. Genres that share a value at stake
-- form one group in the value list; no value contains a single quote.
-- need and controllingidea serve as templates that the writer fills in.

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    1,
    'External',
    'Action',
    'Life / Death',
    'Survival: the protagonist wants to stay alive and to keep others alive against a force that is stronger than they are.',
    'Excitement',
    'The protagonist is caught in the antagonist''s power and has to find a way out.',
    'Will the protagonist outlast a deadly threat and save the people who depend on them?',
    '- An antagonist who is stronger, better armed or better placed than the protagonist
- Innocent people whose lives hang on the outcome
- A deadline that keeps shrinking
- Set pieces of physical danger that grow from scene to scene
- A protagonist whose special skill or trait decides the end',
    '- A violent event puts lives at stake
- The protagonist decides to stand against the threat
- The first plan fails and the danger grows
- The antagonist reveals the full extent of their power
- The protagonist ends up at the antagonist''s mercy
- A bold act of courage or ingenuity turns the tables
- The threat is ended and the survivors count the cost',
    'Life prevails when [the protagonist] faces [the stronger force] and outwits it through [courage / ingenuity / sacrifice].',
    'By the kind of threat: a single villain, a group, a system, nature.
By the scope of the rescue: saving oneself, saving a loved one, saving a community, saving the world.',
    'https://vellumory.example/vellumory/genres.php?genre=action'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    2,
    'External',
    'War',
    'Honour / Dishonour',
    'Belonging: the protagonist wants to stay loyal to the comrades and the cause they fight for.',
    'Intensity',
    'The decisive battle in which the protagonist must choose between self and group.',
    'Will the protagonist keep faith with the comrades when the fight demands everything?',
    '- A unit of comrades whose bonds are tested under fire
- An enemy that stands for an opposing order or belief
- A clear cause that the fighting is said to serve
- The price of war shown in bodies, minds and homes
- Orders from above that may be wise or foolish',
    '- The protagonist is drawn into the conflict
- The first taste of combat shatters expectations
- A comrade is lost
- The protagonist must choose between personal safety and the group
- The decisive battle
- The survivors learn what the war has made of them',
    'Honour is kept when [the protagonist] puts [the comrades / the cause] above their own survival.',
    'By the attitude to the war: the war as a just cause, the war as madness, the war as a story of brotherhood.
By the scale: a single mission, a campaign, a whole war.',
    'https://vellumory.example/vellumory/genres.php?genre=war'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    3,
    'External',
    'Horror',
    'Life / Damnation',
    'Safety: the protagonist wants to escape a monster that threatens something worse than death.',
    'Dread',
    'The victim comes face to face with the monster.',
    'Will the protagonist escape or defeat the monster before it claims them?',
    '- A monster that cannot be reasoned with, human or otherwise
- A place the victims cannot easily leave
- Rules of the monster that are learnt too late
- A growing count of victims
- A false ending in which the danger seems past',
    '- An early sign that something is wrong is ignored
- The first victim falls
- The protagonist grasps what the monster is
- Attempts to flee or to get help fail
- The protagonist confronts the monster alone
- The monster is stopped, or seems to be',
    'Life wins over damnation when [the protagonist] faces [the monster] and finds [its weakness / the courage to fight].',
    'By the monster: a supernatural being, a human killer, an unclear force.
By the mood: uncanny, shocking, psychological.',
    'https://vellumory.example/vellumory/genres.php?genre=horror'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    4,
    'External',
    'Crime',
    'Justice / Injustice',
    'Justice: the protagonist wants the wrongdoer exposed and the harm set right.',
    'Intrigue',
    'The culprit is unmasked.',
    'Will the protagonist uncover who committed the crime and bring them to justice?',
    '- A crime that is shown or discovered early
- An investigator, professional or amateur, with a method of their own
- Clues and false leads that the reader can follow
- Suspects with motives and secrets
- Stakes that rise when the culprit feels threatened',
    '- The crime is committed or discovered
- The investigator takes the case
- A false lead takes the investigation off course
- The culprit strikes again or strikes back
- The decisive clue falls into place
- The culprit is exposed and faces the consequences',
    'Justice is done when [the investigator] uncovers [the truth] through [persistence / insight].',
    'By the viewpoint: the investigator, the criminal, the victim.
By the setting: the city, the courtroom, the closed circle, the heist.',
    'https://vellumory.example/vellumory/genres.php?genre=crime'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    5,
    'External',
    'Thriller',
    'Life / Damnation',
    'Safety: the protagonist wants to survive a mastermind who is always one step ahead.',
    'Suspense',
    'The protagonist is trapped by the mastermind and must fight back.',
    'Will the protagonist stop the mastermind before the trap closes?',
    '- A mastermind who plans ahead and hides in plain sight
- A protagonist who becomes the target
- Twists that turn allies into suspects
- A ticking clock
- The protagonist''s own weakness used against them',
    '- A crime or plot draws the protagonist in
- The protagonist becomes a target
- The mastermind turns the protagonist''s moves against them
- The protagonist is cut off from help
- The protagonist ends up in the mastermind''s hands
- The protagonist breaks free and turns the trap around',
    'Life prevails when [the protagonist] unmasks [the mastermind] and uses [their own weakness] as a strength.',
    'By the arena: legal, political, medical, psychological, technological.
By the target: the protagonist, a loved one, a community.',
    'https://vellumory.example/vellumory/genres.php?genre=thriller'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    6,
    'External',
    'Western',
    'Independence / Subjugation',
    'Autonomy: the protagonist wants people to live free of a tyrant''s rule.',
    'Admiration',
    'The showdown between the loner and the tyrant.',
    'Will the outsider stand up for a community that cannot defend itself?',
    '- A frontier where the law is weak or absent
- A loner with a past and a code of their own
- A community that needs protection
- A ruthless power that takes what it wants
- Wide open land as a counterpart to the people',
    '- The tyrant shows their power over the community
- The loner arrives or is pulled in
- The loner refuses at first
- An outrage forces the loner to act
- The showdown
- The loner leaves the community in freedom, or stays at a price',
    'Freedom wins when [the loner] stands up for [the community] against [the tyrant] at the cost of [their own peace].',
    'By the hero: the lone gunman, the lawman, the settler.
By the era: the classic frontier, the modern or the future frontier.',
    'https://vellumory.example/vellumory/genres.php?genre=western'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    7,
    'External',
    'Love',
    'Love / Hate',
    'Connection: the protagonist wants to be loved by someone they love.',
    'Romance',
    'The proof of love: one lover sacrifices for the other.',
    'Will the lovers overcome what keeps them apart?',
    '- Two lovers who complete each other
- Forces that keep them apart: inner doubts, other people, circumstance
- Rivals, helpers and opponents around the couple
- Secrets that must come out
- A moment of truth in which love is tested',
    '- The lovers meet
- The first kiss or first declaration
- The lovers break apart
- A lover proves their love through sacrifice
- The lovers reunite, or part for good',
    'Love wins when [the lovers] give up [their pride / their fear / their old life] for each other.',
    'By the stage of love: desire, courtship, marriage.
By the outcome: together in the end, or apart for good.',
    'https://vellumory.example/vellumory/genres.php?genre=love'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    8,
    'External',
    'Performance',
    'Respect / Shame',
    'Esteem: the protagonist wants to earn the respect of others through a performance.',
    'Triumph',
    'The big performance in front of everyone who matters.',
    'Will the protagonist deliver when the moment of truth comes?',
    '- A competition, contest or show with clear rules
- A mentor who trains or guides the protagonist
- Rivals who are better prepared
- Training and practice that cost something
- An audience whose judgement counts',
    '- The protagonist is challenged to perform
- The protagonist commits to the goal
- Training and setbacks
- A crisis of confidence before the big day
- The big performance
- The outcome brings respect, whether or not the protagonist wins',
    'Respect is earned when [the protagonist] gives [their best] and risks [failure in public].',
    'By the field: sport, art, business, music.
By the outcome: winning, losing with honour, winning at a cost.',
    'https://vellumory.example/vellumory/genres.php?genre=performance'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    9,
    'External',
    'Society',
    'Power / Impotence',
    'Recognition: the protagonist wants a voice and a fair place in their society.',
    'Righteous anger',
    'The revolution: the powerless rise against those in power.',
    'Will the powerless change the order that holds them down?',
    '- A group without power facing a group with power
- An injustice built into the order of things
- A protagonist who stands for the group
- Betrayal from within the group
- A turning point when the many act together',
    '- An injustice is shown
- The protagonist starts to resist
- The powerful strike back
- The group is divided or betrayed
- The uprising
- A new order, or the old one restored at a price',
    'Power shifts when [the powerless] unite against [the order] and pay [the price of resistance].',
    'By the scale: a family, a town, a nation.
By the form: domestic, political, women''s, historical.',
    'https://vellumory.example/vellumory/genres.php?genre=society'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    10,
    'External',
    'Mystery',
    'Truth / Deception',
    'Truth: the protagonist wants to know what really happened.',
    'Curiosity',
    'The hidden truth is revealed.',
    'Will the protagonist see through the deception and find the truth?',
    '- A puzzle or secret at the heart of the story
- Someone who profits from the secret staying hidden
- Clues placed fairly for the reader
- Misleading appearances
- A protagonist with a personal stake in the truth',
    '- The secret becomes visible
- The protagonist starts to dig
- The first answer turns out to be false
- The person who guards the secret acts against the protagonist
- The last piece falls into place
- The truth comes out and changes the protagonist''s world',
    'Truth comes to light when [the protagonist] questions [the appearances] and follows [the clues] to the end.',
    'By the secret: a past event, an identity, a hidden place.
By the tone: cosy, dark, puzzle-driven.',
    'https://vellumory.example/vellumory/genres.php?genre=mystery'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    11,
    'External',
    'Adventure',
    'Life / Death',
    'Discovery: the protagonist wants to reach a goal in an unknown world and come home alive.',
    'Wonder',
    'The protagonist reaches the heart of the unknown world.',
    'Will the protagonist reach the goal and return from the journey?',
    '- A journey into an unknown world
- A goal worth the risk: a treasure, a person, a place
- Companions with their own skills and agendas
- Obstacles set by nature and by rivals
- The journey changes the traveller',
    '- The call to set out
- Crossing into the unknown
- Tests, allies and enemies on the way
- The greatest danger at the heart of the unknown
- The goal is won or lost
- The return home, changed',
    'Life goes on when [the traveller] crosses into [the unknown] and brings back [the treasure / the lesson].',
    'By the world: exotic lands, the sea, space, a hidden realm.
By the goal: a treasure, a rescue, an exploration.',
    'https://vellumory.example/vellumory/genres.php?genre=adventure'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    12,
    'External',
    'Disaster',
    'Life / Death',
    'Survival: the protagonist wants to get themselves and others through a catastrophe.',
    'Awe',
    'The catastrophe reaches its peak.',
    'Will the protagonist and the people around them live through the catastrophe?',
    '- A catastrophe that no one can stop, only survive
- Warnings that are ignored
- A group of very different people thrown together
- Hard choices about who can be saved
- Human failings that make the disaster worse',
    '- Signs of the coming catastrophe
- The catastrophe strikes
- The group forms and chooses a way out
- The way out is blocked
- Someone is sacrificed or sacrifices themselves
- The survivors reach safety',
    'Life prevails when [the survivors] put aside [their differences] and act together against [the catastrophe].',
    'By the catastrophe: nature, technology, disease.
By the scale: one building, one city, the whole world.',
    'https://vellumory.example/vellumory/genres.php?genre=disaster'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    13,
    'Internal',
    'Status',
    'Success / Failure',
    'Self-respect: the protagonist needs to rise in the world without betraying who they are.',
    'Admiration or pity',
    'The big chance: the protagonist must choose between success and integrity.',
    'Will the protagonist rise, and at what cost to their values?',
    '- A clear ladder of status in the story world
- A protagonist who starts low or falls low
- A mentor and a tempter
- Success that demands compromise
- A final test of values',
    '- The protagonist''s place in the world is shown
- An opportunity to rise appears
- First success brings first compromise
- The protagonist loses what they gained, or sells out
- A choice between success and integrity
- The protagonist finds their true place',
    'True success comes when [the protagonist] rises through [effort] without giving up [their values].',
    'By the direction: rise, fall, rise after a fall.
By the judgement: admired success, pitied failure, tragic success.',
    'https://vellumory.example/vellumory/genres.php?genre=status'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    14,
    'Internal',
    'Worldview',
    'Sophistication / Naivety',
    'Understanding: the protagonist needs to see the world as it truly is.',
    'Insight',
    'The protagonist''s old beliefs break and a new understanding forms.',
    'Will the protagonist grow from a naive view of the world to a wiser one?',
    '- A protagonist with a firm but limited view of the world
- Events that challenge that view
- Mentors and false guides
- Disillusion as a necessary step
- A new understanding earned through experience',
    '- The protagonist''s beliefs are shown
- An event shakes those beliefs
- The protagonist clings to the old view
- The old view collapses
- The protagonist faces the world without illusions
- A new, wiser view takes shape',
    'Wisdom grows when [the protagonist] lets go of [the old belief] and faces [the truth of the world].',
    'By the change: education, maturation, disillusionment, revelation.',
    'https://vellumory.example/vellumory/genres.php?genre=worldview'
);

INSERT INTO "ContentGenre" ("id", "category", "caption", "value", "need", "emotion", "event", "question", "conventions", "obligatorymoments", "controllingidea", "subgenres", "url") VALUES (
    15,
    'Internal',
    'Morality',
    'Altruism / Selfishness',
    'Self-transcendence: the protagonist needs to act for others and not only for themselves.',
    'Satisfaction or contempt',
    'The protagonist chooses between their own gain and the good of others.',
    'Will the protagonist choose the good of others over their own interest?',
    '- A protagonist whose selfishness has a cost
- Temptations that test their character
- Someone who needs what the protagonist could give
- A wrong that can still be made right
- A final moral choice',
    '- The protagonist''s selfish way of life is shown
- Life offers a chance to change
- The protagonist refuses and things get worse
- The protagonist sees the damage done
- The protagonist makes the moral choice
- The protagonist is redeemed, or punished',
    'Goodness wins when [the protagonist] gives up [their own gain] for [the good of others].',
    'By the path: redemption, punishment, testing.',
    'https://vellumory.example/vellumory/genres.php?genre=morality'
);
