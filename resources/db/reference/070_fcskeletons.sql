-- Skeleton scenes shipped with the program: for some content genres, a
-- caption for each of the twenty plan cells (quadrant 1 to 4, commandment 1
-- to 5), one row per genre and cell, written in quadrant and commandment
-- order. The writer loads them into a plan as a starting point; the
-- Foolscap saves its own skeletons into the same table.

-- Action
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 1, 1, 'A violent attack shatters the hero''s everyday life');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 1, 2, 'The hero learns the attack was no accident: someone planned it');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 1, 3, 'Walk away and stay safe, or step in and become a target?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 1, 4, 'The hero steps in and saves one victim, drawing the villain''s eye');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 1, 5, 'The hero is marked now; there is no going back');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 2, 1, 'The hero sets out to find the villain before the next strike');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 2, 2, 'The first plan fails; an ally is hurt and the threat grows');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 2, 3, 'Go it alone and move fast, or trust an ally they doubt?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 2, 4, 'The hero joins forces and uncovers the villain''s real aim');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 2, 5, 'The stakes widen: many more lives are now in danger');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 3, 1, 'The villain strikes first and tears the hero''s base apart');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 3, 2, 'The hero''s own plan is turned against them; the ally falls');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 3, 3, 'Save the hostage, or chase the villain while there is time?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 3, 4, 'The hero saves the hostage and lets the villain slip away');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 3, 5, 'Beaten and alone, the hero is at the villain''s mercy');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 4, 1, 'The villain sets the final trap with innocent lives as bait');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 4, 2, 'The hero spots the villain''s weakness in an earlier clue');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 4, 3, 'Risk their own life, or risk the innocents to win?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 4, 4, 'A bold move only this hero could make ends the threat');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (1, 4, 5, 'The survivors count the cost; the hero''s world has changed');

-- Horror
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 1, 1, 'A strange sign appears in a safe place and is laughed off');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 1, 2, 'The first victim vanishes or is found dead');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 1, 3, 'Leave now, or stay and find out what is going on?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 1, 4, 'The protagonist stays, to protect someone or to prove it is nothing');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 1, 5, 'The way out closes: no one can simply leave any more');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 2, 1, 'The protagonist digs into the dark history of the place');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 2, 2, 'More victims fall; the monster''s rules slowly show');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 2, 3, 'Warn the others and be called mad, or keep quiet and watch?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 2, 4, 'The protagonist speaks up and no one believes them');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 2, 5, 'The protagonist grasps what the monster truly is');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 3, 1, 'The group tries to flee or call for help, and fails');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 3, 2, 'The monster turns a friend into a victim, or into a threat');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 3, 3, 'Save the friend, or save themselves?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 3, 4, 'The protagonist goes back for the friend and loses them');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 3, 5, 'Alone with the monster, the protagonist loses all hope');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 4, 1, 'The monster comes for the last survivors');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 4, 2, 'The protagonist finds the monster''s weakness, at a terrible price');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 4, 3, 'Run while there is a chance, or face the monster to end it?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 4, 4, 'The protagonist faces the monster alone and strikes with everything');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (3, 4, 5, 'The monster is stopped, or seems to be; a last hint it may return');

-- Crime
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 1, 1, 'A crime is committed, or a body is found');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 1, 2, 'The investigator sees a detail that does not fit the obvious story');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 1, 3, 'Accept the easy answer, or open a case nobody wants opened?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 1, 4, 'The investigator takes the case against all advice');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 1, 5, 'A first suspect is named and the hunt begins');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 2, 1, 'The investigator questions witnesses and suspects');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 2, 2, 'A false lead points to the wrong person');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 2, 3, 'Follow the rules and stay slow, or bend them and get results?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 2, 4, 'The investigator bends the rules and finds a hidden link');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 2, 5, 'The real culprit notices they are being hunted');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 3, 1, 'The culprit strikes back: a witness dies or evidence vanishes');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 3, 2, 'The investigator is taken off the case or falls under suspicion');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 3, 3, 'Give up and save their career, or go on alone?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 3, 4, 'The investigator goes on alone, without backing');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 3, 5, 'The case seems lost; the culprit seems untouchable');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 4, 1, 'The culprit makes a mistake, or a new clue turns up');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 4, 2, 'The decisive clue falls into place: the truth is clear');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 4, 3, 'Expose the culprit at great personal risk, or let it rest?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 4, 4, 'The investigator confronts and unmasks the culprit');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (4, 4, 5, 'Justice is done, or its price is shown; order returns');

