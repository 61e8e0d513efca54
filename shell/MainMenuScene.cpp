/*
 * Builds the main menu in timed steps and then swaps its pages. init makes the background and the
 * guide nodes, the bottom bar and corner buttons follow after 0.2 seconds, the level map half a
 * second later and working buttons another half second after that; each step uses nodes made by
 * the one before. Button presses arrive in backCallBack, which goes by the tag and either changes
 * the page or replaces the scene. A page change slides the old page out and creates the new one
 * from currentTab after a delay. Whether a button works is decided in setItemEnabled, from the
 * stored wish, the count of spin holds and the ready screen flag.
 */
#include "shell/MainMenuScene.h"

#include "arsenal/MainShopScene.h"
#include "arsenal/WeaponScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/MenuParts.h"
#include "foundation/ProgressStore.h"
#include "level/GameReadyScene.h"
#include "shell/FirstScene.h"
#include "shell/MainAchievementScene.h"
#include "shell/MainActScene.h"
#include "shell/MainMapScene.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr int kMapAppearSound = 44;
constexpr int kTabChangeSound = 72;
constexpr int kButtonSound = 32;
constexpr int kArsenalGuideLine = 11;
constexpr int kActGuideLine = 35;
constexpr float kSlideSeconds = 0.3f;
// Longer than kSlideSeconds, so the old page has slid out and removed itself before the next one
// is created. A delay under 0.3 seconds would show both at once.
constexpr float kNextPageDelay = 0.4f;
constexpr float kPageScaleInSeconds = 0.3f;
// The tab items' places inside the tab bar, in MainMenuTab order.
constexpr float kTabX[MainMenuScene::kTabCount] = { 143, 252, 357, 462 };

// Tabs count from 0 but the image files from 1: prefix "btn" with tab 0 gives
// button/btn_left_tab1.png.
std::string tabImage(const char* prefix, int tab)
{
    return std::string("button/") + prefix + "_left_tab" + std::to_string(tab + 1) + ".png";
}

} // namespace

bool MainMenuScene::init()
{
    // The back key does nothing here, but the menu takes it so that no screen behind it does.
    setKeypadEnabled(true);
    CommonUtiles::startScreenMusic("sound/music_map.mp3");
    CommonUtiles::playBtnClkSound(kMapAppearSound);

    const float w = winSize.width;
    const float h = winSize.height;
    background = CommonUtiles::newBgSprite("background/bg_main.png", w / 2, h / 2, this, 0).get();
    // Must come before the timers are set up, since showBottomPadAction may show the arsenal
    // prompt on these nodes.
    buildGuideNodes();

    schedule(&MainMenuScene::onSecondTimer, 1.0f);
    scheduleOnce(&MainMenuScene::showBottomPadAction, 0.2f);
    return true;
}

void MainMenuScene::onSecondTimer(float)
{
    timeLineClockTick();
}

