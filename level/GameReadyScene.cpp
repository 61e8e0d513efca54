/*
 * Builds the screen and looks after its shared display state, while the button actions arrive
 * through one callback, told apart by tag. Set-up runs in a fixed order: saved counts are read
 * first because the rows print them, then each builder adds its nodes and stores raw pointers to
 * the ones that change later. Those pointers rely on the node tree to keep the nodes alive. By the
 * end of the builders all thirteen button slots are filled, which setMenuEnabled needs because it
 * walks the array without a null check. Coin and diamond changes go through the two setters, so
 * the saved value and the printed figure move together.
 */
#include "level/GameReadyScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <string>

namespace {

constexpr engine::Color3B kWhite { 255, 255, 255 };
constexpr engine::Color3B kRed { 255, 0, 0 };

// The label comes back without a parent, so the caller has to add it to a node. Its position is
// then read in that parent's coordinates.
engine::RefPtr<engine::Label> newLabel(const std::string& text, float size, engine::Size box,
    engine::TextHAlignment align, engine::Vec2 anchor, engine::Vec2 position, engine::Color3B colour = kWhite)
{
    auto label = engine::Label::create(text, "Arial", size, box, align, engine::TextVAlignment::Center);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(colour);
    return label;
}

// Attaches the sprite before returning it, so callers may ignore the result or use it just to
// adjust scale and anchor. Positions are in the parent's own units, which is why they are not
// multiplied by fScaleN as positions on the layer are.
engine::RefPtr<engine::Sprite> newChild(const std::string& file, engine::Vec2 position, engine::Node* parent)
{
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

} // namespace

bool GameReadyScene::init()
{
    // Saved keys count items from 1 and the array from 0. A key never written reads as 0. This has
    // to run before addItemRow, which prints the counts.
    for (int k = 1; k <= kReadyItemCount; ++k)
        itemCounts_[k - 1] = ProgressStore::readCount(ProgressStore::key(ProgressKey::startItem, k), 0);

    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    // The scale for buttons placed straight on the layer. Buttons nested in a pad or bar are given
    // 1 instead, since they already inherit their parent's scale.
    const float sr = s * fScaleRetina;

    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0);
    auto panel = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h, this, 0);
    // Anchored at its top centre, the panel hangs down from the screen's upper edge.
    panel->setAnchorPoint({ 0.5f, 1.0f });

    addCurrencyPad(w / 2 + 16 * s, false);
    addCurrencyPad(w / 2 + 191 * s, true);
    CommonUtiles::newSprite("common/solid_line1.png", w / 2, h - 75 * s, this, 1);
    CommonUtiles::newSprite("common/solid_line1.png", w / 2, h - 264 * s, this, 1);
    for (int k = 1; k <= kReadyItemCount; ++k)
        addItemRow(k);
    addItemBars();

    auto back = newMenuSprite1(
        "button/btn_back.png", "button/bts_back.png", "button/btn_back.png", 50 * s, 40 * s, sr, kBackTag);
    auto play = newMenuSprite(
        "button/btn_play2.png", "button/btn_play2.png", "button/btn_play2.png", w - 64 * s, 50 * s, sr, kPlayTag);
    buttons_[kBackTag] = back.get();
    buttons_[kPlayTag] = play.get();
    auto menu = engine::Menu::create(back, play);
    menu->setPosition(0, 0);
    addChild(menu, 3);

    auto boxPad = CommonUtiles::newSprite("common/readybox_pad.png", w - 230 * s, 50 * s, this, 4);
    auto result = newLabel("", 12, { 200, 20 }, engine::TextHAlignment::Center, { 0.5f, 0.5f }, { 90, 27 });
    boxPad->addChild(result);
    luckyBoxLabel_ = result.get();

    // Lies over the lucky box's own row (item 1: left column, top row), at a higher z than the
    // row, and stays hidden at first.
    readyBoxIcon_
        = CommonUtiles::newSprite("common/start_item1.png", w / 2 - 300 * s, h - 110 * s, this, 4, true, 0.8f).get();
    readyBoxIcon_->setVisible(false);

    // The guide nodes must exist before the test below, which shows them.
    addGuide();
    if (guidePending()) {
        showGuideText(GameTexts::guideInfo(22));
        finger_->setVisible(true);
        guideCircle_->setVisible(true);
        // Everything is switched off first and the lucky box back on afterwards; the other order
        // would leave the player with no button to press.
        setMenuEnabled(false);
        buttons_[kLuckyBoxTag]->setEnabled(true);
        // The lesson needs enough coins for the lucky box; coins the player already had are kept.
        setCoinValue(std::max(gPlayerCoin, kGuideCoins));
    }
    return true;
}

