/*
 * Draws the level map and turns taps and drags into a page change or a chosen level. The current
 * page, its first level and the number of cleared levels decide what the panel shows. The page and
 * its first level change as soon as a page change starts, while the panel keeps its old content
 * until it has left the screen. Content is then rebuilt from nothing, so the button, label and
 * effect pointers belong to one page only. Running actions on the panel serve as the busy flag,
 * and an open ready screen blocks attempts to enable input again.
 */
#include "shell/MainMapScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/MenuParts.h"
#include "foundation/ProgressStore.h"
#include "level/GameReadyScene.h"
#include "shell/MainMenuScene.h"

#include <algorithm>
#include <string>

using engine::Vec2;

namespace {

constexpr int kTabChangeSound = 72;
constexpr int kButtonSound = 32;
// Arrows, dots and marker are hit areas and ornaments over the panel; the level buttons sit in the panel itself.
constexpr int kArrowMenuZ = 2;
constexpr int kDotZ = 3;
constexpr int kGreenArrowZ = 4;
constexpr int kLevelMenuZ = 1;
constexpr int kPanelLabelZ = 3;
// The page arrows are only touch areas: their picture is all but transparent, the blink and spread effects show.
constexpr uint8_t kArrowItemOpacity = 2;
constexpr float kMarkerPulseScale = 1.2f;

// The right arrow is the left picture flipped, and both looks use the same image, so a press shows
// no change. The item starts hidden and firstTitleEffect reveals it.
engine::RefPtr<engine::MenuItemSprite> makeArrowItem(
    bool mirrored, float x, float y, int tag, engine::MenuItem::Handler handler)
{
    auto normal = engine::Sprite::create("animation/arrow_left_eff2.png");
    auto selected = engine::Sprite::create("animation/arrow_left_eff2.png");
    for (engine::Sprite* look : { normal.get(), selected.get() }) {
        look->setOpacity(kArrowItemOpacity);
        look->setFlipX(mirrored);
    }
    auto item = engine::MenuItemSprite::create(normal, selected, std::move(handler));
    item->setScale(fScaleN * fScaleRetina);
    item->setPosition(x, y);
    item->setTag(tag);
    item->setVisible(false);
    return item;
}

// The sprite is created without a picture because the endless animation supplies its frames. It
// starts hidden but already animates, so showing it later needs only the visible flag. The callers
// keep raw pointers and rely on the parent to keep the sprite alive.
engine::RefPtr<engine::Sprite> makeArrowEffect(
    engine::Node* parent, Vec2 at, bool mirrored, int z, const char* animation)
{
    auto sprite = engine::Sprite::create();
    sprite->setScale(fScaleN * fScaleRetina);
    sprite->setPosition(at);
    sprite->setFlipX(mirrored);
    sprite->setVisible(false);
    parent->addChild(sprite, z);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return sprite;
}

} // namespace

// With five levels per page, 4 cleared levels give 4 / 5 + 1 = page 1, and 5 give page 2, so
// finishing a page opens the next one. The limit matters once everything is cleared, when the sum
// would point past the last page that has levels.
int MainMapScene::lastOpenPage(int clearedLevel)
{
    return std::min(clearedLevel / kLevelsPerPage + 1, kWorldPages);
}

// The place is zero-based here, while the computed next place counts from 1. With 7 levels cleared
// the last open page is 2 and next is 7 - 10 + 6 = 3: places 0 and 1 (levels 6 and 7) are cleared,
// place 2 (level 8) is new, and places 3 and 4 are locked.
MainMapScene::LevelLook MainMapScene::levelLook(int page, int place, int clearedLevel)
{
    const int last = lastOpenPage(clearedLevel);
    if (page > last)
        return LevelLook::Locked;
    if (page < last)
        return LevelLook::Cleared;
    // The place (1..5) of the next level to play; with every level cleared it stays on the last one.
    const int next = std::min(clearedLevel - kLevelsPerPage * page + 6, kLevelsPerPage);
    if (place + 1 < next)
        return LevelLook::Cleared;
    return place + 1 == next ? LevelLook::New : LevelLook::Locked;
}

// Pages count from 1 and wrap around, and the range includes pages beyond kWorldPages, which show
// only the coming-soon picture.
int MainMapScene::nextPage(int page)
{
    return page >= kPageCount ? 1 : page + 1;
}

