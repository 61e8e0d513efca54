/*
 * Runs the tap-through dialogue that opens levels 2 to 40 and the weapon-change lesson of level 1.
 * guideProcess1 puts up the first screen, if one is due; guideTakesTouches hands taps to
 * guideProcess2, which moves on by one line or closes the dialogue and lets the level run. After
 * its second screen the lesson is carried on by guideAfterWeaponPad and guideAfterWeaponSlot.
 * Where the player stands is kept in stored guide keys rather than in a counter, and guideImages
 * holds the hint pictures now on screen.
 */
#include "level/GameScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

#include <array>

namespace {

// Who speaks a line: the girl on the right-hand bar, or the hero on the left-hand one.
enum class Speaker { Girl, Hero };
constexpr Speaker G = Speaker::Girl;
constexpr Speaker M = Speaker::Hero;

struct StoryLine {
    Speaker speaker;
    int text; // into gGuideInfo
};

// A level's opening dialogue: its lines, the guide key that marks it told, and one guide key per line after the
// first, set as that line is shown.
struct Story {
    int level;
    // Entries of lines past this count are zero-filled and would read as the girl saying text 0,
    // so loops must stop at lineCount and not at the array's size.
    int lineCount;
    std::array<StoryLine, 4> lines;
    int doneKey;
    // Index i belongs to line i + 1, so lineCount - 1 entries are in use; a one-line dialogue has
    // none.
    std::array<int, 3> stepKeys;
};

constexpr Story kStories[] = {
    { 2, 2, { { { G, 26 }, { G, 28 } } }, 15, { 14 } },
    { 3, 2, { { { G, 54 }, { M, 55 } } }, 17, { 16 } },
    { 4, 2, { { { G, 31 }, { G, 32 } } }, 19, { 18 } },
    { 5, 2, { { { G, 60 }, { M, 61 } } }, 21, { 20 } },
    { 6, 4, { { { G, 66 }, { M, 67 }, { G, 68 }, { M, 69 } } }, 29, { 26, 27, 28 } },
    { 7, 2, { { { G, 70 }, { M, 71 } } }, 31, { 30 } },
    { 8, 1, { { { G, 29 } } }, 32, {} },
    { 9, 3, { { { M, 75 }, { G, 76 }, { M, 77 } } }, 35, { 33, 34 } },
    { 10, 2, { { { G, 78 }, { M, 79 } } }, 37, { 36 } },
    { 11, 3, { { { M, 84 }, { G, 85 }, { M, 86 } } }, 44, { 42, 43 } },
    { 12, 2, { { { G, 87 }, { M, 88 } } }, 46, { 45 } },
    { 13, 3, { { { G, 89 }, { M, 90 }, { G, 91 } } }, 49, { 47, 48 } },
    { 14, 2, { { { G, 92 }, { M, 93 } } }, 51, { 50 } },
    { 15, 2, { { { G, 94 }, { M, 95 } } }, 53, { 52 } },
    { 16, 2, { { { G, 100 }, { M, 101 } } }, 59, { 58 } },
    { 17, 2, { { { G, 102 }, { M, 103 } } }, 61, { 60 } },
    { 18, 2, { { { G, 33 }, { G, 34 } } }, 63, { 62 } },
    { 19, 3, { { { G, 106 }, { M, 107 }, { G, 108 } } }, 66, { 64, 65 } },
    { 20, 2, { { { G, 109 }, { M, 110 } } }, 68, { 67 } },
    { 21, 2, { { { G, 114 }, { M, 115 } } }, 73, { 72 } },
    { 22, 2, { { { G, 116 }, { M, 117 } } }, 75, { 74 } },
    { 23, 2, { { { M, 118 }, { G, 119 } } }, 77, { 76 } },
    { 24, 4, { { { G, 120 }, { M, 121 }, { G, 122 }, { M, 123 } } }, 81, { 78, 79, 80 } },
    { 25, 2, { { { G, 124 }, { M, 125 } } }, 83, { 82 } },
    { 26, 3, { { { G, 130 }, { M, 131 }, { G, 132 } } }, 90, { 88, 89 } },
    { 27, 4, { { { G, 133 }, { M, 134 }, { G, 135 }, { M, 136 } } }, 94, { 91, 92, 93 } },
    { 28, 4, { { { G, 137 }, { M, 138 }, { G, 139 }, { M, 140 } } }, 98, { 95, 96, 97 } },
    { 29, 2, { { { G, 141 }, { M, 142 } } }, 100, { 99 } },
    { 30, 4, { { { G, 143 }, { M, 144 }, { G, 145 }, { M, 146 } } }, 104, { 101, 102, 103 } },
    { 31, 1, { { { M, 149 } } }, 107, {} },
    { 32, 1, { { { M, 150 } } }, 108, {} },
    { 33, 1, { { { M, 151 } } }, 109, {} },
    { 34, 1, { { { M, 152 } } }, 110, {} },
    { 35, 1, { { { M, 153 } } }, 111, {} },
    { 36, 1, { { { M, 158 } } }, 116, {} },
    { 37, 1, { { { M, 159 } } }, 117, {} },
    { 38, 1, { { { M, 160 } } }, 118, {} },
    { 39, 1, { { { M, 161 } } }, 119, {} },
    { 40, 1, { { { M, 162 } } }, 120, {} },
};

// Gives null for a level without a row, level 1 among them, so the result must be tested before
// use.
const Story* storyOf(int level)
{
    for (const Story& story : kStories)
        if (story.level == level)
            return &story;
    return nullptr;
}

// The pictures some dialogues add beside a line; each goes when the next line shows or the dialogue ends.
enum class Hint { TargetBar, Survive, Chest, Target };
struct StoryPicture {
    int level;
    int line; // shown with this line, 0 the first
    // Slots 0 to 2 belong to the level 1 lesson, so a dialogue picture must take a later one.
    int slot; // in guideImages
    Hint hint;
};
constexpr StoryPicture kStoryPictures[] = {
    { 2, 0, 3, Hint::Survive },
    { 4, 0, 4, Hint::Chest },
    { 4, 1, 5, Hint::Target },
    { 18, 1, 7, Hint::Target },
};

// The weapon-change lesson of level 1: the arsenal leaves it pending, its first screen marks itself up.
constexpr int kLessonPendingKey = 3;
constexpr int kLessonFirstScreenKey = 4;
constexpr int kLessonOpening = 24;
constexpr int kLessonButtonLine = 25;
constexpr int kLessonSlotLine = 176;
constexpr int kTargetBarSlot = 0;
constexpr int kButtonCopySlot = 1;
constexpr int kPadSlotCopySlot = 2;

constexpr float kShakeSeconds = 0.1f;
constexpr float kShake = 30;
constexpr float kArrowSeconds = 0.3f;

// A key that was never stored reads as false, so a new player has heard no dialogue and has no
// lesson pending.
bool guideKey(int step)
{
    return engine::SettingsStore::shared().getBool(ProgressStore::key(ProgressKey::mainGuide, step), false);
}

void setGuideKey(int step, bool on)
{
    engine::SettingsStore::shared().setBool(ProgressStore::key(ProgressKey::mainGuide, step), on);
}

// A bobbing arrow on a hint picture.
void addArrow(engine::Node* picture, engine::Vec2 at, float rotation, engine::Vec2 by)
{
    auto arrow = engine::Sprite::create("common/icon_box_tip.png");
    arrow->setPosition(at);
    arrow->setRotation(rotation);
    picture->addChild(arrow);
    // Pairing the move with its reverse brings the arrow back to its start every 0.6 seconds, so
    // it does not drift however long the hint stays up.
    auto move = engine::MoveBy::create(kArrowSeconds, by);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(move, move->reverse())));
}

