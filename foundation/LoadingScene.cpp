/*
 * Shows a background, one randomly drawn tip and a looping spinner, then moves on by itself. init
 * builds these and queues a delay whose callback, onLoadingEnd, picks the level or the tutorial
 * screen and starts the fade. The target given to init is kept until then, so the tutorial flag is
 * read when the wait ends.
 */
#include "foundation/LoadingScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/cache/AnimationCache.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/Screens.h"

bool LoadingScene::init(Next next)
{
    next_ = next;
    // Seeding has to come before the tip is drawn; two scenes opened within the same second draw
    // the same tip.
    engine::Rand48::srand48(long(engine::Clock::seconds()));

    float w = winSize.width;
    float h = winSize.height;
    CommonUtiles::newBgSprite("background/bg_loading.png", w / 2, h / 2, this, 0);

    int tip = int(engine::Rand48::lrand48() % GameTexts::loadingTipCount);
    auto label = engine::Label::create(GameTexts::loadingTip(tip), "Georgia", 24 * fScaleN,
        engine::Size { 700 * fScaleN, 60 * fScaleN }, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setColor({ 255, 255, 255 });
    label->setPosition(w * 0.5f, h * 0.11f);
    addChild(label.get(), 1, kTipTag);

    auto spinner = engine::Sprite::create();
    spinner->setPosition(w / 2, h / 2);
    addChild(spinner.get());
    spinner->runAction(engine::RepeatForever::create(engine::Animate::create("loading_anim")));

    runAction(engine::Sequence::create(
        engine::DelayTime::create(kTipSeconds), engine::CallFunc::create([this] { onLoadingEnd(); })));
    return true;
}

void LoadingScene::onLoadingEnd()
{
    // Next::Tutorial makes both tests false, so it needs no case of its own.
    bool level = next_ == Next::Level || (next_ == Next::ByTutorialState && gFirstGuide);
    Screens::show(level ? ScreenId::Level : ScreenId::Tutorial, kFadeSeconds);
}