void MainMenuScene::showBottomPadAction(float)
{
    const float w = winSize.width;
    const float s = fScaleN;
    const float r = fScaleRetina;

    auto bar = CommonUtiles::newSprite("common/lefttab_bar.png", w / 2 - 30 * s, -200 * s, this, 2);
    bar->setAnchorPoint({ 0.5f, 0 });
    // Rises by 200 from 200 below the edge, then dips 30 and comes back, so the moves add up to
    // exactly y = 0. Changing one of them alone would leave the bar off its place.
    bar->runAction(engine::Sequence::create(engine::MoveBy::create(0.24f, { 0, 200 * s }),
        engine::MoveBy::create(0.06f, { 0, -30 * s }), engine::MoveBy::create(0.06f, { 0, 30 * s })));
    tabBar = bar.get();

    auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    auto tabMenu = engine::Menu::create();
    for (int tab = 0; tab < kTabCount; ++tab) {
        // The loop index serves as tag, as index into tabItems and as MainMenuTab value, which is
        // why backCallBack can pass a tag straight to changeTab.
        auto item = CommonUtiles::newMenuSprite1(
            tabImage("btn", tab), tabImage("bts", tab), tabImage("btn", tab), kTabX[tab], 0, 1.0f, tab, handler);
        item->setAnchorPoint({ 0.5f, 0 });
        tabMenu->addChild(item);
        tabItems[tab] = item.get();
    }
    tabMenu->setPosition(0, 0);
    // Being children of the bar, the tabs ride in with it. The two corner buttons belong to the
    // scene instead and wait outside the window until showMapAction moves them in.
    bar->addChild(tabMenu);

    auto back = CommonUtiles::newMenuSprite1("button/btn_back.png", "button/bts_back.png", "button/btn_back.png",
        -200 * s, -150 * s, s * r, kBackTag, handler);
    auto arsenal = CommonUtiles::newMenuSprite("button/btn_weapon.png", "button/btn_weapon.png",
        "button/btn_weapon.png", w + 200 * s, -150 * s, s * r, kArsenalTag, handler);
    backItem = back.get();
    arsenalItem = arsenal.get();
    auto cornerMenu = engine::Menu::create(back, arsenal);
    cornerMenu->setPosition(0, 0);
    addChild(cornerMenu, 3);

    markTab(kMainMenuTabMap);
    // Keeps all six buttons off during the opening; setInitMenuEnable decides a second later which
    // of them start to work.
    setMenuEnabled(false);

    if (!MenuParts::guideDone(2)) {
        // A new player goes to the arsenal first: only its button will work.
        guideMask->setVisible(true);
        showGuideText(kArsenalGuideLine);
        // Drawn at z 5, above the corner menu at z 3, so the arsenal button stands out while the
        // tutorial asks for it. goArsenal removes it.
        weaponButtonCopy
            = CommonUtiles::newSprite("button/btn_weapon.png", w - 85 * s, 45 * s, this, 5, true, 1.0f).get();
        guideFinger->setPosition(w - 80 * s, 80 * s);
        guideFinger->setVisible(true);
        showCircleEffect({ w - 80 * s, 70 * s });
    }
    scheduleOnce(&MainMenuScene::showMapAction, 0.5f);
}

void MainMenuScene::showMapAction(float)
{
    const float w = winSize.width;
    const float s = fScaleN;
    addInitMapLayer();
    markTab(kMainMenuTabMap);

    // Waits for the map to fly in, moves to the target and shakes twice. Each shake is undone by
    // its opposite, so the button ends exactly at the given place whatever dy is; the two buttons
    // get opposite signs and tilt in mirrored directions.
    auto wobble = [s](Vec2 to, float dy) {
        return engine::Sequence::create(engine::DelayTime::create(0.3f), engine::MoveTo::create(0.1f, to),
            engine::MoveBy::create(0.06f, { 20 * s, dy }), engine::MoveBy::create(0.06f, { -20 * s, -dy }),
            engine::MoveBy::create(0.06f, { 20 * s, dy }), engine::MoveBy::create(0.06f, { -20 * s, -dy }));
    };
    backItem->runAction(wobble({ 50 * s, 42 * s }, 15 * s));
    arsenalItem->runAction(wobble({ w - 85 * s, 42 * s }, -15 * s));
    scheduleOnce(&MainMenuScene::setInitMenuEnable, 0.5f);
}

