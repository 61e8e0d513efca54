#include "tools/autoplay/DamagedSave.h"

#include "engine/frontend/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// A seed's damage is the same every time: 3 to 60 different keys the game reads, each with one of the edge values,
// written so that --set takes it as it stands (negative values too).
TEST(DamagedSaveTest, ASeedDrawsTheSameThreeToSixtyKeysWithEdgeValuesThatTheSetFlagTakes)
{
    const std::vector<std::string> read = DamagedSave::keysRead();
    const std::set<std::string> known(read.begin(), read.end());
    ASSERT_EQ(known.size(), read.size()) << "no key twice";
    std::set<int> valuesSeen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<std::string> damage = DamagedSave::draw(seed);
        EXPECT_EQ(DamagedSave::draw(seed), damage);
        EXPECT_GE(damage.size(), 3u);
        EXPECT_LE(damage.size(), 60u);
        std::set<std::string> keys;
        for (const std::string& text : damage) {
            engine::CommandLine::Setting setting;
            std::string error;
            ASSERT_TRUE(engine::CommandLine::parseSetting(text, setting, error)) << error;
            EXPECT_FALSE(setting.isBool);
            EXPECT_EQ(setting.key + "=" + std::to_string(setting.intValue), text);
            EXPECT_TRUE(known.count(setting.key)) << setting.key;
            EXPECT_TRUE(keys.insert(setting.key).second) << setting.key << " twice";
            EXPECT_NE(std::find(std::begin(DamagedSave::kValues), std::end(DamagedSave::kValues), setting.intValue),
                std::end(DamagedSave::kValues));
            valuesSeen.insert(setting.intValue);
        }
    }
    EXPECT_EQ(valuesSeen.size(), std::size(DamagedSave::kValues)) << "every edge value is drawn";
}

} // namespace
