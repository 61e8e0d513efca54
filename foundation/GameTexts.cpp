/*
 * Keeps the game's display texts in fixed tables and hands them out by number. Most lookups go
 * through checkedText, which shifts the caller's key to a row, checks it and answers an empty
 * string with one log line when it is out of range. Some tables are keyed from 0 and others from
 * 1, and each accessor passes its table's first key. Row order is therefore the contract:
 * inserting a row in the middle renumbers everything after it. The array sizes are constants of
 * GameTexts, so a surplus string stops the build, while a missing one leaves a null pointer in the
 * last row that the range check would let through.
 */
#include "foundation/GameTexts.h"

#include "engine/core/Log.h"

#include <string>

// These messages are string literals behind constant pointers: they live as long as the program,
// so a caller may keep the pointer and must not free it or write through it.
const char* const gMsgConnectionFailed = "Connection Failed!";
const char* const gMsgNoEnoughDiamonds = "No enough Diamonds!";
const char* const gMsgNoEnoughGold = "No enough Gold!";
const char* const gMsgFullClip = "Already full clip!";
const char* const gMsgFullUpgrading = "Already full Upgrading!";
const char* const gMsgGotAlready = "Got Already!";
const char* const gMsgSuccess = "Success!";
const char* const gMsgPurchased = "Purchased!";
const char* const gMsgGotNewWeapon = "Got New weapon! Fighting increased.";
const char* const gMsgKillWithHand = "Do you want to kill zombie with hand?";
const char* const gMsgLeaveWeapon = "Or pls leave a weapon in the body!";
const char* const gMsgDontRelease = "For your safety, don't release!";
const char* const gMsgSlotOpened = "Opening weapon slot success!";
const char* const gMsgExtractionOut = "Extraction times to run out!";
// The same words are the first row of gItemUpgradeInfo. They are separate strings, so a change of
// wording has to be made in both.
const char* const gMsgLevelUpPower = "Lv +1, Power up";

// Row i here, in gGunSpecials and in gGunSpeeds describes the same gun. Index 8, for example,
// gives "Flamethrower", "Combustion" and "Fast". Adding or moving a gun means the same edit in all
// three tables, and its place also decides its part and stack rows in gSpinItemNames.
const char* const gGunNames[GameTexts::gunCount] = {
    "USP",
    "Revolver",
    "Golden Mauser",
    "XT42",
    "Destroyer",
    "MP5",
    "AK47",
    "M1 Shotgun",
    "Flamethrower",
    "Vulcan",
    "Tracking Killer",
    "Rob Life",
    "Energy Cannon",
    "Laser Cannon",
    "Zombie Murder",
    "God Murder",
};

// The dashes in the first row are text to be shown, which sets a gun without an entry apart from a
// bad index, for which the accessor returns an empty string.
const char* const gGunSpecials[GameTexts::gunCount] = {
    "---",
    "Penetration",
    "Explosion",
    "Double Shoot",
    "Penetration",
    "Rapid fire",
    "Rapid fire",
    "Shotgun",
    "Combustion",
    "Rapid fire",
    "Track/Shotgun",
    "Explosion",
    "Rapid fire",
    "Laser",
    "Split/Track",
    "Split/Track",
};

// These words are for display only: editing one changes what the player reads and no number in
// this table's code.
const char* const gGunSpeeds[GameTexts::gunCount] = {
    "Medium",
    "Medium",
    "Medium",
    "Slow",
    "Slow",
    "Very Fast",
    "Very Fast",
    "Very slow",
    "Fast",
    "Very Fast",
    "Slow",
    "Very Slow",
    "Fast",
    "Very Slow",
    "Medium",
    "Medium",
};

// The number in the name is one more than the index, so index 3 is "Blade 4".
const char* const gKnifeNames[GameTexts::knifeCount] = {
    "Blade 1",
    "Blade 2",
    "Blade 3",
    "Blade 4",
    "Blade 5",
};

// Runs parallel to gKnifeNames: index 3 gives "Hurt/Slay" for "Blade 4".
const char* const gKnifeSpecs[GameTexts::knifeCount] = {
    "Hurt",
    "Hurt",
    "Hurt",
    "Hurt/Slay",
    "Hurt/Slay",
};