void MainMenuScene::addInitMapLayer()
{
    const float w = winSize.width;
    const float h = winSize.height;
    currentTab = kMainMenuTabMap;
    auto map = MainMapScene::create(ProgressStore::readMapCenterPage());
    // mapLayer stays null in this case, which is why its users in this class test it first.
    if (!map)
        return;
    map->setPosition(w / 2, h / 2);
    // Tiny at the upper right corner, it flies in to fill the window.
    CommonUtiles::pivotAtCentre(map.get());
    // The offset of half a window puts the shrunken map's centre at the corner (w, h). The move by
    // (-w/2, -h/2) then brings the layer to (0, 0) while it grows.
    map->setScale(0.1f);
    addChild(map, 1);
    mapLayer = map.get();
    // The ready screen can be opened before the map exists, and openReadyScreen can only disable a
    // map that is already there, so a later one is disabled on arrival.
    if (readyScreenOpen_)
        map->setMenuEnabled(false);
    map->runAction(
        engine::Spawn::create(engine::EaseBackInOut::create(engine::MoveBy::create(0.3f, { -w / 2, -h / 2 })),
            engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.0f), engine::ScaleTo::create(0.1f, 0.9f),
                engine::ScaleTo::create(0.1f, 1.0f), engine::ScaleTo::create(0.06f, 0.9f),
                engine::ScaleTo::create(0.06f, 1.0f))));
    MainMapScene* page = map.get();
    // The scaling takes 0.3 + 0.1 + 0.1 + 0.06 + 0.06 = 0.62 seconds, so the title effect at 0.7
    // starts on a map at rest. The action runs on the map itself, so the captured pointer is used
    // only while the map is there to run it.
    map->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7f), engine::CallFunc::create([page] { page->firstTitleEffect(); })));
}

// Switches everything on first and then takes buttons away according to the tutorial's progress.
// The order matters, because setMenuEnabled overwrites the wish of every button.
void MainMenuScene::setInitMenuEnable(float)
{
    setMenuEnabled(true);
    // With this step still open, the block leaves the arsenal as the only one of the six buttons
    // that works.
    if (!MenuParts::guideDone(2)) {
        setTabsEnabled(false);
        setItemEnabled(kBackTag, false);
    }
    if (MenuParts::guideDone(3)) {
        // The level map's own prompt leads on from here.
        setTabsEnabled(false);
        setItemEnabled(kBackTag, false);
        setItemEnabled(kArsenalTag, false);
    }
}

void MainMenuScene::setMenuEnabled(bool enabled)
{
    // The layer's own touch depends on the ready screen but not on a spin's hold, which acts on
    // the six buttons alone.
    setTouchEnabled(enabled && !readyScreenOpen_);
    for (int tag = 0; tag <= kArsenalTag; ++tag)
        setItemEnabled(tag, enabled);
    if (enabled)
        markTab(currentTab);
}

// Gives null for an index outside 0 to 3, and also for a valid one until showBottomPadAction has
// made the tabs.
engine::MenuItemSprite* MainMenuScene::getTabItem(int tab) const
{
    return tab >= 0 && tab < kTabCount ? tabItems[tab] : nullptr;
}

engine::MenuItemSprite* MainMenuScene::itemByTag(int tag) const
{
    if (tag == kBackTag)
        return backItem;
    if (tag == kArsenalTag)
        return arsenalItem;
    return getTabItem(tag);
}

// The wish is stored before the conditions are applied, even if the button doesn't exist yet. For
// example, enabling tab 1 during a spin stores true but leaves the item off; the end of the hold
// applies the true. The tag must be 0 to 5, as it indexes wantedEnabled_ unchecked.
void MainMenuScene::setItemEnabled(int tag, bool enabled)
{
    wantedEnabled_[tag] = enabled;
    if (engine::MenuItemSprite* item = itemByTag(tag))
        item->setEnabled(enabled && spinHolds_ == 0 && !readyScreenOpen_);
}

// Feeds each stored wish back in, which leaves the wishes unchanged and only works out the items'
// states again.
void MainMenuScene::applyItemStates()
{
    for (int tag = 0; tag <= kArsenalTag; ++tag)
        setItemEnabled(tag, wantedEnabled_[tag]);
}

void MainMenuScene::setTabsEnabled(bool enabled)
{
    for (int tab = 0; tab < kTabCount; ++tab)
        setItemEnabled(tab, enabled);
}

void MainMenuScene::holdForSpin(bool hold)
{
    // Two holds and one release leave 1, so the buttons stay off until the second release. The
    // floor of 0 absorbs a release without a hold; at -1 the test for 0 in setItemEnabled would
    // fail and keep the buttons off.
    spinHolds_ = std::max(0, spinHolds_ + (hold ? 1 : -1));
    applyItemStates();
}

