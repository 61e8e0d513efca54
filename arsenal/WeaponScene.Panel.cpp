// The right-hand side of the arsenal: the selected entry's picture, name and figures, and the action row whose
// buttons depend on what the entry is and whether the player owns it.

#include "arsenal/WeaponScene.h"

#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

#include <cstdio>

namespace {

constexpr engine::Color3B kTitleColour { 255, 193, 26 };
constexpr engine::Color3B kPriceColour { 229, 222, 133 };
constexpr engine::Color3B kBuyPriceColour { 246, 240, 143 };
// One star fewer than there are levels, because level 0 shows none lit. A level equal to the star
// count is therefore the highest.
constexpr int kWeaponStars = BalanceTables::weaponLevelCount - 1;
constexpr int kItemStars = BalanceTables::itemLevelCount - 1;
constexpr int kArmourItemId = 3;
// The repair price is the missing armour times this, so 12 missing points cost 360 coins.
constexpr int kRepairCoinsPerPoint = 30;

engine::SettingsStore& store()
{
    return engine::SettingsStore::shared();
}

// A reserve at or above kEndlessReserve is shown as dashes, for example 30/--- instead of 30/90.
// The buffer is ample: two ints of up to 11 characters, a slash and the terminator take 24.
std::string bulletText(int loaded, int reserve)
{
    char text[32];
    if (reserve >= kEndlessReserve)
        std::snprintf(text, sizeof text, "%d/---", loaded);
    else
        std::snprintf(text, sizeof text, "%d/%d", loaded, reserve);
    return text;
}

engine::RefPtr<engine::Label> newLabel(
    const std::string& text, float size, engine::Size box, engine::TextHAlignment align, engine::Color3B colour)
{
    auto label = engine::Label::create(text, "Arial", size, box, align, engine::TextVAlignment::Center);
    label->setColor(colour);
    return label;
}

} // namespace

// Builds the left pad once, starting with the selected knife. The picture and name sprites are
// kept so that changeWeaponName can swap their textures instead of making new ones.
void WeaponScene::buildStatsPanel()
{
    const float h = winSize.height;
    const float s = fScaleN;
    statsPanel_ = CommonUtiles::newSprite("common/weapon_pad.png", 412 * s, h / 2 + 60 * s, this, 5).get();
    const int knife = selection_[WeaponCatalogue::knifeTab];
    auto picture = engine::Sprite::create(WeaponCatalogue::picture(WeaponCatalogue::knifeTab, knife));
    picture->setPosition(167, 89);
    statsPanel_->addChild(picture, 1);
    bigPicture_ = picture.get();
    auto bar = engine::Sprite::create("weapon/weapon_namebar.png");
    // Positions from here on are relative to the parent sprite, so they are not multiplied by
    // fScaleN as the pad's own is. The name bar's higher depth keeps it in front of the picture.
    bar->setPosition(40, 162);
    statsPanel_->addChild(bar, 2);
    nameBar_ = bar.get();
    auto name = engine::Sprite::create(WeaponCatalogue::nameImage(WeaponCatalogue::knifeTab, knife));
    name->setPosition(51, 33);
    nameBar_->addChild(name);
    nameImage_ = name.get();
}

// The one way to show entry i of the current tab; switchToTab and selectTapped both end here. It
// turns the list index into a spec number n, which the figures and the action row work with, and
// ignores an index the tab does not have.
void WeaponScene::changeWeaponProperty(int i)
{
    const int tab = currentTab_;
    if (!WeaponCatalogue::valid(tab, i))
        return;
    bool locked = false;
    if (WeaponCatalogue::isWeaponTab(tab)) {
        const int id = WeaponCatalogue::weaponId(tab, i);
        // A weapon with no stored value counts as locked. Items skip this test and are never
        // locked here.
        locked = store().getInt(ProgressStore::key(ProgressKey::weaponUnlock, id), 0) == 0;
        if (locked)
            showWeaponUnlockLayer(WeaponCatalogue::specIndex(tab, i));
    }
    changeWeaponName(i);
    const int n = WeaponCatalogue::specIndex(tab, i);
    showWeaponRightSpec(n);
    showWeaponMenu(n);
    // This has to follow showWeaponMenu, which throws away the old buttons and makes new ones;
    // disabling them earlier would be lost.
    if (locked) {
        enable(buyItem_, false);
        for (Item* part : partItems_)
            enable(part, false);
    }
}

