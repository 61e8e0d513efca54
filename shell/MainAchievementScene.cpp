/*
 * Shows the goals with their progress and pays out each reached one once. init reads progress and
 * claims into arrays, then buildList and addRow turn them into sprites, held by the list node and
 * reached through rowBars and rowStates. ccTouchBegan notes the row under the finger, ccTouchMoved
 * drags rows and thumb, and ccTouchEnded pulls the list back within its limits and may call claim.
 * The store is not read again after init, so claim has to update sprite, array and store itself.
 */
#include "shell/MainAchievementScene.h"

#include "engine/actions/Actions.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/MenuParts.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using engine::Vec2;

namespace {

constexpr int kAchievementSpinPoints = 15;
constexpr int kBestGrade = 1;
// Rows by group: four of each lifetime counter, eight worlds, eight counts of best grades.
constexpr int kKnifeRows = 0;
constexpr int kPistolRows = 4;
constexpr int kRifleRows = 8;
constexpr int kGrenadeRows = 12;
constexpr int kWorldRows = 16;
constexpr int kBestGradeRows = 24;
constexpr int kRowsPerCounter = 4;

int target(int row)
{
    // Rows count from 0, the catalogue from 1: row 0 asks for target 1.
    return BalanceTables::achieveTarget(row + 1);
}

std::string countText(int progress, int goal)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%d/%d)", progress, goal);
    return text;
}

} // namespace

std::array<int, MainAchievementScene::kRowCount> MainAchievementScene::readProgress()
{
    const int counters[] = { ProgressStore::readCount(ProgressKey::killKnife, 0),
        ProgressStore::readCount(ProgressKey::killPistol, 0), ProgressStore::readCount(ProgressKey::killRifle, 0),
        ProgressStore::readCount(ProgressKey::useGrenade, 0) };
    // Integer division counts full worlds only; a world begun but not finished adds nothing.
    const int worldsDone = ProgressStore::readCompleteLevel() / BalanceTables::levelsPerWorld;
    int bestGrades = 0;
    for (int level = 1; level <= BalanceTables::levelCount; ++level) {
        if (ProgressStore::readSuccessType(level, ProgressDefault::successType) == kBestGrade)
            ++bestGrades;
    }
    std::array<int, kRowCount> out {};
    for (int row = 0; row < kRowCount; ++row) {
        // Row 6 gives (6 - 0) / 4 = 1, the pistol kills; row 18 is done once 18 - 16 + 1 = 3
        // worlds are.
        if (row < kWorldRows)
            out[row] = counters[(row - kKnifeRows) / kRowsPerCounter];
        else if (row < kBestGradeRows)
            out[row] = worldsDone >= row - kWorldRows + 1 ? 1 : 0;
        else
            out[row] = bestGrades;
    }
    // The division by kRowsPerCounter picks the right counter only while the four groups follow
    // each other without gaps, in the order of the counters array.
    static_assert(kPistolRows == kKnifeRows + kRowsPerCounter && kRifleRows == kPistolRows + kRowsPerCounter
        && kGrenadeRows == kRifleRows + kRowsPerCounter && kWorldRows == kGrenadeRows + kRowsPerCounter);
    return out;
}

MainAchievementScene::RowState MainAchievementScene::rowState(bool isClaimed, int value, int goal)
{
    // The claim is tested first, so a claimed row stays Got even if its value is below the goal.
    if (isClaimed)
        return RowState::Got;
    return value >= goal ? RowState::Get : RowState::Open;
}

float MainAchievementScene::progressPercent(int value, int goal)
{
    if (goal <= 0)
        return 100;
    // 3 of 8 gives 300 / 8 = 37, as the division drops the fraction; values past the goal stop at
    // 100 and negative ones at 0.
    return float(std::clamp<int64_t>(int64_t { value } * 100 / goal, 0, 100));
}

bool MainAchievementScene::init()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);

    dragging = false;
    for (int row = 0; row < kRowCount; ++row)
        rowOrder[row] = row;
    pressedRow = -1;
    // Progress and claims have to be in place before buildList, because addRow reads both to
    // choose the bar's fill, the count and the button.
    progress = readProgress();
    engine::SettingsStore& store = engine::SettingsStore::shared();
    for (int row = 0; row < kRowCount; ++row)
        claimed[row] = store.getInt(ProgressStore::key(ProgressKey::achieveGet, row + 1), 0) == 1 ? 1 : 0;

    background = CommonUtiles::newSprite("background/bg_act.png", w / 2, h / 2 + 40 * s, this, 0).get();
    buildList();
    // Comes after buildList because the touch handlers use listNode and the row sprites, which are
    // null until then.
    setTouchEnabled(true);
    return true;
}

engine::Rect MainAchievementScene::listArea() const
{
    const float s = fScaleN;
    return { { winSize.width / 2 - 382 * s, winSize.height / 2 - 152 * s }, listNode->getContentSize() };
}

