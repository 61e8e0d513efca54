/*
 * Sets up the bonus card overlay, a coin row and a diamond row, and routes its button presses.
 * Setup sorts the prizes by rarity, deals them, builds the sprites and then starts the timer that
 * plays the reveal; each step uses what the one before it left. Prizes, faces, backs and picked
 * marks share the same row and slot indexes, so they have to be kept in step. All buttons start
 * disabled and come alive through setMenuEnabled when the reveal ends; from then on a press goes
 * by its tag to pickCard or to close.
 */
#include "battle/overlays/BonusSpinScene.h"

#include "battle/overlays/GameSuccessScene.h"
#include "battle/overlays/OverlayMotion.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Menu.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"
#include "foundation/StoreDialog.h"

#include <cstdio>
#include <string>

namespace {

constexpr engine::Color3B kCaptionColour { 255, 222, 0 };
constexpr engine::Color3B kAmountColour { 246, 240, 143 };

// Anchored at its left edge, so the text starts at x however long it is, and a price can change
// without shifting.
engine::RefPtr<engine::Label> priceLabel(const std::string& text, float x, float y, engine::Color3B colour)
{
    const float s = fScaleN;
    auto label = engine::Label::create(text, "Arial", 18 * s, engine::Size { 200 * s, 30 * s },
        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setAnchorPoint({ 0, 0.5f });
    label->setColor(colour);
    label->setPosition(x, y);
    return label;
}

// The pattern must take exactly one int; a result over 31 characters is cut.
std::string format(const char* pattern, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The picture of a prize on its card, by the kind of reward, and the scale it is drawn at.
struct PrizeIcon {
    std::string file;
    float scale = 1;
};

// Picks the picture from the numeric code of the kind, with one range of codes for each family of
// weapons. A code outside every range gives an empty file name, which newFace takes as no picture.
PrizeIcon prizeIcon(RewardKind kind)
{
    const int code = static_cast<int>(kind);
    if (kind == RewardKind::Coins)
        return { "common/icon_coin_big.png", 1.0f };
    if (kind == RewardKind::Grenades)
        return { "weapon/weapon_item_1.png", 0.6f };
    if (kind == RewardKind::HpBoxes)
        return { "weapon/weapon_item_2.png", 0.6f };
    // Each range is shifted to count from 1: code 12 loads weapon_knife_2.png and code 21
    // weapon_rifle_1.png.
    if (code >= 11 && code <= 15)
        return { "weapon/weapon_knife_" + std::to_string(code - 10) + ".png", 0.54f };
    if (code >= 16 && code <= 20)
        return { "weapon/weapon_pistol_" + std::to_string(code - 15) + ".png", 0.54f };
    if (code >= 21 && code <= 31)
        return { "weapon/weapon_rifle_" + std::to_string(code - 20) + ".png", 0.54f };
    if (code >= static_cast<int>(RewardKind::BulletBoxFirst) && code <= static_cast<int>(RewardKind::BulletBoxLast))
        return { "bullet_box/bullet_box1.png", 0.4f };
    // Parts share four pictures in turn: code 61 gives 1, 64 gives 4 and 65 gives 1 again.
    if (code >= static_cast<int>(RewardKind::WeaponPartFirst) && code <= static_cast<int>(RewardKind::WeaponPartLast))
        return { "weapon/weapon_part" + std::to_string((code - 61) % 4 + 1) + "_s.png", 0.9f };
    return {};
}

} // namespace

bool BonusSpinScene::init()
{
    // The back key is taken and ignored.
    setKeypadEnabled(true);
    // The order is fixed: dealing draws from the rarity lists, and the layout makes its faces from
    // the dealt prizes.
    groupPrizesByRarity();
    dealCards();
    buildLayout();
    schedule(&BonusSpinScene::spinItemMoveTimer1, kFlyInInterval);
    return true;
}

void BonusSpinScene::groupPrizesByRarity()
{
    // Prize 0 is the wheel's free spin, which the cards never offer.
    for (int id = 1; id < BalanceTables::spinPrizeCount; ++id) {
        // A rarity outside the lists is skipped, which keeps the index in range and leaves that
        // prize out of the rarity draws.
        const int rarity = BalanceTables::spinPrizeRarity(id);
        if (rarity >= 0 && rarity < kRarityCount)
            rarityIds_[rarity].push_back(id);
    }
}

// Each prize of the rarity is equally likely; the prize weights play no part until a card is
// picked. An empty list is logged and yields prize 1, which also avoids a division by zero below.
int BonusSpinScene::randomFromRarity(int rarity) const
{
    const std::vector<int>& ids = rarityIds_[rarity];
    if (ids.empty()) {
        engine::Log::line("BonusSpinScene: no prize of rarity %d; dealing prize 1", rarity);
        return 1;
    }
    return ids[size_t(engine::Rand48::lrand48() % long(ids.size()))];
}

// Fills every slot of both rows before anything is shown. Some slots are fixed or drawn from a few
// ids, the others from a rarity list, and the same prize may turn up in both rows.
void BonusSpinScene::dealCards()
{
    using engine::Rand48;
    int* coin = prizes_[kCoinRow];
    int* diamond = prizes_[kDiamondRow];
    coin[0] = 14;
    coin[1] = Rand48::lrand48() % 2 == 1 ? 2 : 1;
    // Gives an id from 104 to 119, each with the same chance.
    coin[2] = 104 + int(Rand48::lrand48() % 16);
    // The second test rolls anew, so the chances are 1/3 for prize 4, 2/3 x 1/3 = 2/9 for prize 15
    // and the remaining 4/9 for prize 3.
    if (Rand48::lrand48() % 3 == 1)
        coin[3] = 4;
    else if (Rand48::lrand48() % 3 == 2)
        coin[3] = 15;
    else
        coin[3] = 3;
    // The last coin card is a part or better; the table holds such prizes of rarity 2, so this ends.
    bool anyLate = false;
    // Checks first that the redraw below can succeed. With no id of 27 or more in the list, a
    // single draw is accepted instead of looping for ever.
    for (int id : rarityIds_[2])
        anyLate = anyLate || id >= 27;
    do
        coin[4] = randomFromRarity(2);
    while (anyLate && coin[4] < 27);

    diamond[0] = Rand48::lrand48() % 2 == 1 ? 2 : 1;
    diamond[1] = 104 + int(Rand48::lrand48() % 16);
    diamond[2] = randomFromRarity(2);
    diamond[3] = randomFromRarity(3);
    diamond[4] = randomFromRarity(4);
}

// The rows are not evenly placed about the middle: at scale 1 the coin row is 46 above it and the
// diamond row 108 below.
float BonusSpinScene::rowY(int row) const
{
    return winSize.height / 2 + (row == kCoinRow ? 46 : -108) * fScaleN;
}

// Slot 2 is the middle of the row. At scale 1 the five offsets are -232, -116, 0, 116 and 232.
float BonusSpinScene::slotX(int slot) const
{
    return winSize.width / 2 + (slot - 2) * 116 * fScaleN;
}

void BonusSpinScene::buildLayout()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float sr = s * fScaleRetina;
    const float px = w / 2;
    const float py = h / 2;

    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0).get();
    auto panel = CommonUtiles::newSprite("background/bg_msg.png", px, py, this, 1, true, 0.9f);
    titleBar_ = CommonUtiles::newSprite("common/titlebar1.png", w / 2, h / 2 + 178 * s, this, 1).get();
    auto title = engine::Sprite::create("common/title_spin.png");
    title->setPosition(190, 33);
    titleBar_->addChild(title);

