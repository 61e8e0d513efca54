#pragma once

#include "foundation/AMMaskedSprite.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <string>

// The main menu's achievements page: 32 rows in a list that scrolls vertically inside a mask. Each row shows its
// picture bar, a progress bar with its count and a state button (open, get or got); tapping a get button claims the
// row's diamonds once for good. Progress is read once, when the page is built, from the lifetime counters, the
// cleared worlds and the best grades the rest of the game keeps.
class MainAchievementScene : public engine::Layer {
public:
    static constexpr int kRowCount = 32;
    // A get button carries the tag row + 100; open and got buttons carry none.
    static constexpr int kGetTagBase = 100;
    static constexpr float kRowSpacing = 60;
    // How far the list scrolls, in design points, from its first row at the top to its last.
    static constexpr float kScrollRange = 1570;
    // A press that ends this many design points or more from where it began is a drag, not a claim.
    static constexpr float kClaimSlop = 20;

    enum class RowState { Open, Get, Got };

    static engine::RefPtr<MainAchievementScene> create() { return engine::createLayer<MainAchievementScene>(); }

    // The progress of each row (index 0..31) from the saved counters, worlds and grades.
    static std::array<int, kRowCount> readProgress();
    static RowState rowState(bool claimed, int progress, int target);
    // The bar's fill, in 64 bits so that a huge counter cannot wrap; 0..100.
    static float progressPercent(int progress, int target);

    const char* typeName() const override { return "MainAchievementScene"; }
    bool init();

    void setDiamondValue(int value);
    void showMessage(int kind, const std::string& text);

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    AMMaskedSprite* getList() const { return listNode; }
    engine::Sprite* getRowBar(int row) const { return row >= 0 && row < kRowCount ? rowBars[row] : nullptr; }
    engine::Sprite* getRowState(int row) const { return row >= 0 && row < kRowCount ? rowStates[row] : nullptr; }
    engine::Sprite* getScrollThumb() const { return scrollThumb; }
    engine::Sprite* getScrollTrack() const { return scrollTrack; }
    int getProgress(int row) const { return row >= 0 && row < kRowCount ? progress[row] : 0; }
    // The window the list shows through, in the page's coordinates.
    engine::Rect listArea() const;

private:
    void buildList();
    void addRow(int row);
    int rowAt(engine::Vec2 listPoint) const;
    void moveRows(float dy);
    void clampThumb();
    void snapBack();
    void claim(int row);

    engine::Sprite* background = nullptr;
    AMMaskedSprite* listNode = nullptr;
    std::array<engine::Sprite*, kRowCount> rowBars {};
    std::array<engine::Sprite*, kRowCount> rowStates {};
    engine::Sprite* scrollTrack = nullptr;
    engine::Sprite* scrollThumb = nullptr;
    std::array<int, kRowCount> rowOrder {};
    std::array<int, kRowCount> claimed {};
    std::array<int, kRowCount> progress {};
    bool dragging = false;
    int pressedRow = -1;
    engine::Vec2 previousPoint;
    engine::Vec2 currentPoint;
    engine::Vec2 pressPoint;
};