void MainAchievementScene::buildList()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;

    auto container = engine::Layer::create();
    container->setPosition(0, 0);
    addChild(container, 2);

    auto mask = engine::Sprite::create("background/scroll_mask1.png");
    mask->setScale(s * fScaleRetina);
    auto list = AMMaskedSprite::initWithMaskSpite(mask.get());
    list->setPosition(Vec2 { w / 2, h / 2 + 40 * s });
    // Set to the mask's scaled size, which listArea and the conversion in ccTouchBegan take as the
    // size of the list's window.
    list->setContentSize(mask->boundingBox().size);
    container->addChild(list);
    listNode = list.get();
    for (int row = 0; row < kRowCount; ++row)
        addRow(row);

    scrollTrack
        = CommonUtiles::newSprite("common/vert_line.png", w / 2 + 352 * s, h / 2 + 25 * s, container.get(), 1).get();
    scrollThumb
        = CommonUtiles::newSprite("common/vert_line1.png", scrollTrack->getPositionX(), 0, container.get(), 2).get();
    scrollThumb->setPositionY(scrollTrack->boundingBox().maxY() - scrollThumb->boundingBox().size.height / 2);

    DialogMotion::swellIn(container.get());
}

void MainAchievementScene::addRow(int row)
{
    const float s = fScaleN;
    // Unscaled, row 0 sits at 337 and row 31 at 337 - 60 * 31 = -1523, so the later rows start
    // below the window.
    const float y = (337 - kRowSpacing * row) * s;
    const int goal = target(row);

    auto bar
        = CommonUtiles::newSprite("common/achieve_itembar" + std::to_string(row + 1) + ".png", 381 * s, y, listNode, 1);
    auto fill = engine::ProgressBar::create("common/achi_line1.png");
    fill->setType(engine::ProgressBar::Type::Bar);
    // The midpoint at the left edge and a change in width only make the bar grow from left to
    // right.
    fill->setMidpoint({ 0, 0.5f });
    fill->setBarChangeRate({ 1, 0 });
    fill->setPercentage(progressPercent(progress[row], goal));
    fill->setPosition(203, 17);
    bar->addChild(fill, 1);
    auto count = MenuParts::addLabel(bar.get(), countText(progress[row], goal), "Arial", 10, { 400, 30 },
        engine::TextHAlignment::Center, { 0.5f, 0.5f }, { 203, 17 }, 2);
    count->setVisible(!claimed[row] && progress[row] < goal);
    rowBars[row] = bar.get();

    engine::RefPtr<engine::Sprite> state;
    switch (rowState(claimed[row], progress[row], goal)) {
    case RowState::Got:
        state = CommonUtiles::newSprite("button/btn_got.png", 640 * s, y, listNode, 1, true, 1.0f);
        break;
    case RowState::Open:
        state = CommonUtiles::newSprite("button/btn_achi_no.png", 640 * s, y, listNode, 1, true, 0.88f);
        break;
    case RowState::Get:
        state = CommonUtiles::newSprite("button/btn_get.png", 640 * s, y, listNode, 1, true, 1.0f);
        // The tag is what ccTouchEnded checks before a claim; row 5 gets 105.
        state->setTag(row + kGetTagBase);
        break;
    }
    rowStates[row] = state.get();
}

int MainAchievementScene::rowAt(Vec2 listPoint) const
{
    const float s = fScaleN;
    // Rows scrolled out of the window are tested too; ccTouchBegan keeps them from being hit by
    // asking only about points inside listArea.
    for (int row = 0; row < kRowCount; ++row) {
        const engine::Sprite* state = rowStates[row];
        const engine::Size box = state->boundingBox().size;
        const engine::Size size = state->getContentSize();
        const engine::Rect hit { state->getPosition() - Vec2 { box.width / 2, box.height / 2 },
            engine::Size { size.width * s, size.height * s } };
        if (hit.containsPoint(listPoint))
            return row;
    }
    return -1;
}

bool MainAchievementScene::ccTouchBegan(engine::Touch* touch)
{
    const Vec2 p = convertTouchToNodeSpace(touch);
    previousPoint = p;
    pressPoint = p;
    pressedRow = -1;
    dragging = false;
    if (listArea().containsPoint(p)) {
        dragging = true;
        const engine::Size size = listNode->getContentSize();
        // Turns a page point into a list point: subtract the list's centre, then add half its
        // size, since list coordinates start at the lower left corner. In a list of 760 by 380, a
        // touch 10 to the right of the centre becomes (390, 190).
        const Vec2 listPoint = p - Vec2 { winSize.width / 2, winSize.height / 2 + 40 * fScaleN }
            + Vec2 { size.width / 2, size.height / 2 };
        pressedRow = rowAt(listPoint);
    }
    // Presses outside the list are accepted too, but with dragging false the move and end handlers
    // ignore them.
    return true;
}