    // Measured once the panel is placed and scaled, so the price lines and the close button follow
    // its real edges.
    const engine::Rect box = panel->boundingBox();
    const float coinY = box.maxY() - 72 * s;
    const float diamondY = py - 37 * s;
    auto coinCaption = priceLabel("Free", box.minX() + 35 * s, coinY, kCaptionColour);
    auto coinIcon = CommonUtiles::newSprite("common/icon_coin.png", box.minX() + 45 * s, coinY, this, 2);
    // The coin row opens with the word Free, so its icon and amount stay hidden until
    // updatePriceLine shows them after the first pick.
    coinIcon->setVisible(false);
    auto coinAmount = priceLabel(format("x%d", bonusPickCoinPrice[0]), box.minX() + 60 * s, coinY, kAmountColour);
    coinAmount->setVisible(false);
    auto diamondCaption = priceLabel("Need", box.minX() + 105 * s, diamondY, kCaptionColour);
    auto diamondIcon = CommonUtiles::newSprite("common/icon_diamond.png", box.minX() + 45 * s, diamondY, this, 2);
    auto diamondAmount
        = priceLabel(format("x %d", bonusPickDiamondPrice[0]), box.minX() + 60 * s, diamondY, kAmountColour);
    addChild(coinCaption, 2);
    addChild(coinAmount, 2);
    addChild(diamondCaption, 2);
    addChild(diamondAmount, 2);
    captions_[kCoinRow] = coinCaption.get();
    captions_[kDiamondRow] = diamondCaption.get();
    icons_[kCoinRow] = coinIcon.get();
    icons_[kDiamondRow] = diamondIcon.get();
    amounts_[kCoinRow] = coinAmount.get();
    amounts_[kDiamondRow] = diamondAmount.get();

