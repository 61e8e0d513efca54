#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "foundation/ShopOpener.h"
#include "foundation/StoreDialog.h"

#include <string>

class BattleOwner;

// The revive offer a fighting screen shows when the hero is down: 20 diamonds bring him back through the owner's
// saveMeGame, closing it hands over to the owner's showGameFail. The opener creates it with its owner id (0 the
// level, 1 to 5 the boss fights), hands it itself with setOwner, adds it at z 10 with tag 60 and grows it in. The
// overlay charges nothing itself; the owner does.
class GameSaveMeScene : public engine::Layer, public ShopOpener {
public:
    enum Tag { kReviveTag = 0, kCloseTag = 1 };
    static constexpr int kReviveDiamonds = 20;
    static constexpr int kShopReturnCode = 39;
    static constexpr int kShopZ = 10;

    static engine::RefPtr<engine::Scene> scene(int ownerSceneId)
    {
        return engine::sceneWith<GameSaveMeScene>(ownerSceneId);
    }
    static engine::RefPtr<GameSaveMeScene> create(int ownerSceneId)
    {
        return engine::createLayer<GameSaveMeScene>(ownerSceneId);
    }

    const char* typeName() const override { return "GameSaveMeScene"; }
    bool init(int ownerSceneId);

    // The fighting screen that opened the offer (not owned: it is the offer's parent). An owner id outside 0..5
    // calls nobody, whatever is set here.
    void setOwner(BattleOwner* owner) { owner_ = owner; }
    int getOwnerSceneId() const { return ownerSceneId_; }

    // Revive and close on or off; the store calls it with true when it closes.
    void setMenuEnabled(bool enabled) override;
    void backCallBack(engine::MenuItem* sender);
    void showMessage(int messageKind, const std::string& text);

    engine::MenuItemSprite* getButton(int tag) const;

private:
    engine::RefPtr<engine::MenuItemSprite> newMenuSprite(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag);
    void addCountPad(float x, float y, const char* icon, float iconX);

    BattleOwner* owner_ = nullptr;
    engine::RefPtr<StoreDialog> shopLayer_;
    engine::MenuItemSprite* reviveButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    int ownerSceneId_ = 0;
    int currentLevel_ = 1;
    int selectedMap_ = 1;
};
