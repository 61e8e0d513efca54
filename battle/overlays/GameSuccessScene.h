#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

#include <string>

// The won level's screen, laid over the fighting screen at z 10 and grown in by its opener. Its set-up books the
// win (power and the level's best grade, spin points) and asks for the advertisement; then it presents the result:
// the buttons spin in, the title pops, the coin, time and score pads slide in and count up, and the grade stamp
// lands. A best grade opens the bonus card pick on top; replay and continue leave through a fade.
class GameSuccessScene : public engine::Layer {
public:
    enum Tag { kContinueTag = 0, kReplayTag = 1 };
    enum Counter { kCoinCounter = 0, kTimeCounter = 1, kScoreCounter = 2, kCounterCount = 3 };
    static constexpr int kCounterSteps = 40;
    static constexpr float kCounterInterval = 0.03f;
    static constexpr float kStampDelay = 0.6f;
    static constexpr int kBonusZ = 10;
    static constexpr int kWinSpinPoints = 5;

    static engine::RefPtr<engine::Scene> scene() { return engine::sceneWith<GameSuccessScene>(); }
    static engine::RefPtr<GameSuccessScene> create() { return engine::createLayer<GameSuccessScene>(); }

    const char* typeName() const override { return "GameSuccessScene"; }
    bool init();

    void setMenuEnabled(bool enabled);
    void showAddPowerEnd();
    void backCallBack(engine::MenuItem* sender);

    // The presentation, one step after another.
    void showBottomBtnTimer(float dt);
    void showTitleTimer(float dt);
    void showPad1Timer(float dt);
    void showPad2Timer(float dt);
    void showPad3Timer(float dt);
    void showSuccessTypeTimer(float dt);
    void increaseCoinStart();
    void increaseTimeStart();
    void increaseScoreStart();
    void increaseCoinTimer(float dt);
    void increaseTimeTimer(float dt);
    void increaseScoreTimer(float dt);

    int getPowerGained() const { return powerGained_; }
    engine::Label* getValueLabel(int counter) const { return valueLabels_[counter]; }
    engine::Sprite* getGradeStamp() const { return gradeStamp_; }
    engine::MenuItemSprite* getButton(int tag) const;

private:
    void bookTheWin();
    void buildLayout();
    engine::Sprite* addPad(const char* file, float x, float y, int counter);
    // One tick of a counter; true on the tick that ends it.
    bool countUp(int counter);

    engine::Sprite* titleSprite_ = nullptr;
    engine::Sprite* pads_[kCounterCount] = {};
    engine::Label* valueLabels_[kCounterCount] = {};
    engine::Sprite* gradeStamp_ = nullptr;
    engine::MenuItemSprite* replayButton_ = nullptr;
    engine::MenuItemSprite* continueButton_ = nullptr;
    int currentLevel_ = 1;
    int values_[kCounterCount] = {}; // the level's coins, time and score
    int successType_ = 3;
    int storedSuccessType_ = 4;
    int powerGained_ = 0;
    int counterSteps_[kCounterCount] = {};
};
