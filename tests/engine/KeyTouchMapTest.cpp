#include "engine/input/KeyTouchMap.h"
#include "support/EngineTestFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace engine;

namespace {

class KeyTouchMapTest : public EngineTestFixture { };

TEST_F(KeyTouchMapTest, EveryControlPressesWithATouchIdOfItsOwnThatNoFingerOrTheMouseUses)
{
    std::set<int> ids;
    for (const auto& name : KeyTouchMap::names()) {
        int id = KeyTouchMap::touchIdOf(name);
        EXPECT_GE(id, 1000) << name;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), KeyTouchMap::names().size());
    EXPECT_EQ(KeyTouchMap::touchIdOf("teleport"), -1);
}

TEST_F(KeyTouchMapTest, AScreenSetsAndClearsItsControlsAndBadEntriesAreRefusedWithALogLine)
{
    EXPECT_FALSE(KeyTouchMap::find("fire"));
    KeyTouchMap::set("fire", { 700, 60 });
    KeyTouchMap::set("jump", { 620, 60 });
    ASSERT_TRUE(KeyTouchMap::find("fire"));
    EXPECT_EQ(*KeyTouchMap::find("fire"), Vec2(700, 60));
    KeyTouchMap::clear("fire");
    EXPECT_FALSE(KeyTouchMap::find("fire"));
    EXPECT_TRUE(KeyTouchMap::find("jump"));

    Log::startCapture();
    KeyTouchMap::set("teleport", { 1, 1 });
    KeyTouchMap::set("jump", { NAN, 1 });
    std::string log = Log::stopCapture();
    EXPECT_NE(log.find("'teleport'"), std::string::npos) << log;
    EXPECT_NE(log.find("not a number"), std::string::npos) << log;
    EXPECT_EQ(*KeyTouchMap::find("jump"), Vec2(620, 60)) << "a refused point leaves the old one";

    KeyTouchMap::clearAll();
    for (const auto& name : KeyTouchMap::names())
        EXPECT_FALSE(KeyTouchMap::find(name)) << name;
}

} // namespace