// Both textures go by the list index i, not by the spec number that the other panel methods take.
// Either sprite may still be null if the panel has not been built.
void WeaponScene::changeWeaponName(int i)
{
    if (bigPicture_)
        bigPicture_->setTexture(WeaponCatalogue::picture(currentTab_, i));
    if (nameImage_)
        nameImage_->setTexture(WeaponCatalogue::nameImage(currentTab_, i));
}

// Adds one title and value line to the layer and returns the value's label. The label belongs to
// the layer, so the pointer is good only until showWeaponRightSpec removes that layer.
engine::Label* WeaponScene::addSpecRow(
    engine::Node* layer, float y, bool highlighted, const std::string& title, const std::string& value, float valueX)
{
    auto pad = CommonUtiles::newSprite(
        highlighted ? "common/property1_pad.png" : "common/property_pad.png", 688 * fScaleN, y, layer, 0);
    auto titleLabel = newLabel(title, 20, { 400, 30 }, engine::TextHAlignment::Left, kTitleColour);
    titleLabel->setAnchorPoint({ 0, 0.5f });
    titleLabel->setPosition(15, 22);
    pad->addChild(titleLabel);
    auto valueLabel = newLabel(value, 18, { 400, 30 }, engine::TextHAlignment::Left, { 255, 255, 255 });
    valueLabel->setAnchorPoint({ 0, 0.5f });
    valueLabel->setPosition(valueX, 22);
    pad->addChild(valueLabel);
    return valueLabel.get();
}

// Rebuilds the figures from the store and balance tables on every call. The kept labels point into
// the old layer, so they are nulled as it is removed; a knife then leaves amountLabel_ null,
// having no amount to show.
void WeaponScene::showWeaponRightSpec(int n)
{
    const float h = winSize.height;
    const float s = fScaleN;
    removeChildByTag(kSpecLayerTag);
    powerValueLabel_ = nullptr;
    amountLabel_ = nullptr;
    auto layer = engine::Layer::create();
    addChild(layer, 5, kSpecLayerTag);

    switch (currentTab_) {
    case WeaponCatalogue::knifeTab: {
        const int level = ProgressStore::readWeaponLevel(n + BalanceTables::firstWeaponId);
        powerValueLabel_ = addSpecRow(
            layer.get(), h / 2 + 135 * s, true, "Power :", std::to_string(BalanceTables::knifeAttackByLevel(n, level)));
        addSpecRow(layer.get(), h / 2 + 90 * s, true, "Spec :", GameTexts::knifeSpec(n));
        break;
    }
    case WeaponCatalogue::pistolTab:
    case WeaponCatalogue::rifleTab: {
        // Guns are stored under their spec number plus 16, so spec 3 reads the keys of id 19.
        // Knives use firstWeaponId as their offset instead.
        const int id = n + 16;
        const int level = ProgressStore::readWeaponLevel(id);
        // A gun with nothing stored yet shows its own default for loaded bullets and for the
        // reserve.
        const int loaded = store().getInt(
            ProgressStore::key(ProgressKey::bulletEquipCount, id), ProgressStore::bulletEquipDefault(id));
        const int reserve = store().getInt(
            ProgressStore::key(ProgressKey::bulletStackCount, id), ProgressStore::bulletStackDefault(id));
        powerValueLabel_ = addSpecRow(
            layer.get(), h / 2 + 135 * s, true, "Power :", std::to_string(BalanceTables::gunAttackByLevel(n, level)));
        addSpecRow(layer.get(), h / 2 + 90 * s, false, "Speed :", GameTexts::gunSpeed(n));
        amountLabel_ = addSpecRow(layer.get(), h / 2 + 45 * s, false, "Bullet :", bulletText(loaded, reserve));
        addSpecRow(layer.get(), h / 2, true, "Spec :", GameTexts::gunSpecial(n));
        break;
    }
    default: {
        // Item ids start at 1 while spec numbers start at 0. Ids 1 and 2 read the grenade and
        // medicine counts; what remains is body armour.
        const int itemId = n + 1;
        const int level = ProgressStore::readItemLevel(itemId);
        powerValueLabel_ = addSpecRow(layer.get(), h / 2 + 135 * s, true,
            itemId == 1 ? "Power :" : "Effect :", std::to_string(BalanceTables::itemEffectByLevel(itemId, level)));
        std::string amount;
        if (itemId == 1)
            amount = std::to_string(store().getInt(ProgressKey::grenade, ProgressDefault::grenade));
        else if (itemId == 2)
            amount = std::to_string(store().getInt(ProgressKey::medicine, ProgressDefault::medicine));
        else
            amount = std::to_string(store().getInt(ProgressKey::bodyarmor, ProgressDefault::bodyarmor)) + "/"
                + std::to_string(BalanceTables::itemEffectByLevel(itemId, level));
        // For armour the amount is written against the most its level allows, such as 40/100, and
        // the title changes to match.
        amountLabel_ = addSpecRow(
            layer.get(), h / 2 + 90 * s, false, itemId == kArmourItemId ? "Limit:" : "Amount:", amount, 120);
        break;
    }
    }
}

