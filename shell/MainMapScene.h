#pragma once

#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

#include <array>

class MainMenuScene;

// The main menu's level map: one page of the world map at a time. Pages 1 to 8 hold the five levels of a world
// (the fifth its boss level), page 9 is a coming-soon page; a row of nine dots marks the page. The player pages by
// dragging sideways or with the two arrows at the panel's edges and picks a level by tapping its button, which
// stores the world and the level and opens the ready screen over the main menu.
class MainMapScene : public engine::Layer {
public:
    static constexpr int kPageCount = 9;
    static constexpr int kWorldPages = 8;
    static constexpr int kLevelsPerPage = 5;
    // Menu tags: 0..4 the level buttons of the page, then the two page arrows.
    static constexpr int kLeftArrowTag = 5;
    static constexpr int kRightArrowTag = 6;
    // A drag pages once it is longer than this many design points.
    static constexpr float kDragPagePoints = 80;

    // What a level's place on a page shows.
    enum class LevelLook { Locked, Cleared, New };

    static engine::RefPtr<MainMapScene> create(int page) { return engine::createLayer<MainMapScene>(page); }

    // The last page that has an open level: the world of the next level to play, at most the last world.
    static int lastOpenPage(int clearedLevel);
    // The look of place 0..4 of a world page for a cleared level 0..40.
    static LevelLook levelLook(int page, int place, int clearedLevel);
    static int nextPage(int page);
    static int previousPage(int page);

    const char* typeName() const override { return "MainMapScene"; }
    bool init(int page);

    void firstTitleEffect();
    void lampHideEffectForChangeTab();
    // Touch, the level buttons and both page arrows. Nothing enables while the main menu shows the ready screen.
    void setMenuEnabled(bool enabled);

    void backCallBack(engine::MenuItem* sender);
    void addMapContent();
    void newLevelRotEffect();
    void mapLeftMoveEnd();
    void mapRightMoveEnd();

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    int getPage() const { return page; }
    bool isPageChanging() const;
    engine::Sprite* getPanel() const { return mapPanel; }
    engine::MenuItemSprite* getLevelButton(int place) const;
    engine::MenuItemSprite* getLeftArrow() const { return leftArrowItem; }
    engine::MenuItemSprite* getRightArrow() const { return rightArrowItem; }
    engine::Sprite* getMarker() const { return pageMarker; }
    // The arrow effects: 0 left blink, 1 right blink, 2 left spread, 3 right spread.
    engine::Sprite* getArrowEffect(int k) const;

private:
    MainMenuScene* parentMenu() const;
    bool held() const;
    void changePage(bool next, bool byDrag);
    void enterPage(bool fromNext);
    void placeMarker();
    void setArrowsEnabled(bool enabled);
    void setOwnTouch(bool enabled);
    engine::Vec2 levelPlace(int place) const;
    void addLevelNumber(engine::Node* parent, int place, engine::Vec2 position, int z);
    int newLevelPlace() const;
    void chooseLevel(int place);

    engine::Sprite* mapPanel = nullptr;
    engine::Sprite* leftBlink = nullptr;
    engine::Sprite* rightBlink = nullptr;
    engine::Sprite* leftSpread = nullptr;
    engine::Sprite* rightSpread = nullptr;
    std::array<engine::Sprite*, kPageCount> pageDots {};
    engine::Sprite* pageMarker = nullptr;
    std::array<engine::Sprite*, 4> greenArrows {};
    std::array<engine::LabelBMFont*, kLevelsPerPage> levelLabels {};
    engine::Sprite* newLevelEffect = nullptr;
    engine::Sprite* newLevelLight = nullptr;
    std::array<engine::MenuItemSprite*, kLevelsPerPage> levelButtons {};
    engine::MenuItemSprite* leftArrowItem = nullptr;
    engine::MenuItemSprite* rightArrowItem = nullptr;
    int page = 1;
    int firstLevel = 1;
    int clearedLevel = 0;
    int lastPage = 1;
    std::array<int, kLevelsPerPage> grades {};
    engine::Vec2 touchStart;
    engine::Vec2 touchEnd;
};
