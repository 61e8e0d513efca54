#include "battle/BattleRules.h"

#include <gtest/gtest.h>

namespace {

// Kill and boss levels are graded by time against the par, with 40 % over par still grade 2; survive levels by
// kills alone; chest, wanted and arrive levels need the par and the kills together.
TEST(SuccessGradeTest, TheGradeFollowsTheMissionsRule)
{
    struct Case {
        const char* what;
        int mission;
        float seconds;
        int par;
        int kills;
        int grade;
    };
    const Case cases[] = {
        { "kill, on par", 1, 160, 160, 0, 1 },
        { "kill, just over par", 1, 160.5f, 160, 40, 2 },
        { "kill, 40 % over par", 1, 224, 160, 40, 2 },
        { "kill, 41 s over", 1, 225, 160, 40, 3 },
        { "boss, 40 % over par", 6, 238, 170, 0, 2 },
        { "boss, under par", 6, 12, 170, 0, 1 },
        { "survive, 9 kills", 2, 10, 40, 9, 3 },
        { "survive, 10 kills", 2, 10, 40, 10, 2 },
        { "survive, 19 kills", 2, 10, 40, 19, 2 },
        { "survive, 20 kills long over par", 2, 999, 40, 20, 1 },
        { "chests, in par with 20 kills", 4, 310, 310, 20, 1 },
        { "chests, in par with 10 kills", 4, 100, 310, 10, 2 },
        { "chests, in par with 9 kills", 4, 100, 310, 9, 3 },
        { "wanted, over par with many kills", 5, 121, 120, 50, 3 },
        { "arrive, in par with 20 kills", 3, 1, 120, 20, 1 },
        { "no such mission", 0, 1, 120, 50, 3 },
        { "kill, a par of 0", 1, 5, 0, 0, 3 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleRules::gradeFor(c.mission, c.seconds, c.par, c.kills), c.grade) << c.what;
}

} // namespace