// Only forgets the pointers; the buttons themselves go with the row they belong to. Each field
// must be null before a new row is built, because showWeaponMenu takes a null field as the sign
// that a placeholder is needed.
void WeaponScene::clearActionItems()
{
    for (Item** field : { &bulletBuyItem_, &bulletMaxItem_, &equipItem_, &releaseItem_, &upgradeItem_, &upgradeMaxItem_,
             &buyItem_, &buyOneItem_, &buyTenItem_, &repairItem_ })
        *field = nullptr;
    partItems_.fill(nullptr);
    levelStars_.fill(nullptr);
    repairPriceLabel_ = nullptr;
}

// For a button with a single picture. Passing it twice is what tells the longer form that there is
// no separate pressed look.
WeaponScene::Item* WeaponScene::addActionItem(engine::Menu* menu, const std::string& image, int tag, float x, float y)
{
    return addActionItem(menu, image, image, tag, x, y);
}

WeaponScene::Item* WeaponScene::addActionItem(
    engine::Menu* menu, const std::string& normal, const std::string& selected, int tag, float x, float y)
{
    // Differing pictures mean the button shows a press by itself, so the last argument to newItem
    // is true only when both are the same.
    const bool ownPressedLook = normal != selected;
    auto item = newItem(normal, selected, normal, x, y, fScaleN * fScaleRetina, tag, !ownPressedLook);
    menu->addChild(item);
    return item.get();
}

// The alignment also picks the anchor and colour: centred text is placed by its middle in the buy
// button's colour, other text by its left edge in the ordinary price colour.
void WeaponScene::addPriceLabel(engine::Node* item, int price, float x, float fontSize, engine::TextHAlignment align)
{
    const bool centred = align == engine::TextHAlignment::Center;
    auto label
        = newLabel(std::to_string(price), fontSize, { 200, 30 }, align, centred ? kBuyPriceColour : kPriceColour);
    label->setAnchorPoint({ centred ? 0.5f : 0.0f, 0.5f });
    label->setPosition(x, 22);
    item->addChild(label, 1);
}

// Lights the first level stars out of count and leaves the rest dark: level 2 of 5 gives two lit
// and three dark, 40 apart. The stars are kept in levelStars_, which must have room for count.
void WeaponScene::addStars(engine::Node* row, int count, int level, float firstX)
{
    const float s = fScaleN;
    for (int j = 0; j < count; ++j) {
        auto star = CommonUtiles::newSprite(j < level ? "common/star.png" : "common/star_no.png",
            (firstX + 40.0f * j) * s, winSize.height / 2 - 66 * s, row, 1);
        levelStars_[j] = star.get();
    }
}

