#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

#include <string>

class BattleOwner;

// The pause overlay a fighting screen lays over itself from its HUD: resume, the music and effects switches, the
// level's target, and quitting to the main menu after a confirmation. The opener creates it with its owner id
// (0 the level, 1 to 5 the boss fights), hands it itself with setOwner, adds it at z 10 and pops it in; continue
// calls the owner back, every other way out leaves the fight for good.
class GamePauseScene : public engine::Layer {
public:
    enum Tag { kQuitTag = 0, kContinueTag = 1, kMusicTag = 2, kSoundTag = 3, kQuitOkTag = 4, kQuitCancelTag = 5 };
    // The quit confirmation panel, a child of the overlay.
    static constexpr int kReturnLayerTag = 10;
    static constexpr int kReturnLayerZ = 3;

    static engine::RefPtr<engine::Scene> scene(int ownerSceneId)
    {
        return engine::sceneWith<GamePauseScene>(ownerSceneId);
    }
    static engine::RefPtr<GamePauseScene> create(int ownerSceneId)
    {
        return engine::createLayer<GamePauseScene>(ownerSceneId);
    }

    const char* typeName() const override { return "GamePauseScene"; }
    bool init(int ownerSceneId);

    // The fighting screen that opened the overlay (not owned: it is the overlay's parent). An owner id outside
    // 0..5 calls nobody, whatever is set here.
    void setOwner(BattleOwner* owner) { owner_ = owner; }
    int getOwnerSceneId() const { return ownerSceneId_; }

    void backCallBack(engine::MenuItem* sender);
    void addReturnLayer();
    void removeNode(engine::Node* node);

    engine::MenuItemSprite* getButton(int tag) const;

private:
    engine::RefPtr<engine::MenuItemSprite> newMenuSprite(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag);
    void setMainButtonsEnabled(bool on);
    void setQuitButtonsEnabled(bool on);
    void onContinue();
    void flipSwitch(engine::MenuItemSprite* button, bool& state, const char* key);

    BattleOwner* owner_ = nullptr;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* titleBar_ = nullptr;
    engine::MenuItemSprite* quitButton_ = nullptr;
    engine::MenuItemSprite* continueButton_ = nullptr;
    engine::MenuItemSprite* musicButton_ = nullptr;
    engine::MenuItemSprite* soundButton_ = nullptr;
    engine::MenuItemSprite* okButton_ = nullptr;
    engine::MenuItemSprite* cancelButton_ = nullptr;
    int ownerSceneId_ = 0;
    int currentLevel_ = 1;
};