// Items are numbered from 1, so item 1 is in row 0. The order is shared with gItemUpgradeInfo and
// with the pairs in gItemMaxInfo.
const char* const gItemNames[GameTexts::itemCount] = {
    "Grenade",
    "HP-Box",
    "Bodyarmor",
};

const char* const gItemUpgradeInfo[GameTexts::itemCount] = {
    "Lv +1, Power up",
    "Lv +1, Supplement HP",
    "Lv +1, increase Armor",
};

const char* const gKnifeMaxInfo[GameTexts::maxInfoLineCount] = {
    "Upgrading Max,",
    "Power Max, Get 2000 coins.",
};

const char* const gGunMaxInfo[GameTexts::maxInfoLineCount] = {
    "Upgrading Max,",
    "Bullet Max, Get 2000 coins",
};

// A flat table of line pairs, one pair for each item in the order of gItemNames: rows 0 and 1
// belong to item 1, rows 2 and 3 to item 2, rows 4 and 5 to item 3. A new item must add both of
// its lines at the end.
const char* const gItemMaxInfo[GameTexts::itemCount * GameTexts::maxInfoLineCount] = {
    "Upgrading Max,",
    "Power Max, Get 2000 coins.",
    "Upgrading Max,",
    "HP Max, Get 2000 coins.",
    "Upgrading Max,",
    "Armor Max, Get 2000 coins.",
};

// The mission id is the row, counted from 0, so id 12 is "Upgrade 3 times with weapons". The
// targets are written into the sentences and nothing here calculates them, so changing a mission's
// target also means rewording its row.
const char* const gDailyMissionInfo[GameTexts::dailyMissionCount] = {
    "Use Knife to kill 100 zombies",
    "Use Knife to kill 300 zombies",
    "Use pistol to kill 150 zombies",
    "Use pistol to kill 350 zombies",
    "Use rifle to kill 300 zombies",
    "Use rifle to kill 500 zombies",
    "kill 600 zombies",
    "kill 1000 zombies",
    "Get 3 stars for 3 levels",
    "Get 3 stars for 5 levels",
    "Get more 2 stars for 8 levels",
    "Get more 2 stars for 10 levels",
    "Upgrade 3 times with weapons",
    "Upgrade 4 times with weapons",
    "Upgrade 5 times with weapons",
    "Get spin bonus 3 times",
    "Get spin bonus 4 times",
    "Get spin bonus 5 times",
};

// Numbered from 1: item 4 is "Get double coin" and item 5 is "Gun power +40%". The percent signs
// are plain text, so a printf-style call must take such a string as an argument and never as the
// format itself; the same holds for gLuckyBoxInfo.
const char* const gReadyItemNames[GameTexts::readyItemCount] = {
    "Lucky Box",
    "Gun power +20%",
    "Bomb power +20%",
    "Get double coin",
    "Gun power +40%",
    "Bomb power +40%",
};

// Worded like the ready items; outcomes run in threes: pistol, rifle, knife, zombie attack, zombie HP, grenade.
const char* const gLuckyBoxInfo[GameTexts::luckyBoxOutcomeCount] = {
    "Pistol power +10%",
    "Pistol power +20%",
    "Pistol power +40%",
    "Rifle power +10%",
    "Rifle power +20%",
    "Rifle power +40%",
    "Knife power +25%",
    "Knife power +50%",
    "Knife power +100%",
    "Zombie attack -10%",
    "Zombie attack -20%",
    "Zombie attack -40%",
    "Zombie HP -10%",
    "Zombie HP -20%",
    "Zombie HP -40%",
    "Bomb power +100%",
    "Bomb power +200%",
    "Bomb power +400%",
};

// Keyed from 0, so a picker that draws a tip at random has to stay within 0 to loadingTipCount -
// 1; drawing the count itself would give an empty line and a log entry.
const char* const gLoadingTips[GameTexts::loadingTipCount] = {
    "Upgrading all guns can increase your power!",
    "Please attention to fall at high point!",
    "Crashing box generate any items!",
    "While changing guns, game will be paused!",
    "If you buy some items before playing, your power will be increased!",
    "The grenade has huge explosive power!",
    "Blade 5 can kill zombies with huge power",
    "5 stars gun has unlimited bullets!",
    "When you get 3 stars, you have free chance for roulette",
    "jump + jump = high jump",
};