void GameReadyScene::addCurrencyPad(float x, bool diamonds)
{
    auto pad = CommonUtiles::newSprite("common/count_pad.png", x, winSize.height - 42 * fScaleN, this, 1);
    newChild(diamonds ? "common/icon_diamond.png" : "common/icon_coin.png", { 14, 15 }, pad.get());
    auto figure = newLabel(std::to_string(diamonds ? gPlayerDiamond : gPlayerCoin), 22, { 200, 30 },
        engine::TextHAlignment::Left, { 0, 0.5f }, { 32, 15 });
    pad->addChild(figure);
    // The coin "+" has a pressed picture of its own; the diamond "+" dims its normal one.
    auto add = diamonds
        ? newMenuSprite("button/btn_add.png", "button/bts_add.png", "button/btn_add.png", 136, 15, 1, kDiamondAddTag)
        : newMenuSprite1("button/btn_add.png", "button/bts_add.png", "button/btn_add.png", 136, 15, 1, kCoinAddTag);
    buttons_[diamonds ? kDiamondAddTag : kCoinAddTag] = add.get();
    auto menu = engine::Menu::create(add);
    menu->setPosition(0, 0);
    pad->addChild(menu);
    (diamonds ? diamondLabel_ : coinLabel_) = figure.get();
}

// Items 1 to 3 fill the left column and cost coins; 4 to 6 fill the right one and cost diamonds.
// Item 5, for example, has index 4 and row 1, so it sits 170 * s below the top in the right
// column, and its buy button has tag 8.
void GameReadyScene::addItemRow(int readyItem)
{
    const float w = winSize.width;
    const float s = fScaleN;
    const int index = readyItem - 1;
    const int row = index % 3;
    const bool left = readyItem <= 3;
    const float y = winSize.height - (110 + 60 * row) * s;

    auto back = CommonUtiles::newSprite("common/achi_var1.png", w / 2 + (left ? -302 : 58) * s, y, this, 1);
    // Multiplies the scale the sprite already has, so the screen scaling is kept. The 1.25 on the
    // icon and the mark cancels this 0.8 and keeps them from looking squeezed.
    back->setScaleX(back->getScaleX() * 0.8f);
    auto icon = newChild("common/start_item" + std::to_string(readyItem) + ".png", { 53, 26 }, back.get());
    icon->setScaleX(1.25f);
    auto mark = newChild("common/red_mark.png", { 20, 44 }, back.get());
    mark->setScaleX(1.25f);
    auto count = newLabel(std::to_string(itemCounts_[index]), 16, { 100, 30 }, engine::TextHAlignment::Center,
        { 0.5f, 0.5f }, { 22, 22 });
    mark->addChild(count);
    // The lucky box is drawn at once, so it never waits as a count.
    mark->setVisible(readyItem != 1 && itemCounts_[index] > 0);
    itemIcons_[index] = icon.get();
    redMarks_[index] = mark.get();
    countLabels_[index] = count.get();

    auto bar = CommonUtiles::newSprite("common/achi_var2.png", w / 2 + (left ? -136 : 224) * s, y, this, 1);
    bar->setScaleX(bar->getScaleX() * 0.9f);
    bar->addChild(newLabel(
        GameTexts::readyItemName(readyItem), 16, { 300, 30 }, engine::TextHAlignment::Left, { 0, 0.5f }, { 32, 40 }));
    auto currency = newChild(left ? "common/icon_coin.png" : "common/icon_diamond.png", { 44, 15 }, bar.get());
    // Matches the bar's 0.9 in width, so the currency icon keeps its proportions.
    currency->setScaleY(0.9f);
    bar->addChild(newLabel(std::to_string(BalanceTables::readyItemPrice(readyItem)), 16, { 300, 30 },
        engine::TextHAlignment::Left, { 0, 0.5f }, { 65, 15 }));
    // Gives tags 4 to 9, just below kMedicinePackTag. A seventh item would get tag 10 and
    // overwrite the medicine button's slot.
    const int tag = readyItem + 3;
    auto buy = newMenuSprite("button/btn_buy1.png", "button/btn_buy1.png", "button/btn_buy1.png", 230, 25, 1, tag);
    buttons_[tag] = buy.get();
    auto menu = engine::Menu::create(buy);
    menu->setPosition(0, 0);
    bar->addChild(menu);
}