int MainMapScene::previousPage(int page)
{
    return page <= 1 ? kPageCount : page - 1;
}

// Builds the fixed parts only: panel, dots, marker and arrows. The level buttons come later, from
// firstTitleEffect or from a page change, and the arrows and their effects stay hidden until
// firstTitleEffect.
bool MainMapScene::init(int requestedPage)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    // No drag pages the map before it has appeared: its opening decides, by the tutorial, whether touches count.
    setTouchEnabled(false);

    // The page must be in range before anything else is built, since placeMarker uses page - 1 as
    // an index into the dots.
    page = std::clamp(requestedPage, 1, kPageCount);
    if (page != requestedPage)
        engine::Log::line("MainMapScene: page %d does not exist; showing page %d", requestedPage, page);
    // The first level of a page: page 1 starts at 5 - 4 = 1 and page 2 at 10 - 4 = 6.
    firstLevel = kLevelsPerPage * page - 4;
    clearedLevel = ProgressStore::readCompleteLevel();
    lastPage = lastOpenPage(clearedLevel);

    mapPanel = CommonUtiles::newSprite("background/bg_map.png", w / 2, h / 2 + 38 * s, this, 0).get();

    for (int i = 0; i < kPageCount; ++i) {
        pageDots[i] = CommonUtiles::newSprite(
            "common/icon_mapnum_circle2.png", w / 2 - 120 * s + 30 * s * i, h / 2 - 140 * s, this, kDotZ)
                          .get();
    }
    pageMarker = CommonUtiles::newSprite("common/icon_mapnum_circle1.png", 0, 0, this, kDotZ).get();
    const char* arrows[] = { "common/arrow_green_left.png", "common/arrow_green_right.png", "common/arrow_green_up.png",
        "common/arrow_green_down.png" };
    for (size_t i = 0; i < greenArrows.size(); ++i)
        greenArrows[i] = CommonUtiles::newSprite(arrows[i], 0, 0, this, kGreenArrowZ).get();
    // Needs the page, the dots, the marker and the green arrows, so it can run only after all of
    // them exist.
    placeMarker();

    // The arrows sit 30 scaled points inside the panel's edges as they are at rest. They are
    // children of the scene, not of the panel, so they stay in place while pages fly in and out.
    const engine::Rect panelBox = mapPanel->boundingBox();
    const float arrowY = h / 2 + 38 * s;
    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    auto left = makeArrowItem(false, panelBox.minX() + 30 * s, arrowY, kLeftArrowTag, handler);
    auto right = makeArrowItem(true, panelBox.maxX() - 30 * s, arrowY, kRightArrowTag, handler);
    leftArrowItem = left.get();
    rightArrowItem = right.get();
    auto arrowMenu = engine::Menu::create(left, right);
    // With the menu at the origin, the items' positions are also scene positions, which lets the
    // effects below reuse them directly.
    arrowMenu->setPosition(0, 0);
    addChild(arrowMenu, kArrowMenuZ);

    leftBlink = makeArrowEffect(this, left->getPosition(), false, 3, "arrow_blink_anim").get();
    rightBlink = makeArrowEffect(this, right->getPosition(), true, 3, "arrow_blink_anim").get();
    leftSpread = makeArrowEffect(this, left->getPosition(), false, 2, "arrow_spread_anim").get();
    // Only the blink points; the spread plays the same way on both sides.
    rightSpread = makeArrowEffect(this, right->getPosition(), false, 2, "arrow_spread_anim").get();
    return true;
}

MainMenuScene* MainMapScene::parentMenu() const
{
    return dynamic_cast<MainMenuScene*>(getParent());
}

// True while the main menu shows the ready screen. Without a main menu as parent it is false, so
// nothing is held back.
bool MainMapScene::held() const
{
    const MainMenuScene* menu = parentMenu();
    return menu && menu->isReadyScreenOpen();
}

// Any action on the panel itself counts as a page change, so an idle or decorative action run on
// it would block paging and level choice. Effects on the panel's children do not count.
bool MainMapScene::isPageChanging() const
{
    return mapPanel && mapPanel->numberOfRunningActions() > 0;
}