// One line per level, from its mission and target count.
const char* const gLevelTargets[GameTexts::levelCount] = {
    "Target : Kill 40 zombies",
    "Target : Survive 40 seconds",
    "Target : Kill 45 zombies",
    "Target : Find 3 marked chests",
    "Target : Kill BOSS",
    "Target : Kill 35 zombies",
    "Target : Kill 45 zombies",
    "Target : Survive 40 seconds",
    "Target : Kill 40 zombies",
    "Target : Kill BOSS",
    "Target : Kill 40 zombies",
    "Target : Kill 40 zombies",
    "Target : Find 3 marked chests",
    "Target : Kill 30 zombies",
    "Target : Kill BOSS",
    "Target : Kill 35 zombies",
    "Target : Kill 60 zombies",
    "Target : Kill 3 wanted zombies",
    "Target : Kill 70 zombies",
    "Target : Kill BOSS",
    "Target : Kill 40 zombies",
    "Target : Kill 40 zombies",
    "Target : Survive 50 seconds",
    "Target : Kill 50 zombies",
    "Target : Kill BOSS",
    "Target : Kill 40 zombies",
    "Target : Kill 40 zombies",
    "Target : Survive 40 seconds",
    "Target : Kill 40 zombies",
    "Target : Kill BOSS",
    "Target : Kill 80 zombies",
    "Target : Kill 85 zombies",
    "Target : Find 4 marked chests",
    "Target : Kill 85 zombies",
    "Target : Kill BOSS",
    "Target : Kill 70 zombies",
    "Target : Kill 60 zombies",
    "Target : Kill 4 wanted zombies",
    "Target : Kill 80 zombies",
    "Target : Kill BOSS",
};

// The prize names of the knives and of the third pistol differ from the arsenal's names on purpose.
const char* const gSpinItemNames[GameTexts::spinItemCount] = {
    "",
    "x20",
    "x50",
    "x100",
    "x200",
    "x500",
    "x1000",
    "x2000",
    "x5000",
    "x2",
    "x3",
    "x5",
    "x8",
    "x10",
    "x2",
    "x5",
    "x8",
    "Hot Blade",
    "Shadow Blade",
    "Gold Shaheen",
    "XT42",
    "Vulcan",
    "Tracking Killer",
    "Rob Life",
    "Energy Cannon",
    "Laser Cannon",
    "Zombie Murder",
    "USP P-1",
    "USP P-2",
    "USP P-3",
    "USP P-4",
    "Revolver P-1",
    "Revolver P-2",
    "Revolver P-3",
    "Revolver P-4",
    "Golden Mauser P-1",
    "Golden Mauser P-2",
    "Golden Mauser P-3",
    "Golden Mauser P-4",
    "XT42 P-1",
    "XT42 P-2",
    "XT42 P-3",
    "XT42 P-4",
    "Destroyer P-1",
    "Destroyer P-2",
    "Destroyer P-3",
    "Destroyer P-4",
    "MP5 P-1",
    "MP5 P-2",
    "MP5 P-3",
    "MP5 P-4",
    "AK47 P-1",
    "AK47 P-2",
    "AK47 P-3",
    "AK47 P-4",
    "M1 Shotgun P-1",
    "M1 Shotgun P-2",
    "M1 Shotgun P-3",
    "M1 Shotgun P-4",
    "Flamethrower P-1",
    "Flamethrower P-2",
    "Flamethrower P-3",
    "Flamethrower P-4",
    "Vulcan P-1",
    "Vulcan P-2",
    "Vulcan P-3",
    "Vulcan P-4",
    "Tracking Killer P-1",
    "Tracking Killer P-2",
    "Tracking Killer P-3",
    "Tracking Killer P-4",
    "Rob Life P-1",
    "Rob Life P-2",
    "Rob Life P-3",
    "Rob Life P-4",
    "Energy Cannon P-1",
    "Energy Cannon P-2",
    "Energy Cannon P-3",
    "Energy Cannon P-4",
    "Laser Cannon P-1",
    "Laser Cannon P-2",
    "Laser Cannon P-3",
    "Laser Cannon P-4",
    "Zombie Murder P-1",
    "Zombie Murder P-2",
    "Zombie Murder P-3",
    "Zombie Murder P-4",
    "God Murder P-1",
    "God Murder P-2",
    "God Murder P-3",
    "God Murder P-4",
    "Steel Blade P-1",
    "Steel Blade P-2",
    "Steel Blade P-3",
    "Steel Blade P-4",
    "Freeze Blade P-1",
    "Freeze Blade P-2",
    "Freeze Blade P-3",
    "Freeze Blade P-4",
    "Hot Blade P-1",
    "Hot Blade P-2",
    "Hot Blade P-3",
    "Hot Blade P-4",
    "Shadow Blade P-1",
    "USP Stack",
    "Revolver Stack",
    "Golden Mauser Stack",
    "XT42 Stack",
    "Destroyer Stack",
    "MP5 Stack",
    "AK47 Stack",
    "M1 Shotgun Stack",
    "Flamethrower Stack",
    "Vulcan Stack",
    "Tracking Killer Stack",
    "Rob Life Stack",
    "Energy Cannon Stack",
    "Laser Cannon Stack",
    "Zombie Murder Stack",
    "God Murder Stack",
};