    // One handler serves the cards and the close button; backCallBack tells them apart by tag.
    const auto handler = [this](engine::MenuItem* item) { backCallBack(item); };
    auto backs = engine::Menu::create();
    backs->setPosition(0, 0);
    for (int row = 0; row < kRowCount; ++row) {
        for (int i = 0; i < kCardCount; ++i) {
            // Each face stands hidden at its final place from the start, while only its back flies
            // in.
            faces_[row][i] = newFace(prizes_[row][i], slotX(i), rowY(row));
            // The cards fly in from off the panel: the coin row large from the upper right, the diamond row from
            // the right.
            const float x = row == kCoinRow ? px + (200 * i + 300) * s : px + (200 * i + 220) * s;
            const float y = row == kCoinRow ? py + (50 * i + 150) * s : py + 50 * i * s;
            auto back = CommonUtiles::newMenuSprite("common/winspin_itempad1.png", "common/winspin_itempad1.png",
                "common/winspin_itempad1.png", x, y, row == kCoinRow ? sr * 1.6f : sr, kFirstCardTag[row] + i, handler);
            // Disabled until the reveal is over, so a card cannot be pressed while it is still
            // moving.
            back->setEnabled(false);
            backs_[row][i] = back.get();
            backs->addChild(back);
        }
    }
    addChild(backs, 2);
    // The last diamond card is the rare one: a box turns on it.
    auto spinBox = engine::Sprite::create();
    spinBox->setPosition(54, 54);
    spinBox->setScale(1.7f);
    // As a child of the face, the box goes along with its prize when pickCard swaps two faces.
    faces_[kDiamondRow][4]->addChild(spinBox);
    spinBox->runAction(engine::RepeatForever::create(engine::Animate::create("spinbox_rotate_anim")));

    auto close = CommonUtiles::newMenuSprite("button/btn_dlgclose.png", "button/btn_dlgclose.png",
        "button/btn_dlgclose.png", box.maxX() + 4 * s, box.maxY(), sr, kCloseTag, handler);
    // Anchored at its top right corner, so the button reaches inwards from the panel's corner.
    close->setAnchorPoint({ 1, 1 });
    close->setEnabled(false);
    closeButton_ = close.get();
    auto closeMenu = engine::Menu::create(close);
    closeMenu->setPosition(0, 0);
    addChild(closeMenu, 2);
}

// Makes a hidden card face as a child of the scene. Picture and name are placed in the card's own
// points, so they move and scale with it. A prize without a picture is logged and still shows its
// name.
engine::Sprite* BonusSpinScene::newFace(int prizeId, float x, float y)
{
    engine::Sprite* face = CommonUtiles::newSprite("common/winspin_itempad.png", x, y, this, 2).get();
    face->setVisible(false);
    const RewardKind kind = BalanceTables::spinPrizeKind(prizeId);
    PrizeIcon icon = prizeIcon(kind);
    if (icon.file.empty()) {
        engine::Log::line("BonusSpinScene: prize %d (kind %d) has no picture", prizeId, static_cast<int>(kind));
    } else {
        auto picture = engine::Sprite::create(icon.file);
        picture->setPosition(54, 60);
        picture->setScale(icon.scale);
        face->addChild(picture);
    }
    auto name = engine::Label::create(GameTexts::spinItemName(prizeId), "Arial", 16, engine::Size { 108, 30 },
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    name->setColor({ 255, 255, 255 });
    name->setPosition(54, 24);
    face->addChild(name);
    return face;
}

// Locks or unlocks the cards and the close button together. Enabling skips cards already picked,
// so after a visit to the store they cannot be pressed again.
void BonusSpinScene::setMenuEnabled(bool enabled)
{
    for (int row = 0; row < kRowCount; ++row) {
        for (int i = 0; i < kCardCount; ++i)
            backs_[row][i]->setEnabled(enabled && !picked_[row][i]);
    }
    closeButton_->setEnabled(enabled);
    // The store closes itself when it calls here; the pick has no more use for it.
    if (enabled)
        shopLayer_ = nullptr;
}

// Called at the end of pickCard, after the swap, so the id is that of the prize now under the
// pressed card.
void BonusSpinScene::getBonusValue(int prizeId)
{
    ProgressStore::grantPrize(prizeId);
}

void BonusSpinScene::showMessage(int messageKind, const std::string& text)
{
    CommonUtiles::showMessage(this, messageKind, text);
}

void BonusSpinScene::backCallBack(engine::MenuItem* sender)
{
    const int tag = sender->getTag();
    if (tag == kCloseTag) {
        close();
        return;
    }
    for (int row = 0; row < kRowCount; ++row) {
        // The tag's distance from the row's first tag is the slot: first tag plus 3 means slot 3.
        // A tag in neither row is ignored.
        if (tag >= kFirstCardTag[row] && tag < kFirstCardTag[row] + kCardCount) {
            pickCard(row, tag - kFirstCardTag[row]);
            return;
        }
    }
}

void BonusSpinScene::close()
{
    CommonUtiles::playBtnClkSound(32);
    // Comes before the fly-away so that no card can be picked, and no second close begun, while
    // the overlay leaves.
    setMenuEnabled(false);
    if (mask_)
        mask_->removeFromParent(true);
    mask_ = nullptr;
    // Hands input back to the success scene, if this overlay was given one.
    if (successScene_)
        successScene_->setMenuEnabled(true);
    // Needs the title bar, so the pointer is cleared only after this call.
    OverlayMotion::flyAway(this, titleBar_);
    titleBar_ = nullptr;
}
