/*
 * Pairs an off-screen canvas with a sprite that shows it, tied together by a generated image path.
 * The constructor enters the target in a process-wide map under that path, find() looks it up
 * there, and the destructor takes it out. Node drawing goes through readyToDraw(), which turns
 * down null nodes and calls made outside begin() and end(), then hands the node the canvas and a
 * points-to-pixels transform.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, RenderTarget*>& liveTargets()
{
    static std::map<std::string, RenderTarget*> targets;
    return targets;
}

int clampSide(int side, const char* which)
{
    if (side >= 0 && side <= RenderTarget::kMaxSide)
        return side;
    int clamped = std::clamp(side, 0, RenderTarget::kMaxSide);
    Log::line("RenderTarget: %s %d out of range; using %d", which, side, clamped);
    return clamped;
}

uint8_t channelByte(float v)
{
    // Written as !(v > 0) so that NaN, which fails the comparison, also ends up as 0.
    if (!(v > 0))
        return 0;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 gives 255.
    return uint8_t(std::min(v, 1.0f) * 255 + 0.5f);
}
} // namespace

RefPtr<RenderTarget> RenderTarget::create(int width, int height)
{
    return makeRef<RenderTarget>(width, height);
}

RenderTarget* RenderTarget::find(const std::string& imagePath)
{
    auto it = liveTargets().find(imagePath);
    return it == liveTargets().end() ? nullptr : it->second;
}

RenderTarget::RenderTarget(int width, int height)
    : width_(clampSide(width, "width"))
    , height_(clampSide(height, "height"))
{
    static unsigned nextId = 1;
    // The first target gets number 1 and the next 2, even when the first is already gone, so an
    // old path does not lead to a newer target.
    imagePath_ = kRenderTargetImagePrefix + std::to_string(nextId++);
    canvas_ = RenderBackend::createTargetCanvas(width_, height_);
    canvas_->clear({ 0, 0, 0, 0 });
    liveTargets()[imagePath_] = this;
    sprite_ = Sprite::create(imagePath_, Rect(0, 0, float(width_), float(height_)));
}

RenderTarget::~RenderTarget()
{
    // The map holds plain pointers, which keep nothing alive; without this, find() would hand out
    // a destroyed target.
    liveTargets().erase(imagePath_);
}

void RenderTarget::clear(float red, float green, float blue, float alpha)
{
    canvas_->clear({ channelByte(red), channelByte(green), channelByte(blue), channelByte(alpha) });
}

void RenderTarget::begin()
{
    if (drawing_)
        Log::line("RenderTarget %s: begin() while already drawing; ignored", imagePath_.c_str());
    drawing_ = true;
}

void RenderTarget::end()
{
    if (!drawing_)
        Log::line("RenderTarget %s: end() without begin(); ignored", imagePath_.c_str());
    canvas_->setColorMask(true, true, true, true);
    drawing_ = false;
}

bool RenderTarget::readyToDraw(const Node* node, const char* what) const
{
    if (!node) {
        Log::line("RenderTarget %s: %s of a null node ignored", imagePath_.c_str(), what);
        return false;
    }
    if (!drawing_) {
        Log::line("RenderTarget %s: %s outside begin()/end() ignored", imagePath_.c_str(), what);
        return false;
    }
    return true;
}

void RenderTarget::visit(Node* node)
{
    if (!readyToDraw(node, "visit"))
        return;
    node->visit(*canvas_, canvas_->pointsToPixels());
}

void RenderTarget::draw(Node* node)
{
    if (!readyToDraw(node, "draw"))
        return;
    // Node::draw() takes the finished node-to-canvas transform, so the node's own transform is
    // joined in here, whereas visit() passes the points-to-pixels mapping alone.
    node->draw(*canvas_, canvas_->pointsToPixels().concat(node->nodeToParentTransform()));
}

void RenderTarget::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    canvas_->setColorMask(red, green, blue, alpha);
}

} // namespace engine