void GameReadyScene::addItemBars()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float sr = s * fScaleRetina;
    const float y = h - 352 * s;
    const engine::Size box { 300, 30 };

    // For prices that stay fixed while the screen is up: the label is not kept. The armour bar
    // builds the same pair by hand because its price label is stored for later changes.
    auto addPrice = [&](engine::Node* bar, const std::string& price) {
        newChild("common/icon_diamond.png", { 30, 15 }, bar)->setScale(0.8f);
        bar->addChild(newLabel(price, 16, box, engine::TextHAlignment::Center, { 0.5f, 0.5f }, { 60, 15 }));
    };
    auto medicine = CommonUtiles::newSprite("common/start_itembar.png", w / 2 - 258 * s, y, this, 2);
    newChild("weapon/weapon_item_2.png", { 42, 56 }, medicine.get())->setScale(0.6f);
    medicine->addChild(newLabel(
        "x" + std::to_string(kPackSize), 20, box, engine::TextHAlignment::Center, { 0.5f, 0.5f }, { 75, 43 }, kRed));
    addPrice(medicine.get(), std::to_string(kPackPrice));

    auto grenade = CommonUtiles::newSprite("common/start_itembar.png", w / 2 - 38 * s, y, this, 2);
    newChild("weapon/weapon_item_1.png", { 45, 56 }, grenade.get())->setScale(0.6f);
    grenade->addChild(newLabel(
        "x" + std::to_string(kPackSize), 20, box, engine::TextHAlignment::Center, { 0.5f, 0.5f }, { 75, 43 }, kRed));
    addPrice(grenade.get(), std::to_string(kPackPrice));

    // The repair fills the armour to what its level holds; a quarter diamond per missing point.
    armourLevel_ = ProgressStore::readItemLevel(3);
    // The fraction is dropped: 30 missing points cost 7 diamonds, and fewer than 4 give a price of
    // 0.
    armourPrice_ = ProgressStore::missingBodyArmor() / 4;
    auto armour = CommonUtiles::newSprite("common/start_itembar.png", w / 2 + 182 * s, y, this, 2);
    newChild("weapon/weapon_item_3.png", { 52, 64 }, armour.get())->setScale(0.5f);
    armour->addChild(newLabel("Repair", 16, box, engine::TextHAlignment::Center, { 0.5f, 0.5f }, { 52, 40 }, kRed));
    newChild("common/icon_diamond.png", { 30, 15 }, armour.get())->setScale(0.8f);
    auto price
        = newLabel(std::to_string(armourPrice_), 16, box, engine::TextHAlignment::Center, { 0.5f, 0.5f }, { 60, 15 });
    armour->addChild(price);
    armourPriceLabel_ = price.get();

    // The three buttons share one menu on the layer rather than sitting inside their bars, so
    // their places are worked out from the bars': 97 * s to the right and 24 * s up. Moving a bar
    // means moving its button too.
    auto buyMedicine = newMenuSprite("button/btn_buy1.png", "button/btn_buy1.png", "button/btn_buy1.png",
        w / 2 - 161 * s, h - 328 * s, sr, kMedicinePackTag);
    auto buyGrenade = newMenuSprite("button/btn_buy1.png", "button/btn_buy1.png", "button/btn_buy1.png", w / 2 + 59 * s,
        h - 328 * s, sr, kGrenadePackTag);
    auto buyArmour = newMenuSprite("button/btn_buy1.png", "button/btn_buy1.png", "button/btn_buy1.png", w / 2 + 279 * s,
        h - 328 * s, sr, kArmourTag);
    buttons_[kMedicinePackTag] = buyMedicine.get();
    buttons_[kGrenadePackTag] = buyGrenade.get();
    buttons_[kArmourTag] = buyArmour.get();
    auto menu = engine::Menu::create(buyMedicine, buyGrenade, buyArmour);
    menu->setPosition(0, 0);
    addChild(menu, 2);
}