// Changes only the look of the tabs, not currentTab. Tabs that don't exist yet are passed over, so
// it can be called before the bar is built.
void MainMenuScene::markTab(int tab)
{
    for (int k = 0; k < kTabCount; ++k) {
        if (!tabItems[k])
            continue;
        if (k == tab)
            tabItems[k]->selected();
        else
            tabItems[k]->unselected();
    }
}

void MainMenuScene::backCallBack(engine::MenuItem* sender)
{
    // A null sender gets kNoTag, which matches no button and ends in the log line below.
    const int tag = sender ? sender->getTag() : engine::Node::kNoTag;
    if (tag >= 0 && tag < kTabCount) {
        if (changingTab_) {
            // The previous page change still runs; the press only leaves the marks as they were.
            markTab(currentTab);
            return;
        }
        markTab(tag);
        // Pressing the tab of the page already shown only restores the marks; the page isn't built
        // again.
        if (tag != currentTab) {
            CommonUtiles::playBtnClkSound(kTabChangeSound);
            changeTab(tag);
        }
        // Comes up at once, while the activities page itself is created only after kNextPageDelay.
        // It also appears when that tab is pressed with its page already open.
        if (tag == kMainMenuTabAct && !MenuParts::guideDone(5))
            showActGuidePrompt();
        return;
    }
    if (tag == kBackTag)
        goBack();
    else if (tag == kArsenalTag)
        goArsenal();
    else
        engine::Log::line("MainMenuScene: no button has tag %d; ignored", tag);
}

// The old page goes first, then currentTab changes, because showNextLayer reads it later to know
// what to create. The corner buttons are visible only with the level map. changingTab_ holds off
// further tab presses for 0.4 + 0.3 = 0.7 seconds.
void MainMenuScene::changeTab(int tab)
{
    removePages();
    currentTab = tab;
    const bool corners = tab == kMainMenuTabMap;
    backItem->setVisible(corners);
    arsenalItem->setVisible(corners);
    changingTab_ = true;
    scheduleOnce(&MainMenuScene::showNextLayer, kNextPageDelay);
}

void MainMenuScene::removePages()
{
    if (mapLayer)
        mapLayer->lampHideEffectForChangeTab();
    // The guide bonus picture belongs to the activities page's bonus button; it leaves with that page.
    if (actLayer)
        removeChildByTag(kGuideBonusTag);
    const float w = winSize.width;
    engine::Layer* pages[] = { mapLayer, shopLayer, actLayer, rankLayer };
    for (engine::Layer* page : pages) {
        if (!page)
            continue;
        // The page leaves by one window width to the right and stays in its member until the slide
        // ends, so the getters still return it for that time.
        page->runAction(
            engine::Sequence::create(engine::EaseBackIn::create(engine::MoveBy::create(kSlideSeconds, { w, 0 })),
                engine::CallFunc::create([this, page] {
                    // The matching member is cleared before the page is removed, since the removal
                    // may destroy the page and the member would then dangle.
                    if (page == mapLayer)
                        mapLayer = nullptr;
                    else if (page == shopLayer)
                        shopLayer = nullptr;
                    else if (page == actLayer)
                        actLayer = nullptr;
                    else if (page == rankLayer)
                        rankLayer = nullptr;
                    page->removeFromParent(true);
                })));
    }
}

