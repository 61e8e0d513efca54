/*
 * Shows the player's coin and diamond balance above two rows of currency pads and passes a press
 * on to the host. init registers the page as purchase receiver, builds the two figures and slides
 * the pads in. A press travels from the pad's tag through backCallBack to one sendBuy call, and
 * the figures stay as they are until the host reports back. onBuyPoints then credits the purchase,
 * reloads both figures from the globals and shows a message.
 */
#include "arsenal/ShopContentScene.h"

#include "engine/actions/Actions.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Menu.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/HostCalls.h"

#include <cstdio>

namespace {

constexpr int purchasedMessageKind = 1;
constexpr float padSpacing = 160;
constexpr float coinRowY = 105;
constexpr float diamondRowY = -55;
constexpr float slideSeconds = 0.3f;

// Twinkles on a pad, in pad coordinates, each with its delay into the shared 1.8 s cycle.
struct Twinkle {
    float x, y, delay;
};
// A delay has to stay at or below twinkleCycleRest, because the rest after the flash is that value
// minus the delay.
constexpr Twinkle twinkles[] = { { 60, 40, 0.0f }, { 70, 80, 0.3f }, { 30, 36, 0.6f }, { 110, 30, 0.9f } };
constexpr float twinkleCycleRest = 1.5f;

std::string formatted(const char* format, double value)
{
    char text[32];
    // snprintf cuts the text at 31 characters and still terminates it, so a long value cannot
    // overrun the buffer.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string number(int value)
{
    return std::to_string(value);
}

} // namespace

ShopContentScene::ShopContentScene() = default;

ShopContentScene::~ShopContentScene()
{
    // onExit does the same, but a page destroyed without ever entering the scene would skip it,
    // and the registered lambda would keep a dangling this.
    HostCalls::withdrawPurchaseReceiver(this);
}

bool ShopContentScene::init()
{
    HostCalls::registerPurchaseReceiver(this, [this](int product) { onBuyPoints(product); });

    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    coinPad_ = addFigure(w / 2 - 100 * s, h / 2 + 190 * s, "common/icon_coin.png", coinLabel_);
    diamondPad_ = addFigure(w / 2 + 120 * s, h / 2 + 190 * s, "common/icon_diamond.png", diamondLabel_);
    // Needs both labels, so it follows the two addFigure calls, which create them empty.
    refreshFigures();
    addCoinLayer();
    return true;
}

void ShopContentScene::onExit()
{
    HostCalls::withdrawPurchaseReceiver(this);
    engine::Layer::onExit();
}

engine::RefPtr<engine::Sprite> ShopContentScene::addFigure(
    float x, float y, const char* icon, engine::RefPtr<engine::Label>& label)
{
    // The icon and the label become children of the pad, so their positions are in the pad's own
    // coordinates. The label is handed back through the reference parameter for refreshFigures to
    // update.
    auto pad = CommonUtiles::newSprite("common/count_pad.png", x, y, this, 0);
    auto iconSprite = engine::Sprite::create(icon);
    iconSprite->setPosition(14, 17);
    pad->addChild(iconSprite);
    label = engine::Label::create(
        "", "Arial", 22, engine::Size { 200, 30 }, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setAnchorPoint({ 0, 0.5f });
    label->setColor({ 255, 255, 255 });
    label->setPosition(32, 17);
    pad->addChild(label);
    return pad;
}

void ShopContentScene::refreshFigures()
{
    coinLabel_->setString(number(gPlayerCoin));
    diamondLabel_->setString(number(gPlayerDiamond));
}

void ShopContentScene::addCoinLayer()
{
    // Drops an earlier pad layer first, so a repeated call does not leave two layers under the
    // same tag.
    removeChildByTag(kPackLayerTag, true);
    const float w = winSize.width;
    auto packLayer = engine::Layer::create();
    // Starts one window width to the right; the MoveBy of -w below brings it to x = 0, and the
    // back-out easing carries it slightly past before it settles.
    packLayer->setPosition(w, 0);
    addChild(packLayer, 2, kPackLayerTag);
    for (int pack = 1; pack <= kCoinPacks; ++pack)
        addPad(packLayer.get(), pack - 1, pack);
    // Second row: packs 1 to 4 become tags 4 to 7, the range addPad reads as diamonds.
    for (int pack = 1; pack <= kCoinPacks; ++pack)
        addPad(packLayer.get(), pack + kCoinPacks - 1, pack);
    packLayer->runAction(engine::EaseBackOut::create(engine::MoveBy::create(slideSeconds, { -w, 0 })));
}

void ShopContentScene::addPad(engine::Node* packLayer, int tag, int pack)
{
    const bool coins = tag < kCoinPacks;
    const float s = fScaleN;
    // Packs 1 to 4 sit at -240, -80, 80 and 240 scaled units from the middle, so the row is
    // centred.
    const float x = winSize.width / 2 - 240 * s + padSpacing * s * float(pack - 1);
    const float y = winSize.height / 2 + (coins ? coinRowY : diamondRowY) * s;
    const std::string image = "common/buyitem_pad.png";
    auto pad = CommonUtiles::newMenuSprite(
        image, image, image, x, y, s * fScaleRetina, tag, [this](engine::MenuItem* sender) { backCallBack(sender); });
    auto menu = engine::Menu::create(pad);
    menu->setPosition(0, 0);
    packLayer->addChild(menu);

    auto picture = engine::Sprite::create((coins ? "common/coin" : "common/diamond") + number(pack) + ".png");
    picture->setScale(0.8f);
    picture->setPosition(60, 68);
    pad->addChild(picture, 1);

    const int amount = coins ? BalanceTables::shopCoinAmount(pack) : BalanceTables::shopDiamondAmount(pack);
    auto amountLabel = engine::LabelBMFont::create(number(amount), "fonts/score_font.fnt");
    amountLabel->setScale(coins ? 0.76f : 0.8f);
    amountLabel->setPosition(60, 105);
    pad->addChild(amountLabel, 1);

    const float price = coins ? BalanceTables::shopCoinPrice(pack) : BalanceTables::shopDiamondPrice(pack);
    auto priceLabel = engine::Label::create(formatted("$%.2f", price), "Arial", 24, engine::Size { 100, 30 },
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    priceLabel->setColor({ 255, 255, 255 });
    priceLabel->setPosition(60, 20);
    pad->addChild(priceLabel);

    for (const Twinkle& t : twinkles) {
        auto twinkle = engine::Sprite::create("common/eff_4.png");
        twinkle->setPosition(t.x, t.y);
        twinkle->setScale(0);
        pad->addChild(twinkle, 2);
        // Each loop lasts 1.8 s whatever the delay: for 0.6 it is 0.6 + 0.1 + 0.2 + 0.9. The
        // twinkles therefore keep their offsets from one another.
        twinkle->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(t.delay), engine::ScaleTo::create(0.1f, 0.5f),
                engine::ScaleTo::create(0.2f, 0), engine::DelayTime::create(twinkleCycleRest - t.delay))));
    }
}

