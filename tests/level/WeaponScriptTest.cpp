#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The real game on level 1's stand-in maps, driven only by its script: fire and the move pad held from frame 200
// (after the loading screen), the tree dumped every 5 frames.
class WeaponScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-weapons-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream script(dir / "run.txt");
        script << "200 press fire\n200 press right\n";
        for (int f = 205; f <= 700; f += 5)
            script << f << " dump\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string run(int frames)
    {
        fs::remove_all(dir / "user");
        return runGame(dir,
            { "--headless", "--frames", std::to_string(frames), "--clock", "1798000000", "--print-store", "--userdir",
                (dir / "user").string(), "--script", (dir / "run.txt").string(), "--open", "level:1" })
            .out;
    }
    fs::path dir;
};

// Shooting through the first section: bullets fly, casings drop, zombies break apart, and the kill keys grow.
TEST_F(WeaponScriptTest, HoldingFireOnLevelOneKillsZombiesAndCountsThem)
{
    const std::string early = run(400);
    const std::string late = run(700);
    EXPECT_NE(late.find("image=\"shoot_effect/bullet_pistol1.png\""), std::string::npos) << "bullets in flight";
    EXPECT_NE(late.find("image=\"shoot_effect/shells.png\""), std::string::npos) << "casings";
    EXPECT_NE(late.find("image=\"enemy/enemy_kill1.png\""), std::string::npos) << "a zombie breaking apart";
    EXPECT_NE(late.find("image=\"common/icon_coin.png\""), std::string::npos) << "its coin";

    const int killsEarly = storedValue(early, "kill_pistol");
    const int killsLate = storedValue(late, "kill_pistol");
    EXPECT_GT(killsEarly, 0);
    EXPECT_GT(killsLate, killsEarly);
    EXPECT_EQ(storedValue(late, "mission_kill_pistol"), killsLate);
    EXPECT_EQ(storedValue(late, "mission_kill_zombie"), killsLate) << "every kill was the pistol's";
    EXPECT_GT(storedValue(late, "bullet_equip_count16"), -1) << "the magazine is saved as it empties";
    EXPECT_EQ(late.find("\nbullet_stack_count16="), std::string::npos) << "the endless reserve is never written";
}

} // namespace