void MainMenuScene::showNextLayer(float)
{
    // Holds the new page until addChild hands it to the scene; the members are plain pointers and
    // don't keep it alive.
    engine::RefPtr<engine::Layer> page;
    switch (currentTab) {
    case kMainMenuTabMap: {
        auto map = MainMapScene::create(ProgressStore::readMapCenterPage());
        mapLayer = map.get();
        page = map;
        break;
    }
    case kMainMenuTabShop: {
        auto shop = MainShopScene::create();
        shopLayer = shop.get();
        page = shop;
        break;
    }
    case kMainMenuTabAct: {
        auto act = MainActScene::create(0);
        actLayer = act.get();
        page = act;
        break;
    }
    default: {
        auto rank = MainAchievementScene::create();
        rankLayer = rank.get();
        page = rank;
        break;
    }
    }
    // If a page can't be created, its member is null and the area stays empty, with the tab bar
    // still usable.
    if (page) {
        page->setPosition(0, 0);
        CommonUtiles::pivotAtCentre(page.get());
        page->setScale(1.2f);
        addChild(page, 1);
        page->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(kPageScaleInSeconds, 1.0f)));
        if (currentTab == kMainMenuTabMap && mapLayer)
            mapLayer->firstTitleEffect();
    }
    // Stands outside the test above so that a failed page also ends the change; otherwise
    // changingTab_ would stay true and tab presses would be ignored from then on.
    scheduleOnce(
        "tabChangeEnd", [this](float) { changingTab_ = false; }, kPageScaleInSeconds);
}

void MainMenuScene::showActGuidePrompt()
{
    guideMask->setVisible(true);
    showGuideText(kActGuideLine);
    // Turns off all six buttons, the back and arsenal ones included, whereas lockTabs in the later
    // steps covers only the tabs.
    setMenuEnabled(false);
}

void MainMenuScene::goBack()
{
    CommonUtiles::playBtnClkSound(kButtonSound);
    engine::Director::shared().replaceScene(FirstScene::scene(), kFadeSeconds);
}

void MainMenuScene::goArsenal()
{
    CommonUtiles::playBtnClkSound(kButtonSound);
    if (!MenuParts::guideDone(2)) {
        // The arsenal's tutorial buys rifle 21 into slot 3 with the coins given here.
        guideMask->setVisible(false);
        hideUpperGuide();
        hideFingerAndCircle();
        removeCopy(weaponButtonCopy);
        // These values are stored before WeaponScene::scene() builds the arsenal below, so the
        // tutorial starts from them.
        engine::SettingsStore& store = engine::SettingsStore::shared();
        store.setInt(ProgressStore::key(ProgressKey::weaponBuy, 21), 0);
        store.setInt(ProgressStore::key(ProgressKey::equipWeapon, 3), -1);
        store.setInt(ProgressStore::key(ProgressKey::myweaponUnlock, 3), 0);
        // Raised to the amount, never lowered: coins bought before the tutorial stay the player's.
        gPlayerCoin = std::max(gPlayerCoin, kArsenalTutorialCoins);
        // Stores the same amount the global now holds: 1200 coins become 3500, while 5000 stay
        // 5000.
        store.setInt(ProgressKey::coin, gPlayerCoin);
    }
    engine::Director::shared().replaceScene(WeaponScene::scene(), kFadeSeconds);
}

void MainMenuScene::showMessage(int kind, const std::string& text)
{
    CommonUtiles::showMessage(this, kind, text);
}

void MainMenuScene::openReadyScreen()
{
    if (readyScreenOpen_) {
        engine::Log::line("MainMenuScene: the ready screen is already open; a second one is not opened");
        return;
    }
    if (mapLayer)
        mapLayer->setMenuEnabled(false);
    setMenuEnabled(false);
    // From here setItemEnabled and setMenuEnabled turn nothing on, whoever calls them.
    readyScreenOpen_ = true;
    hideGuide1();
    auto ready = GameReadyScene::create();
    if (!ready) {
        engine::Log::line("MainMenuScene: the ready screen could not be set up; the level map stays usable");
        // Must be cleared before the two calls below, because with the flag still set
        // setMenuEnabled(true) would leave the buttons and the touch off.
        readyScreenOpen_ = false;
        setMenuEnabled(true);
        if (mapLayer)
            mapLayer->setMenuEnabled(true);
        return;
    }
    ready->setPosition(0, 0);
    addChild(ready, kReadyScreenZ);
}
