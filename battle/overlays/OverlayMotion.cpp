#include "battle/overlays/OverlayMotion.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"

namespace {

// Stops the node and takes it off the screen; the node itself goes at the end of the frame.
void removeNode(engine::Node* node)
{
    if (!node)
        return;
    node->stopAllActions();
    node->removeFromParent(true);
}

} // namespace

void OverlayMotion::flyAway(engine::Node* layer, engine::Node* titleBar)
{
    if (titleBar) {
        titleBar->runAction(
            engine::Sequence::create(engine::EaseBackIn::create(engine::MoveBy::create(0.2f, { 0, 100 * fScaleN })),
                engine::CallFuncN::create(removeNode)));
    }
    if (layer) {
        CommonUtiles::pivotAtCentre(layer);
        layer->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::ScaleBy::create(0.1f, 1.2f),
            engine::ScaleBy::create(0.2f, 0.1f), engine::CallFuncN::create(removeNode)));
    }
}

void OverlayMotion::swellIn(engine::Node* layer)
{
    CommonUtiles::pivotAtCentre(layer);
    layer->setScale(0.5f);
    layer->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
}