// The fixed opponents of the ranking; invented names and handles.
const char* const gRankNames[GameTexts::rankCount] = {
    "IronMaw",
    "Lena Voss",
    "DeadEye_Kato",
    "Brick Hollis",
    "NoSleep88",
    "Marta K.",
    "GhoulBane",
    "Tobias Reyne",
    "ShellShock",
    "Yuki_Fang",
    "Old Harlan",
    "RotStopper",
    "Priya Dune",
    "Crowbar Joe",
    "Vex",
    "Nadia Stroud",
    "BoneSaw_21",
    "Ezra Quill",
    "LastLight",
    "Sofia Marr",
    "GrimReload",
    "Dex Calloway",
    "Ember Ash",
    "Mo Brennick",
    "TinCanTommy",
    "Ilse Varga",
    "FogWalker",
    "Caleb Rook",
    "Nine Lives",
    "Rookie_Zed",
};

// Tutorial hints fill indices 0 to 48, the story dialogue starts at 49, and the last six rows are
// hints again. Scenes reach a line by its position alone, so new lines belong at the end. Repeated
// rows such as "... ... ..." are separate entries with their own indices, so removing one as a
// duplicate would shift all later dialogue. Some lines contain full-width exclamation marks, which
// take several bytes in UTF-8: byte length is then not character count, and the file's encoding
// must be kept when it is saved.
const char* const gGuideInfo[GameTexts::guideInfoCount] = {
    "Mark, you have been entered at the infected factory. Please leave!",
    "I will guide you to safety, leave this dangerous place, Do as I Say!",
    "Here you can slide and move around! Go to the designated location!",
    "Click here, attack zombies and try to eliminate the zombies!",
    "Click here to jump, try to jump over the high obstacle now!",
    "Tap to achieve continuous jump, try to jump higher up on the platform now!",
    "Zombies appear at any time in your neighborhood, click here to repel them!",
    "You were injured, click here to supplement your life!",
    "A group of zombies attacking, click here to eliminate the zombies!",
    "Through the front here, not far from the laboratory exit.",
    "Click here to enter at the map scene!",
    "Click here to enter at the arsenal scene!",
    "Here is the arsenal scene, all weapons and props exist on here.",
    "Here you can slide up and down to see more weapons!",
    "Click a different key on the top, you can switch to other options!",
    "Try to buy a new weapon.",
    "Good, fighting. Equip the weapon on opened weapon slot.",
    "Well, you can equip new weapons.",
    "Lots of ammunition ready, please equip it.",
    "Click here to return to the map scene.",
    "Here is the map scene, you can enter at the game.",
    "Click here you can choose what you want to enter the round.",
    "You can get some bonus items before combat, try to buy one.",
    "Good luck, then let's start the game.",
    "Showing here, is the level goal, we should keep in mind.",
    "Click here to switch weapons.",
    "Survival round, you will survive from gas attack, pay attention to your blood.",
    "To Eliminate the monster with blood bottle will add your life.",
    "Pay attention to the clock , you can win!",
    "Escape or eliminate the zombies in a moving path. quickly run!",
    "If you arrive within the specified time, you will win.",
    "Treasure box Round, find instructions marked chest.",
    "If you find all marked chest, you will win.",
    "Special round, find the head labeled 'wanted' zombies and eliminate them.",
    "If you eliminate all the wanted zombies, you will win.",
    "Rewards, If you play the game for specified time, you will get gold reward.",
    "Active incentives, when active value reaches 100 points, extract 1 free bonus.",
    "If there are no rewards you want, click here to refresh them.",
    "Click here to get reward items.",
    "I'm feeling good, click here to see details.",
    "Well, you already knew how to get reward, quickly get it.",
    "Daily tasks, complete a single task to get gold, complete all tasks to get diamonds.",
    "Achievement, you will get many diamonds. The more complete the more rewarding.",
    "Welcome to the arsenal again, here you can obtain weapons in another way.",
    "Click here to switch the rifle.",
    "Found the new weapon, and select it.",
    "Showing here is the weapon parts, get the case.",
    "To get all weapon parts equal to get the weapon.",
    "Congratulations, you get a new weapon to continue killing zombies!",
    "Run Mark, they will chase you!",
    "Thank you for saving me.",
    "Run, don't talk too much.",
    "Come through this street, we have to hurry out of here.",
    "Rest assured, I'm here.",
    "Here are the road, we can reach the safe place cross it.",
    "Stick with me, Anna.",
    "Let's rest in here.",
    "Ah, I will go to look for supplies.",
    "Not good, They are chasing us.",
    "... ... ...",
    "Finally we arrived at the subway, we'll be able to leave the desert.",
    "Don't get happy too early. I have a bad feeling.",
    "Roar ~ ~ ~  roar roar ~ Ow!",
    "What do you hear?. I'm so scared.",
    "Okay I'm here.",
    "Go to hell! ! ! ! ",
    "Just was really terrible combat. Did you get hurt or not?",
    "A bit.",
    "What seems to have happened?",
    "Not good, they are chasing us. Go quickly into the forest.",
    "Quickly go to the bog, Avoid! Avoid!",
    "Ah, stick with me, don't get lost.",
    "It should be safe now.",
    "This cannot be taken lightly, go to the bush and see.",
    "Ah, I will protect you.",
    "Wow, is so beautiful here.",
    "Now this is not the time to enjoy the scenery, go quickly.",
    "Fine, I am on my way.",
    "Finally we arrived to the depths of the bog. It should be safe.",
    "What is there? Go and see.",
    "What is this monster?",
    "No matter what is it in front of me.",
    "Hawl ~ Hawl !!!",
    "Ah ~ ~! ! !",
    "Are you all right? don't worry.",
    "There is a warehouse, let's go and take a break.",
    "Yes, I'll go.",
    "The facade of this warehouse is really high.",
    "It should be safe, let's go and see.",
    "I didn't think that there are more ferocious zombies.",
    "Yes, now we have a big problem.",
    "Continue forward.",
    "Look over there, it seems there is a safe exit.",
    "Very good.",
    "Finally we came out of it.",
    "Yes, there is an abandoned station ahead. let's go and check it out.",
    "Is this place filling up with smoke?",
    "Look, there is a quaint monster.",
    "The sons of a bitch, finally found you. Kill!",
    "Are we enemy each other? why do you have resentment to me?",
    "It feels good that we escaped. But there is a lot more ahead.",
    "I will go ahead and look for enemies.",
    "This place is loaded with zombies.",
    "Yes, we can't overlook this area.",
    "There seems to be an exit ahead.",
    "Ok, let's go to see.",
    "So many Zombies, I am afraid. We are surrounded.",
    "Look! there is a road I need you to go quickly.",
    "Iam running for safety!",
    "Finally get rid of them.",
    "Yes, let's go and look around.",
    "Who are you? Don't block the road.",
    "I'm here to take you back to the organization. Give up resistance.",
    "Relying on you?",
    "This place is crawling with zombies, take them out!",
    "Hmm, I don't know how much danger there is upfront.",
    "Zombies here are more powerful then before, this is serious.",
    "Watch me destroy them , I am more powerful !!!",
    "I am powerful, hey.",
    "Look, there are a lot of angry zombies.",
    "It smells really bad.",
    "Yes, I want to vomit.",
    "We have to go out quickly.",
    "Ah!",
    "I saw the door.",
    "OK, pls run immediately.",
    "Front seems to have gas.",
    "Let's go.",
    "Tired of listening, are you not tired?",
    "Be careful!",
    "I think this bog is more safe than the other places.",
    "Those zombie dogs look angry.",
    "... ... ...",
    "Everywhere have these disgusting creatures.",
    "Take them out, those things are ugly.",
    "We must find and destroy them all.",
    "That goes without saying.",
    "Here are more and more zombies.",
    "More and more powerful.",
    "Yes, I know.",
    "Come to me.",
    "That will be hard to do right now.",
    "Yes, I have a bad feeling.",
    "Ah ~",
    "Anna? Where are you? What happened?",
    "Help me! I ~ ~ ~ ~ I ~ ~ ~!",
    "Anna！！！No. talk to me, where are you?",
    "Ow! Ow!",
    "Avoid quickly!",
    "Wait for me, I'll come to save you.",
    "These monsters, don't stand in my way.",
    "This is Anna's handkerchief, it seems I found the correct road.",
    "I'm bad, I couldn't protect you.",
    "Come on.",
    "It appears to be very anxious, Wow ha ha ha ha!",
    "Haha, I'm good, quickly say that Anna is here!",
    "Guess?",
    "！！！！！Killed！",
    "It seems this is their base.",
    "Here there is zombies more powerful than before, and I must be careful.",
    "Anna, I'll get you out, you'll be fine.",
    "You can't stop my anger, you are idiot.",
    "Finally, the last battle, Anna, I am coming for you hold on!!",
    "Anna！",
    "Oh, well, you are actually able to be here.",
    "Without further ado I shall take this pathetic life.",
    "Oh, I'm afraid. Really afraid, scared me.",
    "My anger has hunger and thirst!",
    "Are you all right, he was not injured.",
    "Okay, you come in time.",
    "Come on, I'll take care of you forever, will not let you get hurt.",
    ". . . I'll follow you.",
    "In front of a weapon, to win over, to help you get past the laboratory.",
    "Try to test its firepower quickly!",
    "Finally we arrived at the laboratory. This is your reward!",
    "Great! Continue forward!",
    "See just purchased weapons, try to change it.",
    "This is the new weapon will get after OK.",
};

