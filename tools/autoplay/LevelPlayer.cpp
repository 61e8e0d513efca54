#include "tools/autoplay/LevelPlayer.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GamePauseScene.h"
#include "battle/overlays/GameSaveMeScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/GameGlobals.h"
#include "foundation/LoadingScene.h"
#include "level/GameScene.h"
#include "tools/autoplay/SceneReading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Kind = engine::ScriptEvent::Kind;

constexpr int kTapFinger = 0;
constexpr uint64_t kTapSpacing = 20; // frames between two taps on a dialogue or an overlay
constexpr float kFireReach = 520; // a zombie this close in front, at about the hero's height, is shot at
constexpr float kHeightReach = 160;
constexpr float kKnifeReach = 70;
constexpr float kGrenadeReach = 320;
constexpr int kGrenadeGroup = 3;
constexpr float kTurnReach = 260; // a zombie this close behind, nearer than any in front, is faced
constexpr int kLowHp = 35;
constexpr float kGoalSlack = 12; // close enough to a goal on the map
constexpr float kStepUp = 20; // a rise the hero walks up; anything higher is a wall
constexpr float kLookAhead = 56; // how far ahead of his leading edge a wall is jumped at
constexpr float kEdgeAhead = 14; // how far ahead of his leading edge the ground may end before he jumps

engine::ScriptEvent event(Kind kind)
{
    engine::ScriptEvent e;
    e.kind = kind;
    return e;
}

engine::ScriptEvent named(Kind kind, const std::string& name)
{
    engine::ScriptEvent e = event(kind);
    e.key = name;
    return e;
}

bool alive(const Enemy* zombie)
{
    return zombie && zombie->state != kEnemyDead && zombie->getParent();
}

// Road i in gameLayer points.
engine::Rect roadOnLayer(const BattleScene& fight, int i)
{
    const engine::Rect& r = fight.roads[i];
    return { fight.TruePosX(r.minX()), fight.TruePosY(r.minY()), r.size.width, r.size.height };
}

// The top of road i at x (gameLayer points), or nothing when the road does not span x.
bool roadTopAt(const BattleScene& fight, int i, float x, float& top)
{
    const engine::Rect r = roadOnLayer(fight, i);
    if (x < r.minX() || x > r.maxX())
        return false;
    top = float(BattleRules::slopeLineY(r, fight.roadTypes[i], x));
    return true;
}

// The highest ground at x the hero's feet could stand on from `feet` (roads at most a step above them), and whether
// there is any.
bool groundAt(const BattleScene& fight, float x, float feet, float& ground)
{
    bool found = false;
    for (int i = 0; i < fight.roadCount; ++i) {
        float top = 0;
        if (!roadTopAt(fight, i, x, top) || top > feet + kStepUp)
            continue;
        if (!found || top > ground)
            ground = top;
        found = true;
    }
    return found;
}

// The top of the highest wall at x in the hero's way from `feet`: a road or a solid box rising more than a step
// above his feet and not wholly above his head. Nothing when the way is clear.
bool wallAt(const BattleScene& fight, float x, float feet, float& wallTop)
{
    bool found = false;
    auto consider = [&](float top, float bottom) {
        if (top <= feet + kStepUp || bottom >= feet + playerHeight)
            return;
        if (!found || top > wallTop)
            wallTop = top;
        found = true;
    };
    for (int i = 0; i < fight.roadCount; ++i) {
        float top = 0;
        if (roadTopAt(fight, i, x, top))
            consider(top, roadOnLayer(fight, i).minY());
    }
    for (const auto& box : fight.obstacles) {
        // Tall boxes and platforms stop the hero; breakable boxes are shot through.
        const int tag = box ? box->getTag() : 0;
        if ((tag != BattleScene::kTagHighBox && tag != BattleScene::kTagPlatform) || !box->getParent())
            continue;
        const engine::Rect r = fight.boxHitRect(box.get());
        if (x >= r.minX() && x <= r.maxX())
            consider(r.maxY(), r.minY());
    }
    return found;
}

const char* endName(PlayReport::End end)
{
    switch (end) {
    case PlayReport::End::Won:
        return "won";
    case PlayReport::End::HandedOver:
        return "won (to the boss hand-over)";
    case PlayReport::End::Lost:
        return "lost";
    case PlayReport::End::Stuck:
        return "lost (stuck)";
    case PlayReport::End::OutOfTime:
        return "lost (out of time)";
    case PlayReport::End::Playing:
        break;
    }
    return "not finished";
}

} // namespace

