#include "support/GameRun.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// Level 1 opened as the level map opens it: the loading screen until about frame 120, then the level fades in over
// half a second, and touches reach it once it has. A script holds a key from before that.
class HeldKeyScriptTest : public ::testing::Test {
protected:
    std::string run(const std::string& keys)
    {
        std::ofstream script(dir / "run.txt");
        script << keys;
        for (int f = 150; f <= 400; f += 10)
            script << f << " dump\n";
        script.close();
        fs::remove_all(dir / "user");
        return runGame(dir,
            { "--headless", "--frames", "400", "--userdir", (dir / "user").string(), "--set", "first_guide=true",
                "--script", (dir / "run.txt").string(), "--open", "level:1" })
            .out;
    }
    // The hero's position in the dump after `frame`.
    static bool heroAt(const std::string& out, int frame, float& x, float& y)
    {
        std::smatch m;
        const std::string dump = dumpAt(out, frame);
        if (!std::regex_search(dump, m, std::regex("\\n *Player [^\\n]*pos=\\(([-0-9.]+),([-0-9.]+)\\)")))
            return false;
        x = std::stof(m[1]);
        y = std::stof(m[2]);
        return true;
    }
    TempResourceRoot folder;
    fs::path dir { folder.path() };
};

// The move pad's key held from the loading screen or the fade-in runs the hero once the level takes touches, as a
// press after it does; let go before then, it leaves him standing. The jump key only taps: pressed before the
// level takes touches, it never jumps.
TEST_F(HeldKeyScriptTest, AKeyHeldFromBeforeTheLevelTakesTouchesActsOnceItDoes)
{
    struct Case {
        const char* keys;
        bool runs;
    };
    const Case cases[] = {
        { "100 press right\n", true }, // the loading screen: the level has no controls yet
        { "140 press right\n", true }, // the fade-in
        { "175 press right\n", true }, // after it
        { "140 press right\n150 release right\n", false },
        { "140 press jump\n", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string out = run(c.keys);
        float x = 0, y = 0;
        ASSERT_TRUE(heroAt(out, 150, x, y)) << out.substr(0, 2000);
        EXPECT_EQ(x, 150) << "nothing moves before the level takes touches";
        for (int f = 160; f <= 400; f += 10) {
            ASSERT_TRUE(heroAt(out, f, x, y));
            EXPECT_TRUE(c.runs || (x == 150 && y == 120))
                << "standing where he started, at frame " << f << ": " << x << "," << y;
        }
        EXPECT_TRUE(!c.runs || x == 395) << "run to the middle of the view: " << x;
    }
}

} // namespace
