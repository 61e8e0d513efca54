#include "tools/autoplay/LevelPlayer.h"

#include "battle/BattleFixture.h"

#include "engine/frontend/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LevelPlayerSceneTest : public BattleFixture {
protected:
    // The player's hands on the level for at most `frames` frames, until `done` holds.
    template <class Done> int playUntil(LevelPlayer& player, int frames, Done done)
    {
        for (int f = 1; f <= frames; ++f) {
            std::vector<engine::ScriptEvent> events;
            if (!player.play(uint64_t(f), events))
                return -1;
            for (const engine::ScriptEvent& e : events)
                engine::HeadlessRunner::deliver(e);
            step();
            if (done())
                return f;
        }
        return -1;
    }

    // Level 1's sections (4, 8, 1001): the first with everything the hero must get over.
    void writeLevel1(const FixtureMap& first)
    {
        writeBackgrounds(1);
        writeSection(4, first);
        writeSection(8, flatSection());
        writeSection(1001, flatSection());
    }
};

// The player gets over what the stand-in maps put in the way, with no zombie to hold him up: a step too high to walk
// up, a tall box, a pit and a wall that takes the second jump; then he walks on through the GO sign.
TEST_F(LevelPlayerSceneTest, ThePlayerJumpsStepsTallBoxesPitsAndHighWallsOnHisWayToTheNextSection)
{
    FixtureMap map(120);
    map.road(0, 0, 700, 120);
    map.road(700, 0, 600, 200); // a step of 80
    map.obstacle(1000, 232, { { "id", 4 } }); // a tall box on it
    map.road(1428, 0, 500, 200); // after a pit of 128
    map.road(1928, 0, 500, 340); // a wall of 140: one jump rises about 125
    map.road(2428, 0, map.width() - 2428, 340);
    map.obstacle(map.width() - 40, 340 + 116, { { "id", 34 } });
    writeLevel1(map);
    openLevel(1);

    LevelPlayer::Options options;
    options.level = 1;
    options.revives = 0;
    LevelPlayer player(options);
    const int frames = playUntil(player, 60 * 60, [this] { return scene->sectionIndex == 1; });
    EXPECT_GT(frames, 0) << player.report().line();
    EXPECT_EQ(scene->playerHP, 100) << "never fell";
}

} // namespace