void MainAchievementScene::moveRows(float dy)
{
    for (int row = 0; row < kRowCount; ++row) {
        for (engine::Node* node :
            { static_cast<engine::Node*>(rowBars[row]), static_cast<engine::Node*>(rowStates[row]) })
            node->setPositionY(node->getPositionY() + dy);
    }
}

void MainAchievementScene::clampThumb()
{
    // The limits are for the thumb's centre: a track from 0 to 400 with a thumb 80 high allows 40
    // to 360.
    const engine::Rect track = scrollTrack->boundingBox();
    const float half = scrollThumb->boundingBox().size.height / 2;
    const float top = track.maxY() - half;
    const float bottom = track.minY() + half;
    // When the thumb is the longer of the two, its top stays at the track's top.
    scrollThumb->setPositionY(std::max(std::min(scrollThumb->getPositionY(), top), std::min(bottom, top)));
}

void MainAchievementScene::ccTouchMoved(engine::Touch* touch)
{
    if (!dragging)
        return;
    currentPoint = convertTouchToNodeSpace(touch);
    if (listArea().containsPoint(currentPoint)) {
        const float dy = currentPoint.y - previousPoint.y;
        moveRows(dy);
        const float travel = scrollTrack->boundingBox().size.height - scrollThumb->boundingBox().size.height;
        // The thumb runs against the rows, its step scaled by travel over scroll range. At scale 1
        // with a travel of 314, dragging the rows up by 157 moves the thumb down by 157 * 314 /
        // 1570 = 31.4.
        scrollThumb->setPositionY(scrollThumb->getPositionY() - dy * travel / (kScrollRange * fScaleN));
        clampThumb();
    }
    // Updated even while the finger is outside the list, so that the rows do not jump by the whole
    // detour when it returns.
    previousPoint = currentPoint;
}

void MainAchievementScene::snapBack()
{
    const float s = fScaleN;
    const float h = winSize.height;
    // Finds how far the list was pulled past either end. At scale 1 and a height of 480 the limits
    // are 360 and 40: a first row whose top is at 330 gives dy = 30, a last row whose bottom is at
    // 65 gives dy = -25. With both ends beyond their limits dy stays 0.
    const float top = rowBars[rowOrder.front()]->boundingBox().maxY();
    const float bottom = rowBars[rowOrder.back()]->boundingBox().minY();
    float dy = 0;
    if (top < h / 2 + 120 * s)
        dy = h / 2 + 120 * s - top;
    else if (bottom > h / 2 - 200 * s)
        dy = h / 2 - 200 * s - bottom;
    for (int row = 0; row < kRowCount; ++row) {
        rowBars[row]->runAction(engine::MoveBy::create(0.3f, { 0, dy }));
        rowStates[row]->runAction(engine::MoveBy::create(0.3f, { 0, dy }));
    }
}

void MainAchievementScene::ccTouchEnded(engine::Touch* touch)
{
    if (!dragging)
        return;
    const Vec2 end = convertTouchToNodeSpace(touch);
    snapBack();
    clampThumb();
    // The row comes from the press, not the release, so a small slip off the button still claims;
    // the tag test turns away open and got rows.
    if (pressedRow >= 0 && pressPoint.distance(end) < kClaimSlop * fScaleN) {
        engine::Sprite* state = rowStates[pressedRow];
        if (state->isVisible() && state->getTag() == pressedRow + kGetTagBase)
            claim(pressedRow);
    }
    dragging = false;
    pressedRow = -1;
}

void MainAchievementScene::claim(int row)
{
    engine::Sprite* state = rowStates[row];
    const float scale = state->getScale();
    state->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.12f, scale * 1.2f), engine::ScaleTo::create(0.12f, scale)));
    state->setTexture("button/btn_got.png");
    // Without its tag the button fails the test in ccTouchEnded, so a second tap cannot pay the
    // row again.
    state->setTag(engine::Node::kNoTag);

    const int diamonds = BalanceTables::achieveRewardDiamonds(row + 1);
    char text[64];
    std::snprintf(text, sizeof text, "You got %d diamonds!", diamonds);
    showMessage(2, text);
    // The claim and its spin points are written before the diamond write, so its flush makes all three durable
    // together.
    claimed[row] = 1;
    // init reads this same key, also with row + 1, and takes only the value 1 as claimed.
    engine::SettingsStore::shared().setInt(ProgressStore::key(ProgressKey::achieveGet, row + 1), 1);
    addSpinPoints(kAchievementSpinPoints);
    setDiamondValue(ProgressStore::saturatedSum(gPlayerDiamond, diamonds));
}

void MainAchievementScene::setDiamondValue(int value)
{
    ProgressStore::setDiamondValue(value);
}

void MainAchievementScene::showMessage(int kind, const std::string& text)
{
    CommonUtiles::showMessage(this, kind, text);
}