// Replaces the whole action row for spec n. The row builder fills the fields this entry uses, then
// the loops at the end fill those still null, so every button field points at something whichever
// entry is shown.
void WeaponScene::showWeaponMenu(int n)
{
    const float s = fScaleN;
    removeChildByTag(kActionRowTag);
    clearActionItems();
    // Records which entry the row was built for, by tab and spec number, as the same n means
    // different entries on different tabs.
    rowTab_ = currentTab_;
    rowSpec_ = n;
    auto row = engine::Layer::create();
    addChild(row, 5, kActionRowTag);
    auto shown = engine::Menu::create();
    shown->setPosition(0, 0);
    row->addChild(shown, 2);
    auto hidden = engine::Menu::create();
    hidden->setPosition(-300 * s, -300 * s);
    row->addChild(hidden, 2);

    if (WeaponCatalogue::isWeaponTab(currentTab_))
        buildWeaponRow(row.get(), shown.get(), n);
    else
        buildItemRow(row.get(), shown.get(), n);

    // Whatever this entry has no use for still exists, off screen, for the enabling rules.
    struct Placeholder {
        Item** field;
        const char* image;
        int tag;
    };
    const Placeholder placeholders[] = {
        { &bulletBuyItem_, "button/btn_bulletbuy.png", kBulletBuy },
        { &bulletMaxItem_, "button/btn_bullet_max.png", kBulletMax },
        { &equipItem_, "button/btn_equip.png", kEquip },
        { &releaseItem_, "button/btn_release.png", kRelease },
        { &upgradeItem_, "button/btn_upgrade.png", kUpgrade },
        { &upgradeMaxItem_, "button/btn_upgrade_max.png", kUpgradeMax },
        { &buyItem_, "button/btn_gunbuy.png", kBuy },
        { &buyOneItem_, "button/btn_buyitem1.png", kBuyOne },
        { &buyTenItem_, "button/btn_buyitem10.png", kBuyTen },
        { &repairItem_, "button/btn_repair.png", kRepair },
    };
    for (const Placeholder& p : placeholders) {
        if (!*p.field)
            *p.field = addActionItem(hidden.get(), p.image, p.tag, 0, 0);
    }
    for (int k = 0; k < WeaponCatalogue::partCount; ++k) {
        if (!partItems_[k])
            partItems_[k] = addActionItem(
                hidden.get(), "weapon/weapon_part_pad.png", "weapon/weapon_part_pad2.png", kPartFirst + k, 0, 0);
    }
}

// Two quite different rows: a weapon not yet bought gets its parts and a buy button, and an owned
// one gets stars, equip or release, upgrade and, for guns, bullets.
void WeaponScene::buildWeaponRow(engine::Node* row, engine::Menu* shown, int n)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float y = h / 2 - 110 * s;
    const bool knife = currentTab_ == WeaponCatalogue::knifeTab;
    const int id = knife ? n + BalanceTables::firstWeaponId : n + 16;

    if (store().getInt(ProgressStore::key(ProgressKey::weaponBuy, id), 0) != 1) {
        const float partY = h / 2 - 62 * s;
        for (int k = 0; k < WeaponCatalogue::partCount; ++k) {
            // Part k stands at 385 + 100 * k, so the third is at 585. Its tag counts from
            // kPartFirst, while its store key and picture number count from 1.
            Item* pad = addActionItem(shown, "weapon/weapon_part_pad.png", "weapon/weapon_part_pad2.png",
                kPartFirst + k, (385 + 100.0f * k) * s, partY);
            const bool owned = store().getInt(ProgressStore::key(ProgressKey::weaponPart, k + 1, id), 0) == 1;
            auto picture
                = engine::Sprite::create("weapon/weapon_part" + std::to_string(k + 1) + (owned ? "_s.png" : ".png"));
            picture->setPosition(48, 24);
            pad->addChild(picture, 1);
            partItems_[k] = pad;
        }
        buyItem_ = addActionItem(shown, "button/btn_gunbuy.png", kBuy, w / 2 + 118 * s, y);
        // The icon follows the weapon's price type: coins if it matches priceTypeCoins, a diamond
        // for anything else.
        auto icon = engine::Sprite::create(BalanceTables::weaponPriceType(id) == BalanceTables::priceTypeCoins
                ? "common/icon_coin.png"
                : "common/icon_diamond.png");
        icon->setPosition(20, 22);
        buyItem_->addChild(icon, 1);
        addPriceLabel(buyItem_, BalanceTables::weaponPrice(id), 54, 20, engine::TextHAlignment::Center);
        // Stopping here leaves the equip, upgrade and bullet fields null for showWeaponMenu to
        // fill with its off-screen buttons.
        return;
    }

    const int level = ProgressStore::readWeaponLevel(id);
    addStars(row, kWeaponStars, level, 438);
    // A knife has no bullet button, so its two buttons are spread differently from a gun's three.
    const float equipX = knife ? 427 : 544;
    const float upgradeX = knife ? 637 : 702;
    bool equipped = false;
    if (knife) {
        // equipSlots_ holds spec numbers. Knives and guns both count theirs from 0, so the slot
        // decides which is meant: slot 0 is compared for knives and the others for guns.
        equipped = equipSlots_[0] == n;
    } else {
        for (int k = 1; k < kSlotCount; ++k)
            equipped = equipped || equipSlots_[k] == n;
        const int reserve = store().getInt(
            ProgressStore::key(ProgressKey::bulletStackCount, id), ProgressStore::bulletStackDefault(id));
        bulletBuyItem_ = addActionItem(shown, "button/btn_bulletbuy.png", kBulletBuy, 360 * s, y);
        auto icon = engine::Sprite::create("common/icon_coin.png");
        icon->setPosition(20, 22);
        bulletBuyItem_->addChild(icon, 1);
        addPriceLabel(bulletBuyItem_, BalanceTables::gunClipPrice(n), 40, 18, engine::TextHAlignment::Left);
        bulletMaxItem_ = addActionItem(shown, "button/btn_bullet_max.png", kBulletMax, 360 * s, y);
        // Both bullet buttons stand in the same place and exactly one is visible. The limit is the
        // one at which bulletText turns to dashes.
        bulletBuyItem_->setVisible(reserve < kEndlessReserve);
        bulletMaxItem_->setVisible(reserve >= kEndlessReserve);
    }
    equipItem_ = addActionItem(shown, "button/btn_equip.png", kEquip, equipX * s, y);
    releaseItem_ = addActionItem(shown, "button/btn_release.png", kRelease, equipX * s, y);
    // Equip and release share a place in the same way, chosen by whether the weapon is in a slot.
    equipItem_->setVisible(!equipped);
    releaseItem_->setVisible(equipped);
    upgradeItem_ = addActionItem(shown, "button/btn_upgrade.png", kUpgrade, upgradeX * s, y);
    upgradeMaxItem_ = addActionItem(shown, "button/btn_upgrade_max.png", kUpgradeMax, upgradeX * s, y);
    // At the highest level the upgrade button gives way to the max one; both exist, so a change
    // can be shown by switching visibility.
    upgradeItem_->setVisible(level < kWeaponStars);
    upgradeMaxItem_->setVisible(level >= kWeaponStars);
}