// Null for a place out of range, for a locked level, which has only a picture, and for pages whose
// content is not built yet.
engine::MenuItemSprite* MainMapScene::getLevelButton(int place) const
{
    return place >= 0 && place < kLevelsPerPage ? levelButtons[place] : nullptr;
}

engine::Sprite* MainMapScene::getArrowEffect(int k) const
{
    const std::array<engine::Sprite*, 4> effects { leftBlink, rightBlink, leftSpread, rightSpread };
    return k >= 0 && k < int(effects.size()) ? effects[k] : nullptr;
}

// Switching off works at any time, but a request to switch on is turned into off while the ready
// screen is open. The arrows and level buttons follow the same rule, so a late callback cannot
// wake the map underneath.
void MainMapScene::setOwnTouch(bool enabled)
{
    setTouchEnabled(enabled && !held());
}

void MainMapScene::setArrowsEnabled(bool enabled)
{
    leftArrowItem->setEnabled(enabled && !held());
    rightArrowItem->setEnabled(enabled && !held());
}

void MainMapScene::setMenuEnabled(bool enabled)
{
    setOwnTouch(enabled);
    for (engine::MenuItemSprite* button : levelButtons) {
        if (button)
            button->setEnabled(enabled && !held());
    }
    setArrowsEnabled(enabled);
}

// Moves the marker and its four green arrows to the current page's dot and restarts their motion.
// The old actions are stopped first because they would otherwise add up with the new ones.
void MainMapScene::placeMarker()
{
    const float s = fScaleN;
    const float rest = s * fScaleRetina;
    const Vec2 at = pageDots[page - 1]->getPosition();
    pageMarker->stopAllActions();
    // The pulse may have been stopped halfway, so the scale is put back to its resting value
    // before a new pulse starts.
    pageMarker->setScale(rest);
    pageMarker->setPosition(at);
    pageMarker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, rest * kMarkerPulseScale), engine::ScaleTo::create(0.2f, rest))));

    const Vec2 offsets[] = { { -22 * s, 0 }, { 22 * s, 0 }, { 0, 18 * s }, { 0, -18 * s } };
    // Each arrow swings towards the dot and back by the same distance, so the endless MoveBy pairs
    // do not drift.
    const Vec2 swings[] = { { 12 * s, 0 }, { -12 * s, 0 }, { 0, -10 * s }, { 0, 10 * s } };
    for (size_t i = 0; i < greenArrows.size(); ++i) {
        greenArrows[i]->stopAllActions();
        greenArrows[i]->setPosition(at + offsets[i]);
        greenArrows[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.15f, swings[i]), engine::MoveBy::create(0.15f, -swings[i]))));
    }
}

// Reveals the arrows and their effects at once and builds the level buttons 0.6 seconds later. The
// tutorial step is checked again at that moment, and without it the panel stays empty.
void MainMapScene::firstTitleEffect()
{
    leftArrowItem->setVisible(true);
    rightArrowItem->setVisible(true);
    // Before the arsenal tutorial the map is only a picture.
    if (!MenuParts::guideDone(2))
        setArrowsEnabled(false);
    setOwnTouch(MenuParts::guideDone(2));
    for (engine::Sprite* effect : { leftBlink, rightBlink, leftSpread, rightSpread })
        effect->setVisible(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::CallFunc::create([this] {
        // A page changed meanwhile has built its own content.
        if (MenuParts::guideDone(2) && mapPanel->getChildrenCount() == 0)
            addMapContent();
    })));
}

void MainMapScene::lampHideEffectForChangeTab()
{
    for (engine::Sprite* effect : { leftBlink, rightBlink, leftSpread, rightSpread })
        effect->setVisible(false);
    leftArrowItem->setVisible(false);
    rightArrowItem->setVisible(false);
}

// The tables give fractions of the panel's size, so the result is in the panel's own coordinates
// and suits only children placed at its origin.
Vec2 MainMapScene::levelPlace(int place) const
{
    const engine::Size panel = mapPanel->getContentSize();
    return { BalanceTables::mapLevelPositionX(page, place) * panel.width,
        BalanceTables::mapLevelPositionY(page, place) * panel.height };
}

void MainMapScene::addLevelNumber(engine::Node* parent, int place, Vec2 position, int z)
{
    auto label = engine::LabelBMFont::create(MenuParts::number(firstLevel + place), "fonts/white.fnt");
    label->setPosition(position);
    parent->addChild(label, z);
    levelLabels[place] = label.get();
}

