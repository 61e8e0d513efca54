/*
 * Shows the revive offer and passes the player's answer to the fighting screen behind it. init
 * picks the wording from the level's mission and starts the entrance motions; backCallBack then
 * either calls the owner and removes the overlay, or, when diamonds are short, opens the store on
 * top and waits. While the store is up both buttons are off, and the store's call to
 * setMenuEnabled brings the offer back for another try. Nothing here changes the diamond balance.
 */
#include "battle/overlays/GameSaveMeScene.h"

#include "battle/BattleOwner.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Menu.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"
#include "foundation/StoreDialog.h"

#include <string>

bool GameSaveMeScene::init(int ownerSceneId)
{
    ownerSceneId_ = ownerSceneId;
    // A wrong id is reported but does not stop the overlay from being built; its buttons then
    // close it without calling an owner.
    if (!BattleOwner::isOwnerSceneId(ownerSceneId))
        engine::Log::line(
            "GameSaveMeScene: owner id %d is not a fighting screen; its buttons will call nobody", ownerSceneId);
    currentLevel_ = ProgressStore::readCurrentLevel();
    selectedMap_ = ProgressStore::readSelectedMap();
    // Read before the layout because it decides the third caption: reach-a-point levels get a
    // different picture, at a slightly different position, from the other missions.
    const bool reachMission = BalanceTables::levelMissionType(selectedMap_, currentLevel_) == MissionType::ReachPoint;

    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;

    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0);

    auto titleBar = CommonUtiles::newSprite("common/titlebar.png", w / 2, h + 80 * s, this, 1);
    // With the anchor on the top edge, the bar's y is where its top sits: it starts 80 units above
    // the screen and the 100-unit move down leaves it 20 below the top edge, in scaled units.
    titleBar->setAnchorPoint({ 0.5f, 1.0f });
    auto title = engine::Sprite::create("common/title_saveme.png");
    title->setPosition(221, 42);
    titleBar->addChild(title);
    titleBar->runAction(engine::EaseBackInOut::create(engine::MoveBy::create(0.6f, { 0, -100 * s })));

    auto girl = CommonUtiles::newSprite("common/girl2.png", w / 2 - 200 * s, 30 * s, this, 2);
    girl->setAnchorPoint({ 0.5f, 0.0f });
    CommonUtiles::newSprite("common/txt_saveme1.png", w / 2 + 143 * s, h / 2 + 120 * s, this, 2);
    auto caption2 = CommonUtiles::newSprite("common/txt_saveme2.png", w / 2 + 25 * s, h / 2 + 70 * s, this, 2);
    // The caption swings 100 units right and then the same distance back, so it ends exactly where
    // it was placed. The third caption below does the mirror image; changing one distance alone
    // would leave a caption off its mark.
    caption2->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.3f, { 100 * s, 0 }), engine::MoveBy::create(0.1f, { -100 * s, 0 })));
    auto caption3 = reachMission
        ? CommonUtiles::newSprite("common/txt_saveme4.png", w / 2 + 254 * s, h / 2 + 64 * s, this, 2)
        : CommonUtiles::newSprite("common/txt_saveme3.png", w / 2 + 251 * s, h / 2 + 71 * s, this, 2);
    caption3->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.3f, { -100 * s, 0 }), engine::MoveBy::create(0.1f, { 100 * s, 0 })));

    // The two pads share a height; the last argument places the item's icon to the left of its
    // pad, 63 units away for the first and 67 for the second.
    addCountPad(w / 2 + 54 * s, h / 2 - 32 * s, "weapon/weapon_item_1.png", w / 2 - 9 * s);
    addCountPad(w / 2 + 278 * s, h / 2 - 32 * s, "weapon/weapon_item_2.png", w / 2 + 211 * s);

    auto price = engine::Label::create("Need " + std::to_string(kReviveDiamonds) + " diamonds!", "Arial", 23 * s,
        engine::Size { 300 * s, 30 * s }, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    price->setColor({ 255, 255, 255 });
    price->setPosition(w / 2 + 150 * s, h / 2 - 100 * s);
    addChild(price, 2);

    const float scale = s * fScaleRetina;
    auto revive = newMenuSprite("button/btn_saveme.png", "button/btn_saveme.png", "button/btn_saveme.png",
        w / 2 + 150 * s, h / 2 - 160 * s, scale, kReviveTag);
    auto close = newMenuSprite("button/btn_dlgclose.png", "button/btn_dlgclose.png", "button/btn_dlgclose.png",
        w / 2 - 308 * s, h / 2 - 155 * s, scale, kCloseTag);
    reviveButton_ = revive.get();
    closeButton_ = close.get();
    auto menu = engine::Menu::create(revive, close);
    menu->setPosition(0, 0);
    addChild(menu, 3);
    return true;
}