// Armour is repaired and not bought by number, so its row has a repair button where the other
// items have packs of one and ten. The stars and the upgrade pair are common to all items.
void WeaponScene::buildItemRow(engine::Node* row, engine::Menu* shown, int n)
{
    const float h = winSize.height;
    const float s = fScaleN;
    const float y = h / 2 - 110 * s;
    const int itemId = n + 1;
    const int level = ProgressStore::readItemLevel(itemId);
    addStars(row, kItemStars, level, 338);

    float upgradeX = 702;
    if (itemId == kArmourItemId) {
        repairItem_ = addActionItem(shown, "button/btn_repair.png", kRepair, 400 * s, y);
        auto label = newLabel(std::to_string(ProgressStore::missingBodyArmor() * kRepairCoinsPerPoint), 20, { 200, 30 },
            engine::TextHAlignment::Left, kPriceColour);
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(40, 22);
        repairItem_->addChild(label, 1);
        // Kept so that the repair price can be reached after the row is built; clearActionItems
        // nulls it before the next row.
        repairPriceLabel_ = label.get();
        // With one button on the left instead of two, upgrade moves in from 702 to 637.
        upgradeX = 637;
    } else {
        buyOneItem_ = addActionItem(shown, "button/btn_buyitem1.png", kBuyOne, 360 * s, y);
        // The second argument picks the pack: 0 for the single item here and 1 for the ten below.
        addPriceLabel(buyOneItem_, BalanceTables::itemPackPrice(itemId, 0), 40, 20, engine::TextHAlignment::Left);
        buyTenItem_ = addActionItem(shown, "button/btn_buyitem10.png", kBuyTen, 534 * s, y);
        addPriceLabel(buyTenItem_, BalanceTables::itemPackPrice(itemId, 1), 40, 20, engine::TextHAlignment::Left);
    }
    upgradeItem_ = addActionItem(shown, "button/btn_upgrade.png", kUpgrade, upgradeX * s, y);
    upgradeMaxItem_ = addActionItem(shown, "button/btn_upgrade_max.png", kUpgradeMax, upgradeX * s, y);
    upgradeItem_->setVisible(level < kItemStars);
    upgradeMaxItem_->setVisible(level >= kItemStars);
}