// The same sum as in levelLook, counted from 1. A page beyond the open ones can give less than 1,
// for example 7 - 15 + 6 = -2 for page 3 with 7 levels cleared, which is why the caller checks
// before it subtracts 1.
int MainMapScene::newLevelPlace() const
{
    return std::min(clearedLevel - kLevelsPerPage * page + 6, kLevelsPerPage);
}

// Fills an empty panel for the current page; callers must have removed the old children, because
// nothing is removed here.
void MainMapScene::addMapContent()
{
    const engine::Size panel = mapPanel->getContentSize();
    // These pointers may still name children that enterPage has just removed, so they are cleared
    // before anything can use them. Locked places and the coming-soon page leave them null.
    levelButtons.fill(nullptr);
    levelLabels.fill(nullptr);
    newLevelEffect = nullptr;
    newLevelLight = nullptr;

    if (page > kWorldPages) {
        MenuParts::addPicture(mapPanel, "common/txt_comingsoon.png", panel.width / 2, panel.height / 2);
        return;
    }
    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    mapPanel->addChild(menu, kLevelMenuZ);
    const Vec2 inButton { 42, 82 };
    for (int place = 0; place < kLevelsPerPage; ++place) {
        const int level = firstLevel + place;
        const Vec2 at = levelPlace(place);
        const Vec2 overButton { at.x, at.y + 40 };
        grades[place] = ProgressStore::readSuccessType(level, ProgressDefault::successTypeOnLevelMap);
        switch (levelLook(page, place, clearedLevel)) {
        case LevelLook::Locked: {
            // A locked level is a plain picture outside the menu, so it has no handler and cannot
            // be chosen.
            auto marker = MenuParts::addPicture(mapPanel, "button/level_normal_no.png", at.x, at.y, kLevelMenuZ);
            marker->setScale(0.2f);
            marker->runAction(engine::ScaleTo::create(0.2f, 1.0f));
            addLevelNumber(marker.get(), place, inButton, 1);
            break;
        }
        case LevelLook::Cleared: {
            const char* image = "button/level_normal_icon1.png";
            // The place doubles as the menu tag, which backCallBack reads back as the level's
            // place. The arrow tags must therefore stay outside 0 to kLevelsPerPage - 1.
            auto button = CommonUtiles::newMenuSprite(image, image, image, at.x, at.y, 0.2f, place, handler);
            button->runAction(engine::ScaleTo::create(0.2f, 1.0f));
            menu->addChild(button);
            MenuParts::addPicture(button.get(), "common/success_star" + std::to_string(grades[place]) + ".png", 46, 6);
            // On finished pages the number is inside the button and grows with it. On the last
            // open page it hangs on the panel, 40 points above the button's position, as it does
            // for the new level.
            if (page < lastPage)
                addLevelNumber(button.get(), place, inButton, 1);
            else
                addLevelNumber(mapPanel, place, overButton, kPanelLabelZ);
            levelButtons[place] = button.get();
            break;
        }
        case LevelLook::New: {
            const char* image = "button/level_normal_icon2.png";
            auto button = CommonUtiles::newMenuSprite(image, image, image, at.x, at.y, 1.0f, place, handler);
            // The new level's button stays hidden until the opening effect ends and
            // newLevelRotEffect shows it.
            button->setVisible(false);
            menu->addChild(button);
            addLevelNumber(mapPanel, place, overButton, kPanelLabelZ);
            levelButtons[place] = button.get();

            auto effect = MenuParts::addPicture(mapPanel, "animation/newlevel_effect1.png", at.x, at.y, 0);
            effect->setScale(1.4f);
            effect->setOpacity(0);
            effect->runAction(engine::RepeatForever::create(engine::Animate::create("newlevel_eff_anim")));
            // The steps add up to 0.75 seconds, longer than the 0.5 seconds the panel needs to fly
            // in from enterPage. This order matters: newLevelRotEffect gives up while the panel
            // moves, and nothing calls it a second time for this content, so a slower entry would
            // leave the button hidden.
            effect->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.35f), engine::FadeTo::create(0.06f, 100),
                    engine::ScaleBy::create(0.06f, 1.3f), engine::ScaleBy::create(0.06f, 0.8f),
                    engine::DelayTime::create(0.1f), engine::ScaleBy::create(0.06f, 1.5f),
                    engine::ScaleBy::create(0.06f, 0.4f), engine::CallFunc::create([this] { newLevelRotEffect(); })));
            newLevelEffect = effect.get();
            newLevelLight = MenuParts::addPicture(mapPanel, "common/newlevel_light_effect.png", at.x, at.y, 0).get();
            newLevelLight->setVisible(false);
            break;
        }
        }
    }
    // The delayed build in firstTitleEffect can happen after the ready screen has opened, and
    // setMenuEnabled could not reach buttons that did not exist then, so they are switched off
    // here.
    if (held()) {
        for (engine::MenuItemSprite* button : levelButtons) {
            if (button)
                button->setEnabled(false);
        }
    }
}