// The space is part of the font's file name and must match the file in the resources.
const char* const fontList[GameTexts::fontListCount] = {
    "fonts/bauhaus 93.ttf",
};

namespace {

// A bad key shows no text; the log names the key the caller passed, once per table and key, so a screen that asks
// every frame does not flood the log.
template <int N> const char* checkedText(const char* const (&table)[N], const char* tableName, int key, int firstKey)
{
    // The subtraction is done in long so that, where long is wider than int, even the lowest int
    // key with a first key of 1 does not overflow. For levels, which start at 1, key 40 becomes
    // row 39, the last one, and key 0 becomes -1.
    const long index = static_cast<long>(key) - firstKey;
    // N is deduced from the array itself, so the bound follows the table's declared size and no
    // caller has to pass a length. The lower test is needed because the index is signed and a key
    // below firstKey turns negative.
    if (index >= 0 && index < N)
        return table[index];
    // The first argument identifies the report: table name plus key, so the same bad number in two
    // tables is logged for each of them. The range is printed in the caller's numbering, such as
    // 1..40 for levels, and not as row numbers.
    engine::Log::once(std::string("GameTexts:") + tableName + ":" + std::to_string(key),
        "GameTexts: %s has no entry %d (valid %d..%d); showing no text", tableName, key, firstKey, firstKey + N - 1);
    // An empty literal and not a null pointer, so the result can go straight into a label or a
    // std::string without a check.
    return "";
}

} // namespace