std::string PlayReport::line() const
{
    char text[512];
    std::snprintf(text, sizeof text, "level %d: %s in %llu frames, %d kills, HP %d left, %d revives", level,
        endName(end), static_cast<unsigned long long>(frames), kills, hpLeft, revives);
    std::string out = text;
    if (!won()) {
        std::snprintf(text, sizeof text, "; in section %d at map x %d", section, mapX);
        out += text;
        if (!why.empty())
            out += ": " + why;
    }
    return out;
}

LevelPlayer::LevelPlayer(const Options& options)
    : options_(options)
{
    report_.level = options.level;
}

void LevelPlayer::finish(PlayReport::End end, const std::string& why)
{
    if (report_.end != PlayReport::End::Playing)
        return;
    report_.end = end;
    report_.why = why;
    report_.frames = frame_ - 1;
}

void LevelPlayer::noteLevel(const GameScene& level)
{
    report_.kills = level.killCount;
    report_.hpLeft = level.playerHP;
    report_.section = level.sectionIndex + 1;
    if (level.player && level.levelMap)
        report_.mapX = int(level.MapPosX(level.player->getPositionX()));
}

void LevelPlayer::traceLine(const GameScene& level) const
{
    std::string hands;
    for (const std::string& control : held_)
        hands += " " + control;
    const Sight sight = look(level);
    std::printf("frame %llu: section %d map (%d,%d) state %d HP %d kills %d target %d zombies %zu ahead %.0f behind "
                "%.0f holding%s\n",
        static_cast<unsigned long long>(frame_), level.sectionIndex + 1, report_.mapX,
        int(level.MapPosY(level.player->getPositionY())), level.player->state, level.playerHP, level.killCount,
        level.targetCount, level.enemies.size(), double(sight.nearestAhead), double(sight.nearestBehind),
        hands.c_str());
}

// --- the hands

void LevelPlayer::hold(const std::string& control, Events& out)
{
    if (held_.insert(control).second)
        out.push_back(named(Kind::Press, control));
}

void LevelPlayer::letGo(const std::string& control, Events& out)
{
    if (held_.erase(control))
        out.push_back(named(Kind::Release, control));
}

void LevelPlayer::letGoAll(Events& out)
{
    for (const std::string& control : std::set<std::string>(held_))
        letGo(control, out);
}

void LevelPlayer::tapControl(const std::string& control, Events& out)
{
    out.push_back(named(Kind::Key, control));
}

void LevelPlayer::tapAt(float x, float y, Events& out)
{
    if (pendingUp_ != 0)
        return;
    engine::ScriptEvent down = event(Kind::Down);
    down.touchId = kTapFinger;
    down.point = { x, y };
    out.push_back(down);
    tapX_ = x;
    tapY_ = y;
    pendingUp_ = frame_ + 1;
    nextTap_ = frame_ + kTapSpacing;
}

bool LevelPlayer::tapItem(const engine::MenuItem* item, Events& out)
{
    if (!item)
        return false;
    for (const SceneReading::Pressable& p : SceneReading::pressableItems()) {
        if (p.item == item) {
            tapAt(p.box.midX(), p.box.midY(), out);
            return true;
        }
    }
    return false;
}

bool LevelPlayer::tapButtonOf(const engine::Node* overlay, int tag, Events& out)
{
    for (const SceneReading::Pressable& p : SceneReading::pressableItems()) {
        if (p.item->getTag() == tag && SceneReading::isUnder(p.item, overlay)) {
            tapAt(p.box.midX(), p.box.midY(), out);
            return true;
        }
    }
    return false;
}

// --- a frame

bool LevelPlayer::play(uint64_t frame, Events& out)
{
    frame_ = frame;
    if (report_.end != PlayReport::End::Playing)
        return false;
    if (frame > options_.frameLimit) {
        finish(PlayReport::End::OutOfTime, "the level took longer than the player's limit");
        return false;
    }
    if (pendingUp_ == frame) {
        engine::ScriptEvent up = event(Kind::Up);
        up.touchId = kTapFinger;
        up.point = { tapX_, tapY_ };
        out.push_back(up);
        pendingUp_ = 0;
    }
    engine::Node* screen = SceneReading::screenLayer();
    if (!screen || engine::Director::shared().isInTransition())
        return true;
    if (auto* level = dynamic_cast<GameScene*>(screen)) {
        sawLevel_ = true;
        noteLevel(*level);
        if (options_.trace && frame % 60 == 0)
            traceLine(*level);
        if (!answerOverlays(*level, out))
            playLevel(*level, out);
    } else if (sawLevel_ && dynamic_cast<BattleOwner*>(screen)) {
        // The level handed over to its boss fight: fought to its success screen where the fight is built, the end
        // of the level where it is not yet.
        auto* boss = dynamic_cast<BattleScene*>(screen);
        if (!boss) {
            finish(PlayReport::End::HandedOver);
            return false;
        }
        if (!answerOverlays(*boss, out))
            fight(*boss, out);
    }
    return report_.end == PlayReport::End::Playing;
}