void ShopContentScene::backCallBack(engine::MenuItem* sender)
{
    if (!sender)
        return;
    // The tag alone decides the purchase, so these cases must match the tags given out in
    // addCoinLayer; an unlisted tag does nothing.
    switch (sender->getTag()) {
    case 0:
        sendBuyCoin1();
        break;
    case 1:
        sendBuyCoin2();
        break;
    case 2:
        sendBuyCoin3();
        break;
    case 3:
        sendBuyCoin4();
        break;
    case 4:
        sendBuyDiamond1();
        break;
    case 5:
        sendBuyDiamond2();
        break;
    case 6:
        sendBuyDiamond3();
        break;
    case 7:
        sendBuyDiamond4();
        break;
    default:
        break;
    }
}

void ShopContentScene::onBuyPoints(int product)
{
    // Crediting comes first, since refreshFigures reads the globals afterwards; a product that is
    // refused leaves without a message.
    if (!HostCalls::creditStorePurchase(product))
        return;
    refreshFigures();
    showMessage(purchasedMessageKind, gMsgPurchased);
}

void ShopContentScene::showMessage(int kind, const std::string& text)
{
    CommonUtiles::showMessage(this, kind, text);
}

void ShopContentScene::sendBuyCoin1()
{
    HostCalls::sendBuyCoin1();
}
void ShopContentScene::sendBuyCoin2()
{
    HostCalls::sendBuyCoin2();
}
void ShopContentScene::sendBuyCoin3()
{
    HostCalls::sendBuyCoin3();
}
void ShopContentScene::sendBuyCoin4()
{
    HostCalls::sendBuyCoin4();
}
void ShopContentScene::sendBuyDiamond1()
{
    HostCalls::sendBuyDiamond1();
}
void ShopContentScene::sendBuyDiamond2()
{
    HostCalls::sendBuyDiamond2();
}
void ShopContentScene::sendBuyDiamond3()
{
    HostCalls::sendBuyDiamond3();
}
void ShopContentScene::sendBuyDiamond4()
{
    HostCalls::sendBuyDiamond4();
}