// Takes the gun index counted from 0, the same one that gunSpecial and gunSpeed take, so one index
// fetches a gun's whole description.
const char* GameTexts::gunName(int gunIndex)
{
    return checkedText(gGunNames, "gGunNames", gunIndex, 0);
}
const char* GameTexts::gunSpecial(int gunIndex)
{
    return checkedText(gGunSpecials, "gGunSpecials", gunIndex, 0);
}
const char* GameTexts::gunSpeed(int gunIndex)
{
    return checkedText(gGunSpeeds, "gGunSpeeds", gunIndex, 0);
}
// Knives count from 0, although the names they return count from 1.
const char* GameTexts::knifeName(int knifeIndex)
{
    return checkedText(gKnifeNames, "gKnifeNames", knifeIndex, 0);
}
const char* GameTexts::knifeSpec(int knifeIndex)
{
    return checkedText(gKnifeSpecs, "gKnifeSpecs", knifeIndex, 0);
}
// Items count from 1, unlike guns and knives. Passing a zero-based loop counter would log item 0
// and then show each following item under its neighbour's name.
const char* GameTexts::itemName(int itemId)
{
    return checkedText(gItemNames, "gItemNames", itemId, 1);
}

const char* GameTexts::itemUpgradeInfo(int itemId)
{
    return checkedText(gItemUpgradeInfo, "gItemUpgradeInfo", itemId, 1);
}

