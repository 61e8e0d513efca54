/*
 * Turns each dialog entrance or exit into a single action run on the node, so the calls return at
 * once and the motion plays afterwards. Entrances set the starting scale first; exits end in
 * RemoveSelf, which is what makes whileShown answer nullptr.
 */
#include "foundation/DialogMotion.h"

#include "engine/actions/Actions.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

void DialogMotion::popIn(engine::Node* dialog)
{
    CommonUtiles::pivotAtCentre(dialog);
    dialog->setScale(1.2f);
    dialog->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f),
        engine::ScaleTo::create(0.06f, 1.1f), engine::ScaleTo::create(0.06f, 1.0f)));
}

void DialogMotion::growIn(engine::Node* dialog, float growSeconds, float settleSeconds)
{
    CommonUtiles::pivotAtCentre(dialog);
    dialog->setScale(0.2f);
    dialog->runAction(engine::Sequence::create(
        engine::ScaleTo::create(growSeconds, 1.2f), engine::ScaleTo::create(settleSeconds, 1.0f)));
}

void DialogMotion::swellIn(engine::Node* dialog)
{
    CommonUtiles::pivotAtCentre(dialog);
    dialog->setScale(0.5f);
    dialog->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
}

void DialogMotion::shrinkAway(engine::Node* dialog, float delay)
{
    CommonUtiles::pivotAtCentre(dialog);
    // ScaleBy multiplies the current scale: from 1.0 the dialog goes to 1.2, then to 0.12.
    dialog->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleBy::create(0.1f, 1.2f),
        engine::ScaleBy::create(0.2f, 0.1f), engine::RemoveSelf::create()));
}

void DialogMotion::flyTitleBarAway(engine::Node* titleBar)
{
    // The back-in ease dips the bar slightly before it rises.
    titleBar->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveBy::create(0.2f, { 0, 100 * fScaleN })), engine::RemoveSelf::create()));
}
