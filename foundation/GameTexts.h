#pragma once

// The fixed texts that more than one screen shows. The g-arrays hold the texts exactly as stored (a few story lines
// keep their doubled or trailing spaces and full-width exclamation marks on purpose). Screens read them through
// GameTexts: each accessor takes the table's natural key (gunIndex, knifeIndex and prize, mission, outcome, tip and
// guide indexes from 0; ItemId, ready item, level and rank from 1) and returns an empty string for a key outside the
// table, logged once per table and key, so a bad value read back from the settings file shows no text instead of
// reading past an array.
class GameTexts {
public:
    static constexpr int gunCount = 16;
    static constexpr int knifeCount = 5;
    static constexpr int itemCount = 3;
    static constexpr int maxInfoLineCount = 2; // each upgrade-limit text is a pair of lines
    static constexpr int dailyMissionCount = 18;
    static constexpr int readyItemCount = 6;
    static constexpr int luckyBoxOutcomeCount = 18;
    static constexpr int loadingTipCount = 10;
    static constexpr int levelCount = 40;
    static constexpr int spinItemCount = 120;
    static constexpr int rankCount = 30;
    static constexpr int guideInfoCount = 178;
    static constexpr int fontListCount = 1;

    static const char* gunName(int gunIndex);
    static const char* gunSpecial(int gunIndex);
    static const char* gunSpeed(int gunIndex);
    static const char* knifeName(int knifeIndex);
    static const char* knifeSpec(int knifeIndex);
    static const char* itemName(int itemId); // ItemId 1..3
    static const char* itemUpgradeInfo(int itemId); // ItemId 1..3
    static const char* knifeMaxInfo(int line); // line 0..1
    static const char* gunMaxInfo(int line); // line 0..1
    static const char* itemMaxInfo(int itemId, int line);
    static const char* dailyMissionInfo(int missionId); // 0..17
    static const char* readyItemName(int readyItem); // 1..6
    static const char* luckyBoxInfo(int outcome); // 0..17
    static const char* loadingTip(int index); // 0..9
    static const char* levelTarget(int level); // 1..40
    static const char* spinItemName(int prizeId); // 0..119; prize 0 (the free spin) has no text
    static const char* rankName(int rank); // 1..30
    static const char* guideInfo(int index); // 0..177
    static const char* hitFont(); // the TrueType font of the floating hit values
};

// Toast messages.
extern const char* const gMsgConnectionFailed;
extern const char* const gMsgNoEnoughDiamonds;
extern const char* const gMsgNoEnoughGold;
extern const char* const gMsgFullClip;
extern const char* const gMsgFullUpgrading;
extern const char* const gMsgGotAlready;
extern const char* const gMsgSuccess;
extern const char* const gMsgPurchased;
extern const char* const gMsgGotNewWeapon;
extern const char* const gMsgKillWithHand;
extern const char* const gMsgLeaveWeapon;
extern const char* const gMsgDontRelease;
extern const char* const gMsgSlotOpened;
extern const char* const gMsgExtractionOut;
extern const char* const gMsgLevelUpPower;

// Weapon and item texts of the arsenal and the upgrade dialog.
extern const char* const gGunNames[GameTexts::gunCount];
extern const char* const gGunSpecials[GameTexts::gunCount];
extern const char* const gGunSpeeds[GameTexts::gunCount];
extern const char* const gKnifeNames[GameTexts::knifeCount];
extern const char* const gKnifeSpecs[GameTexts::knifeCount];
extern const char* const gItemNames[GameTexts::itemCount]; // at ItemId - 1
extern const char* const gItemUpgradeInfo[GameTexts::itemCount]; // at ItemId - 1
extern const char* const gKnifeMaxInfo[GameTexts::maxInfoLineCount];
extern const char* const gGunMaxInfo[GameTexts::maxInfoLineCount];
extern const char* const gItemMaxInfo[GameTexts::itemCount * GameTexts::maxInfoLineCount]; // a pair per ItemId

extern const char* const gDailyMissionInfo[GameTexts::dailyMissionCount];
extern const char* const gReadyItemNames[GameTexts::readyItemCount]; // at ready item - 1
extern const char* const gLuckyBoxInfo[GameTexts::luckyBoxOutcomeCount];
extern const char* const gLoadingTips[GameTexts::loadingTipCount];
extern const char* const gLevelTargets[GameTexts::levelCount]; // at level - 1
extern const char* const gSpinItemNames[GameTexts::spinItemCount];
extern const char* const gRankNames[GameTexts::rankCount]; // at rank - 1

// Tutorial and guide prompts (0..48), story dialogue (49..171) and weapon-reward lines (172..177).
extern const char* const gGuideInfo[GameTexts::guideInfoCount];
extern const char* const fontList[GameTexts::fontListCount];