// The success and fail screens end the run; the revive offer is taken while revives are left; a purchase dialog or
// a pause (which the player never asks for) is closed. True while an overlay has the screen.
bool LevelPlayer::answerOverlays(BattleScene& fight, Events& out)
{
    if (SceneReading::find<GameSuccessScene>(&fight)) {
        finish(PlayReport::End::Won);
        return true;
    }
    if (SceneReading::find<GameFailScene>(&fight)) {
        finish(PlayReport::End::Lost, "the fail screen came up");
        return true;
    }
    if (auto* offer = SceneReading::find<GameSaveMeScene>(&fight)) {
        letGoAll(out);
        if (frame_ >= nextTap_) {
            if (report_.revives < options_.revives && tapButtonOf(offer, GameSaveMeScene::kReviveTag, out))
                ++report_.revives;
            else
                tapButtonOf(offer, GameSaveMeScene::kCloseTag, out);
        }
        return true;
    }
    if (auto* pause = SceneReading::find<GamePauseScene>(&fight)) {
        letGoAll(out);
        if (frame_ >= nextTap_)
            tapButtonOf(pause, GamePauseScene::kContinueTag, out);
        return true;
    }
    static const std::pair<int, int> kDialogs[] = {
        { BattleScene::kTagMedicineDialog, BattleScene::kTagCancelMedicine },
        { BattleScene::kTagGrenadeDialog, BattleScene::kTagCancelGrenade },
        { BattleScene::kTagMissileDialog, BattleScene::kTagCancelMissile },
        { BattleScene::kTagBulletDialog, BattleScene::kTagCancelBullet },
    };
    for (const auto& [dialogTag, cancelTag] : kDialogs) {
        if (engine::Node* dialog = fight.getChildByTag(dialogTag)) {
            letGoAll(out);
            if (frame_ >= nextTap_)
                tapButtonOf(dialog, cancelTag, out);
            return true;
        }
    }
    return false;
}

LevelPlayer::Sight LevelPlayer::look(const BattleScene& fight) const
{
    Sight sight;
    const engine::Vec2 hero = fight.player->getPosition();
    const bool right = playerMovingDirection;
    for (const auto& zombie : fight.enemies) {
        if (!alive(zombie.get()))
            continue;
        const engine::Vec2 at = fight.TruePos(zombie->getPosition());
        if (std::fabs(at.y - hero.y) > kHeightReach)
            continue;
        const float dx = at.x - hero.x;
        const bool ahead = right ? dx >= 0 : dx <= 0;
        const float d = std::fabs(dx);
        if (ahead) {
            sight.nearestAhead = std::min(sight.nearestAhead, d);
            if (d < kGrenadeReach)
                ++sight.groupAhead;
        } else {
            sight.nearestBehind = std::min(sight.nearestBehind, d);
        }
    }
    return sight;
}

bool LevelPlayer::goalOf(const GameScene& level, float& goalX) const
{
    switch (MissionType(level.missionType)) {
    case MissionType::Survive:
        return false; // stand and hold the ground
    case MissionType::FindChests:
        if (level.treasureChest && level.treasureChest->getParent()) {
            goalX = level.treasureChest->getPositionX();
            return true;
        }
        break;
    case MissionType::KillWanted:
        for (const auto& zombie : level.enemies) {
            if (alive(zombie.get()) && zombie->specialMark == kMarkWanted) {
                goalX = zombie->getPositionX();
                return true;
            }
        }
        break;
    default:
        break;
    }
    if (level.endReached)
        return false; // the screen is locked at the end stop: the closing waves come to him
    goalX = float(level.mapWidth); // on to the GO sign or the end stop
    return true;
}

