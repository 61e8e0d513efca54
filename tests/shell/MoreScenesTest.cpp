#include "engine/core/Director.h"
#include "shell/FirstScene.h"
#include "shell/GameExitScene.h"
#include "shell/MoreAboutScene.h"
#include "shell/MoreHelpScene.h"
#include "shell/MoreScene.h"
#include "shell/TitleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MoreScenesTest : public TitleFixture {
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        store->setBool("main_guide1", true);
        title = titleAtRest();
        title->getMenuItem(TitleMenuTag::more)->activate();
        more = title->getMore();
        ASSERT_NE(more, nullptr);
        step(15);
    }

    bool moreMenuEnabled() const
    {
        for (int tag : { MoreScene::kCloseTag, MoreScene::kHelpTag, MoreScene::kAboutTag, MoreScene::kQuitTag }) {
            if (!more->getItem(tag)->isEnabled())
                return false;
        }
        return true;
    }

    static void pressBack() { engine::Director::shared().getTouchDispatcher().backKey(); }

    FirstScene* title = nullptr;
    MoreScene* more = nullptr;
};

// Closing the help picture hands the more menu its items back at once, while the picture itself still shrinks away
// for 0.5 s; the more menu swallows the back key all along.
TEST_F(MoreScenesTest, ClosingHelpReEnablesTheMoreMenuAtOnce)
{
    EXPECT_FALSE(title->getMenuItem(TitleMenuTag::play)->isEnabled());
    more->getItem(MoreScene::kHelpTag)->activate();
    MoreHelpScene* help = more->getHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getZOrder(), MoreScene::kChildZ);
    EXPECT_FALSE(moreMenuEnabled());
    step(15);
    pressBack();
    step(1);
    EXPECT_FALSE(engine::Director::shared().hasEnded());

    help->getCloseItem()->activate();
    EXPECT_TRUE(moreMenuEnabled());
    EXPECT_FALSE(help->getCloseItem()->isEnabled());
    EXPECT_NE(more->getHelp(), nullptr) << "still animating out";
    const int frames = stepUntil(60, [&] { return more->getHelp() == nullptr; });
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_FALSE(title->getMenuItem(TitleMenuTag::play)->isEnabled()) << "the title waits for the more menu's close";
}

// The about picture's link only clicks.
TEST_F(MoreScenesTest, TheAboutLinkPlaysTheClickAndChangesNothing)
{
    more->getItem(MoreScene::kAboutTag)->activate();
    MoreAboutScene* about = more->getAbout();
    ASSERT_NE(about, nullptr);
    step(15);
    audio().clear();
    const auto before = written();
    about->getLinkItem()->activate();
    EXPECT_EQ(audio().filesOf(engine::AudioCall::Kind::Play), std::vector<std::string> { "sound/s_button2.mp3" });
    EXPECT_EQ(written(), before);
    EXPECT_NE(more->getAbout(), nullptr);
    EXPECT_FALSE(moreMenuEnabled());
}

// Stay on the exit question leaves the more menu usable and the title still frozen; only the more menu's close gives
// the title its menu back.
TEST_F(MoreScenesTest, StayingReturnsToTheMoreMenuAndItsCloseToTheTitle)
{
    more->getItem(MoreScene::kQuitTag)->activate();
    GameExitScene* exit = more->getExit();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getScale(), 1.0f) << "no pop-in";
    EXPECT_FALSE(moreMenuEnabled());
    exit->getItem(GameExitScene::kStayTag)->activate();
    EXPECT_EQ(more->getExit(), nullptr) << "removed at once";
    EXPECT_TRUE(moreMenuEnabled());
    EXPECT_FALSE(title->getMenuItem(TitleMenuTag::store)->isEnabled());

    more->getItem(MoreScene::kCloseTag)->activate();
    EXPECT_TRUE(title->getMenuItem(TitleMenuTag::store)->isEnabled());
    EXPECT_FALSE(moreMenuEnabled());
    const int frames = stepUntil(60, [&] { return title->getMore() == nullptr; });
    EXPECT_NEAR(frames, 18, 1) << "grows for 0.1 s, shrinks for 0.2 s";
}

// Leave ends the game through the director, the settings flushed first.
TEST_F(MoreScenesTest, LeavingEndsTheGameWithTheSettingsFlushed)
{
    more->getItem(MoreScene::kQuitTag)->activate();
    const int flushes = store->flushCount();
    more->getExit()->getItem(GameExitScene::kLeaveTag)->activate();
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    EXPECT_EQ(store->flushCount(), flushes + 1);
}

} // namespace