// `line` chooses one half of the message; a caller asks twice, with 0 and 1, to show all of it.
const char* GameTexts::knifeMaxInfo(int line)
{
    return checkedText(gKnifeMaxInfo, "gKnifeMaxInfo", line, 0);
}
const char* GameTexts::gunMaxInfo(int line)
{
    return checkedText(gGunMaxInfo, "gGunMaxInfo", line, 0);
}

// Two keys select one row here, so checkedText, which tests a single key against a single range,
// cannot tell a bad line from a bad item. Each key gets its own test and its own log message.
const char* GameTexts::itemMaxInfo(int itemId, int line)
{
    // Both halves are checked: a line of 2 must not slide into the next item's pair.
    if (line < 0 || line >= maxInfoLineCount) {
        engine::Log::once("GameTexts:gItemMaxInfo:line:" + std::to_string(line),
            "GameTexts: gItemMaxInfo has no line %d (valid 0..%d); showing no text", line, maxInfoLineCount - 1);
        return "";
    }
    // Without this test, item 0 would give a row below the table and item 4 one past its end.
    if (itemId < 1 || itemId > itemCount) {
        engine::Log::once("GameTexts:gItemMaxInfo:item:" + std::to_string(itemId),
            "GameTexts: gItemMaxInfo has no item %d (valid 1..%d); showing no text", itemId, itemCount);
        return "";
    }
    return gItemMaxInfo[(itemId - 1) * maxInfoLineCount + line];
}

// Mission ids start at 0, so the first mission is a valid request and an id equal to
// dailyMissionCount is the first invalid one.
const char* GameTexts::dailyMissionInfo(int missionId)
{
    return checkedText(gDailyMissionInfo, "gDailyMissionInfo", missionId, 0);
}

// Ready items start at 1; a value of 0, as an unset variable might hold, is logged and shows no
// text.
const char* GameTexts::readyItemName(int readyItem)
{
    return checkedText(gReadyItemNames, "gReadyItemNames", readyItem, 1);
}

// Since outcomes run in threes, outcome / 3 is the kind and outcome % 3 the strength: outcome 7 is
// kind 2, strength 1, which reads "Knife power +50%".
const char* GameTexts::luckyBoxInfo(int outcome)
{
    return checkedText(gLuckyBoxInfo, "gLuckyBoxInfo", outcome, 0);
}
const char* GameTexts::loadingTip(int index)
{
    return checkedText(gLoadingTips, "gLoadingTips", index, 0);
}
// Takes the level number as the player counts it: level 5 reads row 4, "Target : Kill BOSS".
const char* GameTexts::levelTarget(int level)
{
    return checkedText(gLevelTargets, "gLevelTargets", level, 1);
}
// Prize ids follow the table's order. With guns g from 0 and parts p from 1 to 4, a gun part is at
// 27 + 4 * g + p - 1, so part 2 of gun 6 is 27 + 24 + 1 = 52, "AK47 P-2"; a gun's stack is at 104
// + g. Texts repeat, as "x2" does at ids 9 and 14, so a prize must be recognised by its id and not
// by its name.
const char* GameTexts::spinItemName(int prizeId)
{
    return checkedText(gSpinItemNames, "gSpinItemNames", prizeId, 0);
}
// Ranks start at 1, and the row order is the order of the ranking: rank 1 reads the first row and
// rank 30 the last.
const char* GameTexts::rankName(int rank)
{
    return checkedText(gRankNames, "gRankNames", rank, 1);
}
// The index is the row in gGuideInfo, so a scene that plays several lines in turn can count
// upwards from its first one; running past the end gives empty text and a log line for each new
// index.
const char* GameTexts::guideInfo(int index)
{
    return checkedText(gGuideInfo, "gGuideInfo", index, 0);
}
// The caller supplies no key here, so there is nothing to check: row 0 is read directly and must
// stay the font for hits if other fonts are added to the list.
const char* GameTexts::hitFont()
{
    return fontList[0];
}