-- Love
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 1, 1, 'The lovers meet, and something sparks or clashes');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 1, 2, 'They learn why they cannot, or should not, be together');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 1, 3, 'Follow the attraction, or guard their hearts?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 1, 4, 'One of them takes a small step towards the other');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 1, 5, 'A shared task or place binds the lovers together');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 2, 1, 'The lovers grow closer while pretending not to');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 2, 2, 'A rival, a secret or a duty comes between them');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 2, 3, 'Open up and risk being hurt, or keep the mask on?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 2, 4, 'The first kiss, or the first confession');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 2, 5, 'They are together, but the old wound is still there');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 3, 1, 'The secret comes out, or the outside world pushes in');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 3, 2, 'A misunderstanding or a betrayal drives them apart');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 3, 3, 'Fight for the relationship, or protect their pride?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 3, 4, 'One of them chooses pride and walks away');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 3, 5, 'The lovers are apart; each believes it is over');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 4, 1, 'Something forces them to see what they have lost');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 4, 2, 'One of them learns the truth behind the break-up');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 4, 3, 'Risk everything on a grand gesture, or let love go?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 4, 4, 'Proof of love: one gives up pride, plans or safety for the other');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (7, 4, 5, 'The lovers are united, or part changed by their love');

-- Status
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 1, 1, 'The protagonist gets a chance to rise above their place');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 1, 2, 'Rising has a price: someone must be left behind or deceived');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 1, 3, 'Stay where it is safe, or reach for more?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 1, 4, 'The protagonist seizes the chance');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 1, 5, 'A world of higher stakes opens up; old ties loosen');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 2, 1, 'The protagonist learns the rules of the new world');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 2, 2, 'A mentor lends a hand, or a rival blocks the way');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 2, 3, 'Play by the rules and climb slowly, or cut corners?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 2, 4, 'The protagonist cuts a corner and gets ahead fast');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 2, 5, 'Early success: admired by others, but something is lost');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 3, 1, 'The shortcut comes back to haunt the protagonist');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 3, 2, 'The protagonist betrays a friend or mentor to keep climbing');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 3, 3, 'Cling to the new status, or own up and lose it?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 3, 4, 'The protagonist clings to success and pays with their integrity');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 3, 5, 'At the top, or at the bottom, the protagonist feels empty');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 4, 1, 'A final test: success is offered at the cost of their values');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 4, 2, 'The protagonist sees what success really means to them');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 4, 3, 'Win the prize on the world''s terms, or on their own?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 4, 4, 'The protagonist acts by their own values, whatever it costs');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (13, 4, 5, 'True success, or a fall: the protagonist knows who they are');

-- Worldview
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 1, 1, 'A shock shows the protagonist the world is not as they believed');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 1, 2, 'A trusted belief or person turns out to be false');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 1, 3, 'Hold on to the old view, or look closer?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 1, 4, 'The protagonist decides to look closer');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 1, 5, 'Old certainties crack; the protagonist is unsettled');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 2, 1, 'The protagonist explores new ideas and new people');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 2, 2, 'A guide offers another way of seeing the world');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 2, 3, 'Take on the new view, or fall back on the old one?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 2, 4, 'The protagonist tries out the new view in action');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 2, 5, 'The new view seems to work, for now');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 3, 1, 'Reality tests the new view, and it fails too');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 3, 2, 'The protagonist loses faith in everything');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 3, 3, 'Give in to bitterness, or keep searching for meaning?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 3, 4, 'The protagonist keeps searching, though it hurts');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 3, 5, 'In the dark, a hint of a deeper truth appears');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 4, 1, 'An event demands that the protagonist act on what they believe');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 4, 2, 'The protagonist sees the world as it is, flaws and all');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 4, 3, 'Stay naive or bitter, or accept a harder, truer view?');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 4, 4, 'The protagonist acts from the new, wiser understanding');
INSERT INTO "FCSkeletons" ("ContentGenre_id", "Quadrants_id", "FiveCommandments_id", "caption") VALUES (14, 4, 5, 'The protagonist sees the world, and themselves, with new eyes');