// A pad with "x 2": the revive hands back two of the item on the icon beside it.
void GameSaveMeScene::addCountPad(float x, float y, const char* icon, float iconX)
{
    auto pad = CommonUtiles::newSprite("common/saveme_bar1.png", x, y, this, 2);
    auto count = engine::LabelBMFont::create("x 2", "fonts/score_font.fnt");
    count->setScale(0.7f);
    count->setPosition(80, 45);
    pad->addChild(count);
    CommonUtiles::newSprite(icon, iconX, y, this, 3);
}

engine::RefPtr<engine::MenuItemSprite> GameSaveMeScene::newMenuSprite(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag)
{
    return CommonUtiles::newMenuSprite(
        normal, selected, disabled, x, y, scale, tag, [this](engine::MenuItem* item) { backCallBack(item); });
}

// Gives null for a tag other than revive or close.
engine::MenuItemSprite* GameSaveMeScene::getButton(int tag) const
{
    return tag == kReviveTag ? reviveButton_ : tag == kCloseTag ? closeButton_ : nullptr;
}

// Enabling does more than switch the buttons: it also drops the reference to the store, so it
// marks the end of a shop visit. Disabling leaves that reference alone.
void GameSaveMeScene::setMenuEnabled(bool enabled)
{
    reviveButton_->setEnabled(enabled);
    closeButton_->setEnabled(enabled);
    // The store closes itself when it calls here; the offer has no more use for it.
    if (enabled)
        shopLayer_ = nullptr;
}

void GameSaveMeScene::backCallBack(engine::MenuItem* sender)
{
    CommonUtiles::playBtnClkSound(32);
    switch (sender->getTag()) {
    case kReviveTag:
        // The price is compared here but taken by the owner in saveMeGame. The test includes
        // equality: a player with exactly 20 diamonds is revived, one with 19 is sent to the
        // store.
        if (gPlayerDiamond >= kReviveDiamonds) {
            if (BattleOwner* owner = BattleOwner::toCall(owner_, ownerSceneId_, "GameSaveMeScene"))
                owner->saveMeGame();
            // Comes after the owner's call because removal can destroy this layer along with
            // owner_ and the id; the handler returns at once and touches no member afterwards.
            removeFromParent(true);
            return;
        }
        showMessage(1, gMsgNoEnoughDiamonds);
        // Goes before the store opens so that the offer cannot be pressed underneath it. The store
        // reference is assigned afterwards and kept until setMenuEnabled(true).
        setMenuEnabled(false);
        shopLayer_ = StoreDialog::open(this, this, kShopReturnCode, kShopZ);
        break;
    case kCloseTag:
        // Declining follows the same order as reviving: the owner is told first, then the overlay
        // goes, even when there was no owner to call.
        if (BattleOwner* owner = BattleOwner::toCall(owner_, ownerSceneId_, "GameSaveMeScene"))
            owner->showGameFail();
        removeFromParent(true);
        break;
    default:
        break;
    }
}

void GameSaveMeScene::showMessage(int messageKind, const std::string& text)
{
    CommonUtiles::showMessage(this, messageKind, text);
}