void MainMapScene::newLevelRotEffect()
{
    // The effect that calls this may end while the panel is already leaving for another page: the buttons are the
    // old page's, and the new page brings its own effect.
    if (isPageChanging())
        return;
    const int place = newLevelPlace();
    if (place < 1 || !levelButtons[place - 1] || !newLevelLight)
        return;
    engine::MenuItemSprite* button = levelButtons[place - 1];
    button->setVisible(true);
    // The three ScaleBy steps leave the button at 1.2 * 0.8 * 1.2 = 1.152, so the closing ScaleTo
    // brings it back to exactly 1. Without it the button would grow with each round.
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(2.0f),
        engine::ScaleBy::create(0.06f, 1.2f), engine::ScaleBy::create(0.06f, 0.8f), engine::DelayTime::create(0.1f),
        engine::ScaleBy::create(0.06f, 1.2f), engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.06f, 1.0f))));
    newLevelLight->setVisible(true);
    newLevelLight->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360)));
    newLevelLight->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(1.0f),
        engine::FadeTo::create(0.06f, 60), engine::DelayTime::create(1.2f), engine::FadeTo::create(0.06f, 255))));
    if (MenuParts::guideDone(3)) {
        // The tutorial points at the new level; only that button leads on.
        setOwnTouch(false);
        setArrowsEnabled(false);
        if (MainMenuScene* menu = parentMenu())
            menu->showGuide1();
    } else {
        setOwnTouch(true);
    }
}

bool MainMapScene::ccTouchBegan(engine::Touch* touch)
{
    touchStart = convertTouchToNodeSpace(touch);
    return true;
}

// Only the horizontal distance counts, and it must exceed the scaled threshold. A drag to the
// right goes back a page and one to the left goes forward, as if the map were pulled along.
void MainMapScene::ccTouchEnded(engine::Touch* touch)
{
    touchEnd = convertTouchToNodeSpace(touch);
    const float dx = touchEnd.x - touchStart.x;
    const float reach = kDragPagePoints * fScaleN;
    if (dx > reach)
        changePage(false, true);
    else if (dx < -reach)
        changePage(true, true);
}

void MainMapScene::backCallBack(engine::MenuItem* sender)
{
    const int tag = sender ? sender->getTag() : engine::Node::kNoTag;
    if (tag >= 0 && tag < kLevelsPerPage)
        chooseLevel(tag);
    else if (tag == kLeftArrowTag)
        changePage(false, false);
    else if (tag == kRightArrowTag)
        changePage(true, false);
}