engine::Label* addWhiteLabel(engine::Node* parent, const std::string& text, float size, engine::Vec2 at)
{
    auto label = engine::Label::create(
        text, "Arial", size, { 200, 30 }, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor({ 255, 255, 255 });
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// The caller gets a plain pointer and keeps it in guideImages; the picture has to leave through
// dropPicture, which clears the slot as well.
engine::Sprite* makeHint(engine::Node* scene, Hint hint)
{
    const float s = fScaleN;
    const float w = winSize.width;
    const float h = winSize.height;
    switch (hint) {
    case Hint::TargetBar: {
        auto bar = CommonUtiles::newSprite("common/targetbar.png", w / 2, h - 30 * s, scene, BattleScene::kZGuideBars);
        auto icon = engine::Sprite::create("common/icon_target_zombie.png");
        icon->setPosition(40, 31);
        bar->addChild(icon);
        addWhiteLabel(bar.get(), "1", 18, { 130, 40 });
        addWhiteLabel(bar.get(), "40", 16, { 130, 23 });
        return bar.get();
    }
    case Hint::Survive: {
        auto picture = CommonUtiles::newSprite("common/guide_survive_zombie.png", 570 * fScaleY, 190 * fScaleY, scene,
            BattleScene::kZGuideBars, true, fScaleY / fScaleN);
        addArrow(picture.get(), { -80, 80 }, -60, { 20, -15 });
        return picture.get();
    }
    case Hint::Chest: {
        auto picture = CommonUtiles::newSprite(
            "common/guide_box_tip.png", w - 30 * s, 200 * fScaleY, scene, BattleScene::kZGuideBars);
        addArrow(picture.get(), { -25, 80 }, -30, { 5, -10 });
        return picture.get();
    }
    case Hint::Target: {
        auto picture = CommonUtiles::newSprite(
            "common/guide_target_3.png", w / 2 + 10 * s, h - 35 * s, scene, BattleScene::kZGuideMask);
        addArrow(picture.get(), { -15, -20 }, -150, { 5, 10 });
        return picture.get();
    }
    }
    // Reached only by a value outside the enum, since the four cases above return.
    return nullptr;
}

} // namespace

namespace {

// Takes the slot by reference in order to null it: a stale pointer would make showPicturesOf treat
// the slot as filled and would be used again at the next drop. An empty slot is left alone.
void dropPicture(engine::Sprite*& slot)
{
    if (!slot)
        return;
    slot->removeFromParent(true);
    slot = nullptr;
}

// A filled slot is skipped, because overwriting it would lose the only pointer through which the
// first picture is taken down.
void showPicturesOf(GameScene& scene, int level, int line)
{
    for (const StoryPicture& p : kStoryPictures)
        if (p.level == level && p.line == line && !scene.guideImages[p.slot])
            scene.guideImages[p.slot] = makeHint(&scene, p.hint);
}

void dropPicturesOf(GameScene& scene, int level, int line)
{
    for (const StoryPicture& p : kStoryPictures)
        if (p.level == level && p.line == line)
            dropPicture(scene.guideImages[p.slot]);
}

// The two speakers have separate bars, and this shows one without hiding the other; guideProcess2
// does the hiding when the speaker changes.
void showLine(GameScene& scene, const StoryLine& line)
{
    if (line.speaker == Speaker::Girl)
        scene.showGuideText(gGuideInfo[line.text]);
    else
        scene.showGuideText2(gGuideInfo[line.text]);
}

} // namespace

// Returns 0 for a level with no dialogue, a number that no row uses as its doneKey.
int GameScene::storyDoneKey(int level)
{
    const Story* story = storyOf(level);
    return story ? story->doneKey : 0;
}

// Returns true when a screen was put up. The level's timer and zombies are not started here; that
// happens when the dialogue or lesson ends.
bool GameScene::guideProcess1()
{
    if (currentLevel == 1) {
        // The lesson ends on the pad's first slot: with no second gun there, nothing would lead on and the level
        // would stay frozen, so the lesson waits (still pending) for a start with a gun to change to.
        if (!guideKey(kLessonPendingKey) || equippedGunCount < 2) {
            // A first screen left up when the game closed under it is not up in this start.
            if (guideKey(kLessonFirstScreenKey))
                setGuideKey(kLessonFirstScreenKey, false);
            return false;
        }
        // The keys are stored and outlive the game, but this flag says the lesson is up in this
        // very scene; the later lesson steps ask for both.
        lessonOpen_ = true;
        guideMask->setVisible(true);
        showGuideText(gGuideInfo[kLessonOpening]);
        guideImages[kTargetBarSlot] = makeHint(this, Hint::TargetBar);
        setGuideKey(kLessonFirstScreenKey, true);
        return true;
    }
    const Story* story = storyOf(currentLevel);
    if (!story || guideKey(story->doneKey))
        return false;
    // A dialogue left half-told (the game was closed under it) starts again from its first line.
    for (int i = 0; i + 1 < story->lineCount; ++i)
        setGuideKey(story->stepKeys[size_t(i)], false);
    guideMask->setVisible(true);
    showLine(*this, story->lines[0]);
    showPicturesOf(*this, currentLevel, 0);
    return true;
}

bool GameScene::guideProcess2()
{
    if (currentLevel == 1) {
        // After the second screen is up its key is false again, so further taps fall out here and
        // are reported as not taken.
        if (!lessonOpen_ || !guideKey(kLessonFirstScreenKey))
            return false;
        // The lesson's second screen: only the weapon-change button answers now.
        const float s = fScaleN;
        const float x = winSize.width / 2 - 18 * s;
        setGuideKey(kLessonFirstScreenKey, false);
        showGuideText(gGuideInfo[kLessonButtonLine]);
        dropPicture(guideImages[kTargetBarSlot]);
        guideFinger->setPosition(x, 60 * s);
        guideFinger->setVisible(true);
        showCircleEffect({ x, 50 * s });
        setTouchEnabled(false);
        weaponChangeItem->setEnabled(true);
        // A plain sprite that only pictures the button, with a pistol on it, at the finger's x;
        // the tap itself is for weaponChangeItem, enabled above.
        auto button = CommonUtiles::newSprite("button/btn_changeweapon.png", x, 0, this, kZGuideBars);
        button->setAnchorPoint({ 0.5f, 0 });
        auto gun = engine::Sprite::create("weapon/weapon_pistol_1.png");
        gun->setScale(0.5f);
        gun->setPosition(70, 36);
        button->addChild(gun);
        guideImages[kButtonCopySlot] = button.get();
        return true;
    }
    // Once told, a level's dialogue never takes a tap again.
    const Story* story = storyOf(currentLevel);
    if (!story || guideKey(story->doneKey))
        return false;
    for (int i = 0; i + 1 < story->lineCount; ++i) {
        const int step = story->stepKeys[size_t(i)];
        if (guideKey(step))
            continue;
        setGuideKey(step, true);
        const StoryLine& previous = story->lines[size_t(i)];
        const StoryLine& next = story->lines[size_t(i) + 1];
        // When the same speaker goes on, as in level 4 where the girl has both lines, the bar
        // stays and just gets the new text.
        if (previous.speaker != next.speaker)
            (previous.speaker == Speaker::Girl ? guideBar1 : guideBar2)->setVisible(false);
        dropPicturesOf(*this, currentLevel, i);
        showLine(*this, next);
        showPicturesOf(*this, currentLevel, i + 1);
        return true;
    }
    // Reached once the step keys are all set, so this tap closes the last line. A one-line
    // dialogue such as level 8's comes here on its first tap.
    setGuideKey(story->doneKey, true);
    guideMask->setVisible(false);
    guideBar1->setVisible(false);
    guideBar2->setVisible(false);
    dropPicturesOf(*this, currentLevel, story->lineCount - 1);
    setMenuEnabled(true);
    enemyResumeAllActions();
    startUpdateTimerAfter(kResumeDelaySeconds);
    // The survive spawner starts only now, so no zombies are added by it while the dialogue is
    // being read.
    if (missionType == int(MissionType::Survive))
        schedule(&GameScene::surviveCreateHideEnemyTimer, float(kSurviveSpawnSeconds));
    return true;
}

bool GameScene::guideTakesTouches(const std::vector<engine::Touch*>&)
{
    return guideProcess2();
}

// The weapon pad has slid up for the lesson: the finger moves on to its first slot.
void GameScene::guideAfterWeaponPad()
{
    // The pad also slides up in ordinary play; without this test the finger and the text would
    // come back then.
    if (!lessonOpen_ || !guideKey(kLessonPendingKey))
        return;
    const float s = fScaleN;
    const float x = winSize.width / 2 - 18 * s;
    showGuideText(gGuideInfo[kLessonSlotLine]);
    dropPicture(guideImages[kButtonCopySlot]);
    guideFinger->setPosition(x, 130 * s);
    showCircleEffect({ x, 120 * s });
    setTouchEnabled(false);
    // The change button goes off again, which leaves the first pad slot as the way on.
    weaponChangeItem->setEnabled(false);
    if (weaponSlotItems[0])
        weaponSlotItems[0]->setEnabled(true);
    // A second call during the lesson finds the slot filled and adds no second copy.
    if (!guideImages[kPadSlotCopySlot]) {
        auto slot = CommonUtiles::newSprite("button/btn_weaponpad.png", x, 120 * s, this, kZGuideBars);
        auto gun = engine::Sprite::create("weapon/weapon_rifle_1.png");
        gun->setScale(0.6f);
        gun->setPosition(52, 45);
        slot->addChild(gun);
        guideImages[kPadSlotCopySlot] = slot.get();
    }
}

// A gun was chosen on the pad: the lesson is over and the level starts at once.
void GameScene::guideAfterWeaponSlot()
{
    if (!lessonOpen_ || !guideKey(kLessonPendingKey))
        return;
    // Both marks must go: the flag ends the lesson in this scene, and the stored key keeps it from
    // opening at the next start.
    lessonOpen_ = false;
    setGuideKey(kLessonPendingKey, false);
    guideMask->setVisible(false);
    // Only the girl's bar needs hiding, as the lesson puts its texts up through showGuideText
    // alone.
    guideBar1->setVisible(false);
    guideFinger->setVisible(false);
    guideCircle->setVisible(false);
    dropPicture(guideImages[kPadSlotCopySlot]);
    setMenuEnabled(true);
    enemyResumeAllActions();
    startUpdateTimer();
}

void GameScene::showGuideText(const std::string& text)
{
    guideBar1->setVisible(true);
    // The bar jumps 30 points to the left and returns within 0.2 seconds, ending where it began;
    // the hero's bar does the same to the right.
    auto shake = engine::MoveBy::create(kShakeSeconds, { -kShake, 0 });
    guideBar1->runAction(engine::Sequence::create(shake, shake->reverse()));
    guideText1->setString(text);
}

void GameScene::showGuideText2(const std::string& text)
{
    guideBar2->setVisible(true);
    auto shake = engine::MoveBy::create(kShakeSeconds, { kShake, 0 });
    guideBar2->runAction(engine::Sequence::create(shake, shake->reverse()));
    guideText2->setString(text);
}

void GameScene::showCircleEffect(engine::Vec2 p)
{
    guideCircle->setPosition(p);
    guideCircle->setVisible(true);
}

// Sets the circle back to full opacity and its base size but leaves its place and visibility as
// they are.
void GameScene::showCircleEffectEnd()
{
    guideCircle->setOpacity(255);
    guideCircle->setScale(fScaleN * fScaleRetina);
}
