#pragma once

#include "ShellTestFixture.h"

#include "engine/core/Rand48.h"
#include "shell/MainActScene.h"
#include "shell/MainMenuScene.h"

#include <deque>
#include <initializer_list>
#include <string>

// The activities page inside a real main menu, reached by its tab as a player reaches it. Random numbers come
// from a queue the test fills; once it runs dry they count up from 1000, so a redraw always ends.
class ActivitiesFixture : public ShellTestFixture {
protected:
    static constexpr engine::Vec2 kOpenGround { 20, 200 }; // clear of every button of the page

    void SetUp() override
    {
        ShellTestFixture::SetUp();
        engine::Rand48::setScript([this] {
            if (randoms.empty())
                return fallback++;
            const long value = randoms.front();
            randoms.pop_front();
            return value;
        });
    }

    void queue(std::initializer_list<long> values) { randoms.insert(randoms.end(), values); }
    // The fill that puts prizes 0, 14, 2, 110, 4, 27, 29, 28, 30, 20 in slots 0 to 9 (weights 10, 100, 100, 5,
    // 30, 5, 5, 0, 0, 0: 255 in all).
    void queueKnownRing() { queue({ 3, 22, 4, 0, 8, 9, 0, 2, 2, 3, 13 }); }

    void finishTutorialAfterTitle()
    {
        finishTutorial();
        setGuide(1, true);
    }

    // The main menu, its opening run, and the activities tab pressed.
    MainActScene* openActivities()
    {
        engine::Director::shared().runWithScene(MainMenuScene::scene());
        stepSeconds(1.5);
        menu = runningLayer<MainMenuScene>();
        tap(menu->getTabItem(kMainMenuTabAct));
        stepSeconds(0.8);
        return menu->getActLayer();
    }

    MainActScene* openTab(MainActScene* page, int tab)
    {
        tap(page->getTabItem(tab));
        stepSeconds(0.4);
        return page;
    }

    static bool enabled(const engine::MenuItem* item) { return item && item->isEnabled(); }
    static std::string image(const engine::MenuItemSprite* item)
    {
        return item ? item->getNormalImage()->getImagePath() : std::string();
    }
    // The text of the newest toast on a node, empty when none shows.
    static std::string toast(const engine::Node* owner)
    {
        std::string text;
        for (const auto& child : owner->getChildren()) {
            if (child->getZOrder() == CommonUtiles::kMessageZ && !child->getChildren().empty()) {
                if (auto* label = dynamic_cast<const engine::Label*>(child->getChildren().front().get()))
                    text = label->getString();
            }
        }
        return text;
    }

    std::deque<long> randoms;
    long fallback = 1000;
    MainMenuScene* menu = nullptr;
};
