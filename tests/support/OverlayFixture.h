#pragma once

#include "support/GameTestFixture.h"
#include "support/MenuTap.h"

#include "battle/BattleOwner.h"
#include "engine/headless/NullAudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A fighting screen as the overlays see it: it records every call back, and like the real ones its continue
// starts the driver again 0.3 s later.
class RecordingOwner : public engine::Layer, public BattleOwner {
public:
    static constexpr float kRestartDelay = 0.3f;

    void setMenuAndTimer() override
    {
        calls.push_back("setMenuAndTimer");
        scheduleOnce(
            "driver", [this](float) { driverRestartFrame = currentFrame(); }, kRestartDelay);
    }
    void saveMeGame() override { calls.push_back("saveMeGame"); }
    void showGameFail() override { calls.push_back("showGameFail"); }
    void keyBackClicked() override { calls.push_back("back"); }

    std::vector<std::string> calls;
    uint64_t driverRestartFrame = 0;
};

// The design window, both switches on, and a running scene whose screen is a recording owner for the overlays to
// sit on.
class OverlayFixture : public GameTestFixture {
protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        GameGlobals::initLayout({ 800, 480 }, { 800, 480 });
        music = true;
        sound_effect = true;
        owner = engine::makeRef<RecordingOwner>();
        auto scene = engine::Scene::create();
        scene->addChild(owner);
        engine::Director::shared().runWithScene(scene);
        step();
    }

    // Frames at which the effect with this sound id was played.
    static std::vector<uint64_t> playsOf(int soundId)
    {
        std::vector<uint64_t> frames;
        for (const engine::AudioCall& call : audio().calls()) {
            if (call.kind == engine::AudioCall::Kind::Play && call.file == CommonUtiles::soundFile(soundId))
                frames.push_back(call.frame);
        }
        return frames;
    }

    // The text of the latest toast showing on `screen`, or "" when none is.
    static std::string toastOn(const engine::Node* screen)
    {
        std::string text;
        for (const auto& child : screen->getChildren()) {
            if (child->getZOrder() != CommonUtiles::kMessageZ || child->getChildren().empty())
                continue;
            if (auto* label = dynamic_cast<engine::Label*>(child->getChildren().front().get()))
                text = label->getString();
        }
        return text;
    }

    // The child of `parent` of type T, or nullptr.
    template <class T> static T* childOf(const engine::Node* parent)
    {
        for (const auto& child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child.get()))
                return found;
        }
        return nullptr;
    }

    engine::RefPtr<RecordingOwner> owner;
};
