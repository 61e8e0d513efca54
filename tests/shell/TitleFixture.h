#pragma once

#include "arsenal/BuyWeaponGiftFirstScene.h"
#include "engine/scene/Label.h"
#include "engine/settings/MemorySettingsStore.h"
#include "foundation/GameGlobals.h"
#include "shell/DailyBonusScene.h"
#include "shell/FirstScene.h"
#include "support/GameTestFixture.h"

#include <memory>
#include <string>
#include <vector>

// A title screen on the headless backend at the design size, both switches on, and the steps that bring it to the
// login rule's dialog or to rest.
class TitleFixture : public GameTestFixture {
protected:
    static constexpr int kToday = int(kClockStart / 86400);

    void SetUp() override { startOver(); }

    // A first start on the design window with both switches on; each case of a table begins with one.
    void startOver()
    {
        startFresh();
        GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
        music = true;
        sound_effect = true;
    }

    FirstScene* openTitle()
    {
        engine::Director::shared().runWithScene(FirstScene::scene());
        return runningLayer<FirstScene>();
    }

    // A first visit up to the login rule's dialog: the character slides in 0.5 s after set-up, in 0.39 s.
    template <class Dialog> Dialog* waitForDialog(FirstScene* title)
    {
        Dialog* found = nullptr;
        stepUntil(120, [&] { return (found = childOf<Dialog>(title)) != nullptr; });
        return found;
    }

    template <class T> static T* childOf(engine::Node* parent)
    {
        for (const auto& child : parent->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child.get()))
                return t;
        }
        return nullptr;
    }

    static std::vector<std::string> toasts(engine::Node* parent)
    {
        std::vector<std::string> out;
        for (const auto& child : parent->getChildren()) {
            auto* bar = dynamic_cast<engine::Sprite*>(child.get());
            if (!bar || bar->getImagePath().rfind("common/alim_textbar", 0) != 0 || bar->getChildren().empty())
                continue;
            if (auto* label = dynamic_cast<engine::Label*>(bar->getChildren().front().get()))
                out.push_back(bar->getImagePath() + ": " + label->getString());
        }
        return out;
    }

    // From the first visit's bonus to an idle title: take the bonus, close the gift offer, wait for the buttons.
    FirstScene* titleAtRest()
    {
        FirstScene* title = openTitle();
        DailyBonusScene* bonus = waitForDialog<DailyBonusScene>(title);
        bonus->getGetItem()->activate();
        title->getFirstWeaponGift()->getCloseItem()->activate();
        const engine::Vec2 rest { 800 - 60, 60 };
        stepUntil(180, [&] {
            return title->getMenuItem(TitleMenuTag::store)->getPosition() == rest
                && title->getMenuItem(TitleMenuTag::store)->numberOfRunningActions() == 0;
        });
        return title;
    }
};
