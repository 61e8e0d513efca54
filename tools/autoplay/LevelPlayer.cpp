#include "tools/autoplay/LevelPlayer.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GamePauseScene.h"
#include "battle/overlays/GameSaveMeScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "boss/BossBattleScene.h"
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
#include "level/GuideScene.h"
#include "shell/FirstScene.h"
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
constexpr float kKnifeReach = 100;
constexpr float kHoldSlack = 200; // how far from the ground he holds he may be pushed before walking back
constexpr float kGrenadeReach = 320;
constexpr int kGrenadeGroup = 3;
constexpr float kTooClose = 100; // nearer than this a zombie is under the muzzle and the aim: back off
constexpr float kSafeDistance = 220; // backing off ends this far from it
constexpr float kRetreatRoom = 160; // and needs this much room behind
constexpr uint64_t kRetreatFrames = 40;
constexpr float kEngageDistance = 300; // a zombie in front this near is shot standing
constexpr float kMapEndMargin = 60;
constexpr uint64_t kMissPatience = 90; // frames of fire at a zombie whose hit points do not move
constexpr uint64_t kApproachFrames = 45;
constexpr uint64_t kPassFrames = 90; // running past what has him cornered
constexpr int kLowHp = 35;
constexpr uint64_t kItemPatience = 30; // frames an HP box or a grenade waits for the hero to stand free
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
    if (level == 0)
        std::snprintf(text, sizeof text, "tutorial: %s in %llu frames, HP %d left", endName(end),
            static_cast<unsigned long long>(frames), hpLeft);
    else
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
    std::printf(
        "frame %llu: section %d map (%d,%d) state %d HP %d armour %d HP boxes %d grenades %d kills %d target %d "
        "zombies %zu nearest %.0f holding%s\n",
        static_cast<unsigned long long>(frame_), level.sectionIndex + 1, report_.mapX,
        int(level.MapPosY(level.player->getPositionY())), level.player->state, level.playerHP, level.armour,
        level.medicineCount, level.grenadeCount, level.killCount, level.targetCount, level.enemies.size(),
        double(sight.threatDx), hands.c_str());
    for (const auto& zombie : level.enemies) {
        if (!alive(zombie.get()))
            continue;
        const engine::Vec2 at = level.TruePos(zombie->getPosition());
        if (std::fabs(at.x - level.player->getPositionX()) < 600)
            std::printf("    zombie type %d state %d HP %d at map (%.0f,%.0f), %.0f,%.0f from him\n", zombie->enemyType,
                zombie->state, zombie->hpValue, double(zombie->getPositionX()), double(zombie->getPositionY()),
                double(at.x - level.player->getPositionX()), double(at.y - level.player->getPositionY()));
    }
}

void LevelPlayer::noteBoss(const BossBattleScene& fight)
{
    report_.hpLeft = fight.playerHP;
    if (!fight.player)
        return;
    report_.mapX = int(fight.MapPosX(fight.player->getPositionX()));
    if (options_.trace && frame_ % 60 == 0) {
        std::string hands;
        for (const std::string& control : held_)
            hands += " " + control;
        const Sight sight = look(fight);
        std::printf(
            "frame %llu: boss fight, hero at x %d state %d HP %d armour %d, boss HP %d state %d at %.0f holding%s\n",
            static_cast<unsigned long long>(frame_), int(fight.player->getPositionX()), fight.player->state,
            fight.playerHP, fight.armour, fight.boss ? fight.boss->hpValue : 0, fight.boss ? fight.boss->state : 0,
            double(sight.threatDx), hands.c_str());
    }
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
    } else if (auto* guide = dynamic_cast<GuideScene*>(screen)) {
        sawGuide_ = true;
        report_.hpLeft = guide->playerHP;
        report_.section = guide->sectionIndex + 1;
        if (guide->player && guide->levelMap)
            report_.mapX = int(guide->MapPosX(guide->player->getPositionX()));
        playGuide(*guide, out);
    } else if (sawGuide_ && dynamic_cast<FirstScene*>(screen)) {
        finish(PlayReport::End::Won);
    } else if (sawLevel_ && dynamic_cast<BattleOwner*>(screen)) {
        // The level handed over to its boss fight: fought to its success screen where the fight is built, the end
        // of the level where it is not yet.
        auto* boss = dynamic_cast<BossBattleScene*>(screen);
        if (!boss) {
            finish(PlayReport::End::HandedOver);
            return false;
        }
        noteBoss(*boss);
        if (!answerOverlays(*boss, out))
            playBoss(*boss, out);
    }
    return report_.end == PlayReport::End::Playing;
}