void LevelPlayer::playLevel(GameScene& level, Events& out)
{
    // The story is told one line per tap; the level-1 lesson waits on the one button it leaves on.
    if (level.guideMask && level.guideMask->isVisible()) {
        letGoAll(out);
        if (frame_ >= nextTap_) {
            std::vector<SceneReading::Pressable> items = SceneReading::pressableItems();
            if (!items.empty())
                tapAt(items.front().box.midX(), items.front().box.midY(), out);
            else
                tapAt(winSize.width / 2, winSize.height * 0.6f, out);
        }
        return;
    }
    // A curtain, the start's short wait, a won or lost level: the controls are let go (a screen that turns its
    // touch off forgets the fingers on it) and taken again when the driver runs.
    if (!level.isUpdateTimerRunning() || level.levelEnded) {
        letGoAll(out);
        return;
    }

    float goalX = 0;
    const bool walking = goalOf(level, goalX);
    const float heroX = level.MapPosX(level.player->getPositionX());
    int direction = 0;
    if (walking && std::fabs(goalX - heroX) > kGoalSlack)
        direction = goalX > heroX ? 1 : -1;

    // Progress: a new section, a target met, or a step nearer the goal.
    const float score = float(level.sectionIndex) * 1e6f
        + float(BalanceTables::levelTargetValue(level.currentLevel) - level.targetCount) * 1e4f
        + float(level.killCount) * 10 + (walking ? -std::fabs(goalX - heroX) : 0);
    if (level.sectionIndex != progressSection_ || score > bestProgress_ + 1) {
        progressSection_ = level.sectionIndex;
        bestProgress_ = score;
        lastProgress_ = frame_;
    }
    if (level.missionType != int(MissionType::Survive) && frame_ - lastProgress_ > options_.stuckFrames) {
        finish(PlayReport::End::Stuck, "no progress for " + std::to_string(options_.stuckFrames / 60) + " s");
        return;
    }

    fight(level, out);
    const Sight sight = look(level);
    // A zombie close behind, nearer than any in front, is dealt with first.
    if (sight.nearestBehind < kTurnReach && sight.nearestBehind < sight.nearestAhead)
        direction = playerMovingDirection ? -1 : 1;
    else if (sight.nearestAhead < kKnifeReach)
        direction = 0; // stand and fight it
    steer(level, direction, out);
}

// The hands on the fight itself: fire, knife, grenade and HP box, whatever the screen.
void LevelPlayer::fight(BattleScene& fight, Events& out)
{
    if (!fight.player)
        return;
    const Sight sight = look(fight);
    if (held_.count("fire") && !fight.isShooting)
        letGo("fire", out); // (as for the pad: down again in the next frame)
    else if (sight.nearestAhead < kFireReach && fight.player->state != kPlayerMissile)
        hold("fire", out);
    else
        letGo("fire", out);
    if (sight.nearestAhead < kKnifeReach && frame_ >= nextKnife_ && !fight.knifeBusy) {
        tapControl("knife", out);
        nextKnife_ = frame_ + 30;
    }
    if (sight.groupAhead >= kGrenadeGroup && fight.grenadeCount > 0 && frame_ >= nextGrenade_) {
        tapControl("grenade", out);
        nextGrenade_ = frame_ + 120;
    }
    if (fight.playerHP < kLowHp && fight.medicineCount > 0 && frame_ >= nextHp_) {
        tapControl("hp", out);
        nextHp_ = frame_ + 90;
    }
}

void LevelPlayer::steer(BattleScene& fight, int direction, Events& out)
{
    // A finger that went down while the hero was busy (a knife, a grenade, a missile) does not hold the pad: it is
    // lifted now and put down again in the next frame.
    if (!fight.isMoving && (held_.count("left") || held_.count("right"))) {
        letGo("left", out);
        letGo("right", out);
        return;
    }
    if (direction > 0) {
        letGo("left", out);
        hold("right", out);
    } else if (direction < 0) {
        letGo("right", out);
        hold("left", out);
    } else {
        letGo("left", out);
        letGo("right", out);
    }
    if (direction != 0)
        jumpIfBlocked(fight, direction, out);
}

// Walls (a road or tall box more than a step up) and pits (no ground at all) in the way are jumped; a wall still
// above the feet at the top of the first jump takes the second.
void LevelPlayer::jumpIfBlocked(BattleScene& fight, int direction, Events& out)
{
    if (frame_ < nextJump_)
        return;
    const Player& hero = *fight.player;
    const float x = hero.getPositionX();
    const float feet = hero.getPositionY();
    const float lead = x + float(direction) * playerWidth / 2;
    const bool onGround = hero.state == kPlayerNormal || hero.state == kPlayerRunning;
    bool wall = false;
    float wallTop = 0;
    for (float d = 1; d <= kLookAhead && !wall; d += 5)
        wall = wallAt(fight, lead + float(direction) * d, feet, wallTop);
    if (onGround) {
        float ground = 0;
        const bool pit = !groundAt(fight, lead + float(direction) * kEdgeAhead, feet, ground);
        if (wall || pit) {
            tapControl("jump", out);
            nextJump_ = frame_ + 4;
        }
        return;
    }
    // In the air: the second jump at the top of the first, while the wall still stands over the feet or no ground
    // is under the way on.
    if (hero.state == kPlayerJump && !fight.doubleJumpUsed && fight.airTime >= gJumpCenterTime - 0.05f) {
        float ground = 0;
        const bool noGround = !groundAt(fight, lead + float(direction) * 40, feet, ground);
        if ((wall && wallTop > feet) || noGround) {
            tapControl("jump", out);
            nextJump_ = frame_ + 4;
        }
    }
}