// Starts the departure and leaves the rest to enterPage, which runs at the end of the panel's
// action. The drag flag only makes the second part of the backward departure slower, 0.5 instead
// of 0.4 seconds.
void MainMapScene::changePage(bool next, bool byDrag)
{
    // A page change that still runs keeps the panel busy; a second drag or arrow tap meanwhile is ignored.
    if (isPageChanging())
        return;
    const float w = winSize.width;
    const float h = winSize.height;
    CommonUtiles::playBtnClkSound(kTabChangeSound);
    // The first level is derived from the page, so the two must change together; new content takes
    // its level numbers from it.
    page = next ? nextPage(page) : previousPage(page);
    firstLevel = kLevelsPerPage * page - 4;
    // The leaving buttons belong to the old page; they must not choose a level of the new one.
    for (engine::MenuItemSprite* button : levelButtons) {
        if (button)
            button->setEnabled(false);
    }
    if (next) {
        mapPanel->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleBy::create(0.1f, 0.8f), engine::MoveBy::create(0.1f, { 0, 0.15f * h })),
            engine::Spawn::create(engine::ScaleBy::create(0.2f, 0.6f), engine::MoveBy::create(0.2f, { 0, -h })),
            engine::CallFunc::create([this] { mapLeftMoveEnd(); })));
    } else {
        const float away = byDrag ? 0.5f : 0.4f;
        mapPanel->runAction(engine::Sequence::create(engine::Spawn::create(engine::ScaleBy::create(0.2f, 1.1f),
                                                         engine::MoveBy::create(0.2f, { -0.1f * w, -0.1f * h })),
            engine::Spawn::create(engine::ScaleBy::create(away, 0.1f), engine::MoveBy::create(away, { w, h })),
            engine::CallFunc::create([this] { mapRightMoveEnd(); })));
    }
    // The marker rests on the old page's dot during the departure, and placeMarker moves it once
    // the new page enters.
    pageMarker->stopAllActions();
    pageMarker->setScale(fScaleN * fScaleRetina);
    for (engine::Sprite* arrow : greenArrows)
        arrow->stopAllActions();
}

void MainMapScene::mapLeftMoveEnd()
{
    enterPage(true);
}

void MainMapScene::mapRightMoveEnd()
{
    enterPage(false);
}

// Swaps the content while the panel is off the screen, then flies it in with a small overshoot. It
// is called from the departing action and starts the next one at once.
void MainMapScene::enterPage(bool fromNext)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float rest = s * fScaleRetina;
    mapPanel->removeAllChildren(true);
    // The ScaleBy and MoveBy steps of the departure left the panel at an arbitrary size and place,
    // so both are set afresh before the entry.
    mapPanel->setScale(0.1f * rest);
    mapPanel->setPosition(w / 2, (fromNext ? 1.5f * h : -0.5f * h) + 38 * s);
    addMapContent();
    // Down from above for the next page, up from below for the previous one.
    const float dir = fromNext ? -1.0f : 1.0f;
    // The moves end at the resting height from both sides: 1.5 - 1.1 + 0.15 - 0.05 = 0.5 of the
    // screen height from above, and -0.5 + 1.1 - 0.15 + 0.05 = 0.5 from below. The last call sets
    // the exact position, so rounding cannot build up over many page changes.
    mapPanel->runAction(engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.1f * rest),
                                                     engine::MoveBy::create(0.3f, { 0, 1.1f * h * dir })),
        engine::Spawn::create(
            engine::ScaleTo::create(0.1f, 0.94f * rest), engine::MoveBy::create(0.1f, { 0, -0.15f * h * dir })),
        engine::Spawn::create(
            engine::ScaleTo::create(0.06f, rest), engine::MoveBy::create(0.1f, { 0, 0.05f * h * dir })),
        engine::CallFuncN::create([w, h, s](engine::Node* panel) { panel->setPosition(w / 2, h / 2 + 38 * s); })));
    placeMarker();
}

// Saves the chosen page and level, then opens the ready screen. A tap while the panel moves is
// ignored, because the page number may already differ from the buttons on show.
void MainMapScene::chooseLevel(int place)
{
    if (page > kWorldPages || isPageChanging())
        return;
    CommonUtiles::playBtnClkSound(kButtonSound);
    // The place is zero-based: page 2, place 2 gives 10 + 2 - 4 = level 8.
    const int level = kLevelsPerPage * page + place - 4;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt(ProgressKey::selectedMap, page);
    store.setInt(ProgressKey::currentLevel, level);
    // The choice is written out before the ready screen is created, so the saved values are
    // already current when it opens.
    store.flush();

    // Comes before the ready screen opens, so no second level or page change can be tapped beneath
    // it.
    setMenuEnabled(false);
    if (MainMenuScene* menu = parentMenu()) {
        menu->openReadyScreen();
        return;
    }
    engine::Log::line("MainMapScene: not on a main menu; the ready screen opens over the map's parent");
    if (engine::Node* parent = getParent()) {
        if (auto ready = GameReadyScene::create())
            parent->addChild(ready, MainMenuScene::kReadyScreenZ);
    }
}
