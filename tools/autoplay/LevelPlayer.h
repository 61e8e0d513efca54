#pragma once

#include "tools/autoplay/Agent.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class BattleScene;
class BossBattleScene;
class GameScene;
class GuideScene;

namespace engine {
class MenuItem;
class Node;
} // namespace engine

// How a level went for the automatic player.
struct PlayReport {
    enum class End { Playing, Won, HandedOver, Lost, Stuck, OutOfTime };

    int level = 0; // 0: the tutorial
    End end = End::Playing;
    uint64_t frames = 0; // from the first frame of the run to the end
    int kills = 0;
    int hpLeft = 0;
    int revives = 0;
    // Where the hero was when he gave up, or last stood: the section (from 1) and his x in that section's map.
    int section = 0;
    int mapX = 0;
    std::string why; // for a level not won

    bool won() const { return end == End::Won || end == End::HandedOver; }
    // "level 7: won in 5432 frames, 38 kills, HP 64 left, 0 revives" ("tutorial: won in 2690 frames, HP 100 left")
    // and, for a level not won, where and why.
    std::string line() const;
};

// The automatic player of a level: a player's two hands on the HUD, through the controls' own points (the script
// events press, release and key) and taps on the overlays' buttons. It reads the level to decide (the hero, the
// roads, boxes and zombies, the mission's state) and never writes it. It holds the move pad toward the mission's
// goal, jumps at walls, tall boxes and pits, fires at zombies in front and turns to those behind, knifes the
// ones at arm's length, throws grenades at groups, takes an HP box when low, taps through the story, revives
// while it may, and ends the run at the success screen, at the boss hand-over (or the boss fight's success screen,
// once the boss fights can be won), at the fail screen, when it is stuck or when time runs out. In the tutorial it
// answers each prompt with what it points at (the pad, the fire button, a button) or a tap, walks on to the right
// end of each section, collects the end bonus and ends the run at the title screen.
class LevelPlayer : public Agent {
public:
    struct Options {
        int level = 1; // 0: the tutorial, from a first start (the splash) to the title screen
        uint64_t frameLimit = 60 * 60 * 15; // game time for the whole level
        int revives = 3; // revives it may buy (each costs diamonds, given to the run by --set)
        uint64_t stuckFrames = 60 * 45; // no progress toward the goal for this long: stuck
        bool trace = false; // a line a second on standard output: where the hero is and what the hands hold
    };

    explicit LevelPlayer(const Options& options);

    bool play(uint64_t frame, std::vector<engine::ScriptEvent>& events) override;
    const PlayReport& report() const { return report_; }

private:
    using Events = std::vector<engine::ScriptEvent>;

    void finish(PlayReport::End end, const std::string& why = {});
    void noteLevel(const GameScene& level);
    void traceLine(const GameScene& level) const;
    void noteBoss(const BossBattleScene& fight);

    // The hands.
    void hold(const std::string& control, Events& out);
    void letGo(const std::string& control, Events& out);
    void letGoAll(Events& out);
    void tapControl(const std::string& control, Events& out);
    bool tapItem(const engine::MenuItem* item, Events& out);
    bool tapButtonOf(const engine::Node* overlay, int tag, Events& out);
    void tapAt(float x, float y, Events& out);

    // The screens around a fight.
    bool answerOverlays(BattleScene& fight, Events& out);
    void playLevel(GameScene& level, Events& out);
    void playBoss(BossBattleScene& fight, Events& out);
    void playGuide(GuideScene& guide, Events& out);
    // Notes how far the hero has come (a higher score is further on); true once he has come no further for
    // stuckFrames.
    bool stalled(int section, float score);

    // What the hero faces, in gameLayer points.
    struct Sight {
        float nearestAhead = 1e9f; // horizontal distance to the nearest live zombie in front, at about his height
        float nearestBehind = 1e9f;
        int groupAhead = 0; // zombies within grenade reach in front
        bool threat = false; // a live zombie at about his height
        float threatDx = 0; // the nearest one's x less his
        const void* threatId = nullptr; // that zombie (or boss) and its hit points
        int threatHp = 0;
    };
    Sight look(const BattleScene& fight) const;
    Sight look(const BossBattleScene& fight) const;
    // The hero's goal in the level map: a map x to walk to, and whether to walk at all.
    bool goalOf(const GameScene& level, float& goalX) const;
    int tactics(const BattleScene& fight, const Sight& sight, int toGoal);
    // True while the hands are kept free for an item.
    bool fight(BattleScene& fight, const Sight& sight, Events& out);
    void steer(BattleScene& fight, int direction, Events& out, bool overTerrain);
    void jumpIfBlocked(BattleScene& fight, int direction, Events& out);

    Options options_;
    PlayReport report_;
    uint64_t frame_ = 0;
    uint64_t pendingUp_ = 0; // the frame the tap finger lifts
    float tapX_ = 0, tapY_ = 0;
    uint64_t nextTap_ = 0; // overlay and story taps are spaced out
    uint64_t nextJump_ = 0;
    uint64_t nextKnife_ = 0, nextGrenade_ = 0, nextHp_ = 0;
    uint64_t retreatUntil_ = 0;
    uint64_t approachUntil_ = 0;
    uint64_t passUntil_ = 0; // running past what has him cornered, that way
    int passing_ = 0;
    const void* watched_ = nullptr; // the zombie shot at, its hit points and since when they stand still
    int watchedHp_ = 0;
    uint64_t watchedSince_ = 0;
    std::string pendingItem_; // "hp" or "grenade", waiting for free hands
    uint64_t pendingSince_ = 0;
    int retreatDirection_ = 0;
    std::set<std::string> held_;

    // Progress toward the goal, to tell when the hero is stuck.
    int progressSection_ = -1;
    float bestProgress_ = -1e9f;
    uint64_t lastProgress_ = 0;
    uint64_t blockedSince_ = 0;
    bool sawLevel_ = false;
    bool sawGuide_ = false;
};