// The success and fail screens end the run; the revive offer is taken while revives are left; a purchase dialog or
// a pause (which the player never asks for) is closed. True while an overlay has the screen.
bool LevelPlayer::answerOverlays(BattleScene& fight, Events& out)
{
    if (SceneReading::childOf<GameSuccessScene>(&fight)) {
        finish(PlayReport::End::Won);
        return true;
    }
    if (SceneReading::childOf<GameFailScene>(&fight)) {
        finish(PlayReport::End::Lost,
            dynamic_cast<GameScene*>(&fight) ? "the fail screen came up" : "the fail screen came up in the boss fight");
        return true;
    }
    if (auto* offer = SceneReading::childOf<GameSaveMeScene>(&fight)) {
        letGoAll(out);
        if (frame_ >= nextTap_) {
            if (report_.revives < options_.revives && tapButtonOf(offer, GameSaveMeScene::kReviveTag, out))
                ++report_.revives;
            else
                tapButtonOf(offer, GameSaveMeScene::kCloseTag, out);
        }
        return true;
    }
    if (auto* pause = SceneReading::childOf<GamePauseScene>(&fight)) {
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
        if (!sight.threat || d < std::fabs(sight.threatDx)) {
            sight.threat = true;
            sight.threatDx = dx;
            sight.threatId = zombie.get();
            sight.threatHp = zombie->hpValue;
        }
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

// In a boss fight the boss is the one to keep in front; a grenade is always worth it.
LevelPlayer::Sight LevelPlayer::look(const BossBattleScene& fight) const
{
    Sight sight = look(static_cast<const BattleScene&>(fight));
    if (!fight.bossAlive())
        return sight;
    const engine::Rect box = fight.bossHitBox();
    const float dx = box.midX() - fight.player->getPositionX();
    const float d = std::max(std::fabs(dx) - box.size.width / 2, 0.0f);
    if (!sight.threat || d < std::fabs(sight.threatDx)) {
        sight.threat = true;
        sight.threatDx = dx > 0 ? std::max(d, 1.0f) : -std::max(d, 1.0f);
        sight.threatId = fight.boss;
        sight.threatHp = fight.boss->hpValue;
    }
    if ((dx >= 0) == playerMovingDirection) {
        sight.nearestAhead = std::min(sight.nearestAhead, d);
        sight.groupAhead = std::max(sight.groupAhead, kGrenadeGroup);
    } else {
        sight.nearestBehind = std::min(sight.nearestBehind, d);
    }
    return sight;
}

// Keeps the nearest zombie where the gun reaches it: one too close to be shot (the muzzle is past it and the aim
// only takes zombies further off) is backed away from, then faced; one within reach is shot standing; with none
// near he walks to his goal, shooting on the way at whatever is in front.
int LevelPlayer::tactics(const BattleScene& fight, const Sight& sight, int toGoal)
{
    const float d = std::fabs(sight.threatDx);
    if (frame_ < retreatUntil_) {
        if (sight.threat && d < kSafeDistance)
            return retreatDirection_;
        retreatUntil_ = 0;
    }
    if (!sight.threat)
        return toGoal;
    const int side = sight.threatDx > 0 ? 1 : -1;
    const int facing = playerMovingDirection ? 1 : -1;
    // Shots that do not tell (the zombie lower down a slope, under the line of fire) call for another place to
    // shoot from: he walks at it for a while, still shooting.
    if (sight.threatId != watched_ || sight.threatHp != watchedHp_ || !fight.isShooting) {
        watched_ = sight.threatId;
        watchedHp_ = sight.threatHp;
        watchedSince_ = frame_;
    } else if (frame_ - watchedSince_ > kMissPatience && d >= kTooClose) {
        approachUntil_ = frame_ + kApproachFrames;
        watchedSince_ = frame_;
    }
    if (frame_ < approachUntil_ && d >= kTooClose)
        return side;
    if (frame_ < passUntil_) {
        if (side == passing_ || d < kSafeDistance)
            return passing_;
        passUntil_ = 0;
    }
    if (d < kTooClose) {
        // Back off only where there is room: not off the map's ends, nor out of a view that is locked (at a level's
        // end stop, in a boss arena).
        const float heroX = fight.player->getPositionX();
        const float toOnView = heroX - float(side) * kRetreatRoom;
        const bool roomOnView = toOnView > kMapEndMargin && toOnView < BattleScene::visibleWidth() - kMapEndMargin;
        bool room = roomOnView;
        if (const auto* level = dynamic_cast<const GameScene*>(&fight)) {
            const float to = level->MapPosX(toOnView);
            room = to > kMapEndMargin && to < float(level->mapWidth) - kMapEndMargin
                && (!level->endReached || roomOnView);
        }
        if (room) {
            retreatDirection_ = -side;
            retreatUntil_ = frame_ + kRetreatFrames;
            return retreatDirection_;
        }
        // Nowhere to go: past it, to the room on its far side.
        passing_ = side;
        passUntil_ = frame_ + kPassFrames;
        return side;
    }
    if (d < kFireReach) {
        if (side != facing)
            return side; // a step toward it turns him
        // Walk on toward the goal while it is still well ahead; else hold the ground and shoot.
        return side == toGoal && d > kEngageDistance ? toGoal : 0;
    }
    return toGoal;
}

bool LevelPlayer::goalOf(const GameScene& level, float& goalX) const
{
    switch (MissionType(level.missionType)) {
    case MissionType::Survive:
        // The zombies come from both sides: he holds the middle of the first screen, with room to back off either
        // way, and is only called back there once pushed well away from it.
        goalX = BattleScene::visibleWidth() / 2;
        return std::fabs(goalX - level.MapPosX(level.player->getPositionX())) > kHoldSlack;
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
    if (stalled(level.sectionIndex, score) && level.missionType != int(MissionType::Survive)) {
        finish(PlayReport::End::Stuck, "no progress for " + std::to_string(options_.stuckFrames / 60) + " s");
        return;
    }

    const Sight sight = look(static_cast<const BattleScene&>(level));
    direction = tactics(level, sight, direction);
    if (fight(level, sight, out))
        direction = 0;
    steer(level, direction, out, true);
}

bool LevelPlayer::stalled(int section, float score)
{
    if (section != progressSection_ || score > bestProgress_ + 1) {
        progressSection_ = section;
        bestProgress_ = score;
        lastProgress_ = frame_;
    }
    return frame_ - lastProgress_ > options_.stuckFrames;
}

void LevelPlayer::playGuide(GuideScene& guide, Events& out)
{
    // The end bonus: its collect button once the card has popped in.
    if (const engine::Node* bonus = guide.getChildByTag(GuideScene::kBonusLayerTag)) {
        letGoAll(out);
        if (frame_ >= nextTap_ && bonus->numberOfRunningActions() == 0)
            tapItem(guide.bonusCollectItem, out);
        return;
    }
    // A prompt that any touch answers: the hands come off first, so that the tap is the only touch.
    for (int step : { 0, 1, 2, 4, 11, 12, 13, 14 }) {
        if (guide.GuideStep[step]) {
            letGoAll(out);
            if (frame_ >= nextTap_)
                tapAt(winSize.width / 2, winSize.height * 0.6f, out);
            return;
        }
    }
    // A prompt that points at a control: that control answers it (the ninth points at the HP box or the grenade).
    if (guide.GuideStep[3]) {
        hold("right", out); // its first touch starts the run
        return;
    }
    if (guide.GuideStep[5]) {
        // A finger already down on the button (put there while it was hidden) is lifted: a new touch answers.
        if (held_.count("fire"))
            letGo("fire", out);
        else
            hold("fire", out);
        return;
    }
    std::string button;
    if (guide.GuideStep[6] || guide.GuideStep[7])
        button = "jump";
    else if (guide.GuideStep[8])
        button = "knife";
    else if (guide.GuideStep[9])
        button = guide.guideGrenadeMark ? "grenade" : "hp";
    if (!button.empty()) {
        if (frame_ >= nextTap_) {
            tapControl(button, out);
            nextTap_ = frame_ + kTapSpacing;
        }
        return;
    }
    // The section change's curtain.
    if (!guide.isUpdateTimerRunning()) {
        letGoAll(out);
        return;
    }
    // On to the right end of each section, fighting what comes as in a level.
    const float heroX = guide.MapPosX(guide.player->getPositionX());
    if (stalled(guide.sectionIndex, heroX)) {
        finish(PlayReport::End::Stuck, "no progress for " + std::to_string(options_.stuckFrames / 60) + " s");
        return;
    }
    const Sight sight = look(static_cast<const BattleScene&>(guide));
    int direction = tactics(guide, sight, 1);
    if (fight(guide, sight, out))
        direction = 0;
    steer(guide, direction, out, true);
}

void LevelPlayer::playBoss(BossBattleScene& fight, Events& out)
{
    // The warning intro, a won or lost fight: hands off until the driver runs.
    if (!fight.isUpdateTimerRunning() || fight.levelEnded) {
        letGoAll(out);
        return;
    }
    const Sight sight = look(fight);
    int direction = tactics(fight, sight, 0);
    if (this->fight(fight, sight, out))
        direction = 0;
    steer(fight, direction, out, false);
}

// The hands on the fight itself: fire, knife, grenade and HP box, whatever the screen.
bool LevelPlayer::fight(BattleScene& fight, const Sight& sight, Events& out)
{
    const int pose = fight.player->state;
    // An HP box or a grenade is taken with both hands free (no finger on the pad or the fire button) and the hero
    // standing: first the fingers come off, then the button.
    if (!pendingItem_.empty()) {
        letGo("fire", out);
        if (frame_ > pendingSince_ + kItemPatience) {
            pendingItem_.clear(); // the moment passed (a fall, a hit that knocked him about)
        } else if (!fight.isShooting && !fight.isMoving && pose == kPlayerNormal) {
            tapControl(pendingItem_, out);
            (pendingItem_ == "hp" ? nextHp_ : nextGrenade_) = frame_ + (pendingItem_ == "hp" ? 30 : 120);
            pendingItem_.clear();
        }
        return true;
    }
    if (pose == kPlayerNormal || pose == kPlayerRunning) {
        if (fight.playerHP < kLowHp && fight.medicineCount > 0 && frame_ >= nextHp_) {
            pendingItem_ = "hp";
            pendingSince_ = frame_;
            letGo("fire", out);
            return true;
        }
        if (sight.groupAhead >= kGrenadeGroup && fight.grenadeCount > 0 && frame_ >= nextGrenade_) {
            pendingItem_ = "grenade";
            pendingSince_ = frame_;
            letGo("fire", out);
            return true;
        }
    }
    if (held_.count("fire") && !fight.isShooting)
        letGo("fire", out); // (as for the pad: down again in the next frame)
    else if (sight.nearestAhead < kFireReach && pose != kPlayerMissile)
        hold("fire", out);
    else
        letGo("fire", out);
    // The knife stops the gun while it swings: it is for a zombie at arm's length he cannot back away from.
    if ((pose == kPlayerNormal || pose == kPlayerRunning) && sight.nearestAhead < kKnifeReach && frame_ >= retreatUntil_
        && frame_ >= nextKnife_ && !fight.knifeBusy) {
        tapControl("knife", out);
        nextKnife_ = frame_ + 30;
    }
    return false;
}

void LevelPlayer::steer(BattleScene& fight, int direction, Events& out, bool overTerrain)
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
    if (direction != 0 && overTerrain)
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