// Builds the guide hidden but with its animations already running, so showing a piece later takes
// no more than making it visible. The z order puts the circle lowest, the finger above it and the
// speech bar on top.
void GameReadyScene::addGuide()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float sr = s * fScaleRetina;

    guideBar_ = CommonUtiles::newSprite("common/guide_bar1.png", w - 60 * s, h - 190 * s, this, 12).get();
    guideBar_->setAnchorPoint({ 1, 0 });
    guideBar_->setVisible(false);
    newChild("common/guide_girl.png", { 365, 0 }, guideBar_)->setAnchorPoint({ 0.5f, 0 });
    auto text
        = newLabel(GameTexts::guideInfo(22), 20, { 270, 100 }, engine::TextHAlignment::Left, { 0, 0.5f }, { 40, 66 });
    guideBar_->addChild(text);
    guideLabel_ = text.get();

    guideCircle_ = CommonUtiles::newSprite("common/guide_circle.png", w / 2 - 60 * s, h - 110 * s, this, 10).get();
    guideCircle_->setVisible(false);
    // Each round swells the circle to three times its size while it fades, then resets it. ScaleBy
    // is relative, so without the reset the rounds would multiply: 3, 9, 27 times.
    guideCircle_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(0.4f, 3.0f), engine::FadeTo::create(0.4f, 100)),
        engine::CallFunc::create([this] { showCircleEffectEnd(); }))));

    finger_ = CommonUtiles::newSprite("animation/finger1.png", w / 2 - 65 * s, h - 100 * s, this, 11).get();
    finger_->setAnchorPoint({ 1, 1 });
    // The negative scale mirrors the finger. With the anchor at its top right corner, the mirrored
    // picture extends right and down from its position.
    finger_->setScaleX(-sr);
    finger_->setVisible(false);
    finger_->runAction(engine::RepeatForever::create(engine::Animate::create("guide_finger_anim")));
}

// True while this step of the guide is still due. A missing key reads as false, so the lesson runs
// only when the flag has been set.
bool GameReadyScene::guidePending()
{
    return engine::SettingsStore::shared().getBool(ProgressStore::key(ProgressKey::mainGuide, kGuideStep), false);
}

// Routes the press to backCallBack, which gets the item itself and can read its tag. The caller
// still has to put the button in a menu and in buttons_.
engine::RefPtr<engine::MenuItemSprite> GameReadyScene::newMenuSprite(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag)
{
    return CommonUtiles::newMenuSprite(
        normal, selected, disabled, x, y, scale, tag, [this](engine::MenuItem* item) { backCallBack(item); });
}

engine::RefPtr<engine::MenuItemSprite> GameReadyScene::newMenuSprite1(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag)
{
    return CommonUtiles::newMenuSprite1(
        normal, selected, disabled, x, y, scale, tag, [this](engine::MenuItem* item) { backCallBack(item); });
}

// Gives null for a tag outside 0 to 12, and for a slot that init has not filled yet.
engine::MenuItemSprite* GameReadyScene::getButton(int tag) const
{
    return tag >= 0 && tag < kButtonCount ? buttons_[tag] : nullptr;
}

void GameReadyScene::setMenuEnabled(bool enabled)
{
    // Writing the globals back leaves the balances as they are but reprints both figures, which
    // picks up whatever was spent or bought in the store.
    setCoinValue(gPlayerCoin);
    setDiamondValue(gPlayerDiamond);
    for (engine::MenuItemSprite* button : buttons_)
        button->setEnabled(enabled);
    // Turning the buttons on means the store has closed, so its reference is let go and getShop
    // returns null from here on.
    if (enabled)
        shopLayer_ = nullptr;
}

// The label prints the global after the write, not n, so it shows the balance actually held. The
// write has to come first.
void GameReadyScene::setCoinValue(int n)
{
    ProgressStore::setCoinValue(n);
    coinLabel_->setString(std::to_string(gPlayerCoin));
}

void GameReadyScene::setDiamondValue(int n)
{
    ProgressStore::setDiamondValue(n);
    diamondLabel_->setString(std::to_string(gPlayerDiamond));
}

void GameReadyScene::showMessage(int messageKind, const std::string& text)
{
    CommonUtiles::showMessage(this, messageKind, text);
}

void GameReadyScene::showGuideText(const std::string& text)
{
    // The bar jumps 30 units left and back in 0.2 seconds to catch the eye, ending where it began.
    guideBar_->setVisible(true);
    auto jolt = engine::MoveBy::create(0.1f, { -30, 0 });
    guideBar_->runAction(engine::Sequence::create(jolt, jolt->reverse()));
    guideLabel_->setString(text);
}

void GameReadyScene::showCircleEffect(engine::Vec2 p)
{
    guideCircle_->setVisible(true);
    guideCircle_->setPosition(p);
}

// Runs at the end of each pulse. The scale is set outright, not divided back, so no rounding error
// builds up over the rounds.
void GameReadyScene::showCircleEffectEnd()
{
    guideCircle_->setOpacity(255);
    guideCircle_->setScale(fScaleN * fScaleRetina);
}

void GameReadyScene::readyBoxIconHide()
{
    readyBoxIcon_->setVisible(false);
}

// Accepts null. Removal may destroy the node, so a caller must not use its pointer afterwards.
void GameReadyScene::removeNode(engine::Node* node)
{
    if (!node)
        return;
    node->stopAllActions();
    node->removeFromParent(true);
}
