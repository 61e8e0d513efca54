#pragma once

#include "engine/scene/Node.h"

// The small records a fighting screen hangs on its nodes (engine::Node::setUserRecord): they live and die with the
// node, so removing a grenade, a shell or a platform frees its record too. Plus the hidden-zombie entry of a map
// section, which is plain data.

// A moving platform (obstacle tag 1002): shuttles between its start and a point `move` points away in the
// direction `dir`, `speed` points a frame. `phase` is true on the outward leg.
struct PlatformMotion : engine::NodeRecord {
    static constexpr int kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

    int id = 0; // the obstacle id of the map
    int dir = 0; // the first leg's direction
    int speed = 0; // points per frame
    int move = 0; // travel in points
    int x0 = 0, y0 = 0; // start position
    bool phase = true;

    bool movesSideways() const { return dir == kLeft || dir == kRight; }
    // Signed x speed of the current leg of a sideways platform (negative: carried left), 0 for the others.
    int sidewaysVelocity() const
    {
        if (!movesSideways())
            return 0;
        bool left = (dir == kLeft) == phase;
        return left ? -speed : speed;
    }
};

// A tall box (obstacle tag 1001): its resting place, to shake it back to, and its hit points.
struct HighBoxState : engine::NodeRecord {
    int x = 0, y = 0, hp = 0;
};

// A thrown grenade: speeds in points per second, gravity in points per second squared, t its air time.
struct GrenadeFlight : engine::NodeRecord {
    float vx = 0, vy = 0, g = 0, t = 0;
};

// An ejected shell casing; it hops at most twice.
struct ShellFlight : engine::NodeRecord {
    int bounces = 0;
    float vx = 0, vy = 0, g = 0, t = 0;
};

// A knife thrown by a zombie.
struct KnifeFlight : engine::NodeRecord {
    float vx = 0, vy = 0, g = 0, t = 0;
};

// An egg bomb dropped by a flying zombie: it starts at the top of its arc and explodes at its fourth landing.
struct EggBombFlight : engine::NodeRecord {
    int bounces = 0;
    float vx = 0, vy = 0, g = 0, t = 0;
};

// A zombie that waits in the map ("monster1") until the hero comes near, or until the survive spawner calls it.
// All zero is an empty entry.
struct HiddenEnemyRecord {
    int x = 0, y = 0, id = 0, appear = 0, end = 0, warnRep = 0;
};
