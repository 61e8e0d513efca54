/*
 * Draws one sprite cut down to the part a percentage allows. The sprite is not a child of the bar,
 * so enter, exit, clean-up, opacity and colour are passed on to it by hand here. The setters clamp
 * and store their numbers; draw has visibleRect turn them into a box, maps that box to a part of
 * the texture and sends it to the canvas itself, without calling the sprite's own draw.
 */
#include "engine/scene/ProgressBar.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/scene/TreeDumpText.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float clamp01(float v)
{
    // std::clamp would let NaN through, so anything not finite becomes 0; that includes positive
    // infinity, which does not become 1.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
} // namespace

RefPtr<ProgressBar> ProgressBar::create(const RefPtr<Sprite>& sprite)
{
    auto bar = makeRef<ProgressBar>();
    if (!sprite)
        Log::line("ProgressBar: no sprite; the bar has size 0");
    bar->setSprite(sprite);
    return bar;
}

ProgressBar::ProgressBar()
{
    setAnchorPoint({ 0.5f, 0.5f });
}

void ProgressBar::setSprite(Sprite* sprite)
{
    if (sprite == sprite_.get())
        return;
    // A sprite with a parent would be entered and exited from two sides. Refusing it leaves the
    // present sprite in place.
    if (sprite && sprite->getParent()) {
        Log::line("ProgressBar: sprite \"%s\" already has a parent; ignored", sprite->getImagePath().c_str());
        return;
    }
    // The old sprite has to exit before the assignment below, which may drop the last reference to
    // it.
    if (sprite_ && sprite_->isRunning())
        sprite_->onExit();
    sprite_ = sprite;
    if (sprite_) {
        sprite_->setAnchorPoint({ 0, 0 });
        sprite_->setPosition(0, 0);
        // The bar's own onEnter has already passed, so a sprite joining a running bar is entered
        // here.
        if (isRunning())
            sprite_->onEnter();
    }
    setContentSize(sprite_ ? sprite_->getContentSize() : Size {});
}

void ProgressBar::setMidpoint(Vec2 midpoint)
{
    midpoint_ = { clamp01(midpoint.x), clamp01(midpoint.y) };
}

void ProgressBar::setBarChangeRate(Vec2 rate)
{
    changeRate_ = { clamp01(rate.x), clamp01(rate.y) };
}

void ProgressBar::setPercentage(float percentage)
{
    // Tested before the clamp, which would keep NaN; infinities simply clamp to 0 or 100.
    if (std::isnan(percentage)) {
        Log::line("ProgressBar: percentage is not a number; using 0");
        percentage = 0;
    }
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressBar::visibleRect() const
{
    Size size = getContentSize();
    float p = percentage_ / 100;
    // Along an axis with rate r the shown fraction is 1 - r + r * p, grown from the midpoint outwards
    // and kept inside the box.
    auto axis = [p](float length, float mid, float rate, float& start, float& extent) {
        // With length 200, midpoint 0.5, rate 1 and 25 percent, shown is 50 and origin 100 - 25 =
        // 75, so the part from 75 to 125 shows. Rate 0 gives shown 200 and origin 0.
        float shown = (1 - rate + rate * p) * length;
        float origin = mid * length - shown * mid;
        start = std::clamp(origin, 0.0f, length);
        extent = std::clamp(shown, 0.0f, length - start);
    };
    float x, w, y, h;
    axis(size.width, midpoint_.x, changeRate_.x, x, w);
    axis(size.height, midpoint_.y, changeRate_.y, y, h);
    return Rect(x, y, w, h);
}

// draw reads opacity and colour from the sprite, not from the bar, so both setters must forward
// them.
void ProgressBar::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (sprite_)
        sprite_->setOpacity(opacity);
}

void ProgressBar::setColor(Color3B color)
{
    Node::setColor(color);
    if (sprite_)
        sprite_->setColor(color);
}

void ProgressBar::onEnter()
{
    // setSprite may have entered the sprite already; the check prevents a second enter.
    if (sprite_ && !sprite_->isRunning())
        sprite_->onEnter();
    Node::onEnter();
}

void ProgressBar::onExit()
{
    if (sprite_ && sprite_->isRunning())
        sprite_->onExit();
    Node::onExit();
}

void ProgressBar::cleanup()
{
    if (sprite_)
        sprite_->cleanup();
    Node::cleanup();
}

void ProgressBar::draw(Canvas& canvas, const AffineTransform& toCanvas)
{
    Sprite* sprite = sprite_.get();
    // At 0 percent nothing is drawn, even with change rates of 0, for which visibleRect gives the
    // whole box.
    if (!sprite || !sprite->isVisible() || sprite->getImagePath().empty() || percentage_ <= 0)
        return;
    DrawState state;
    state.opacity = sprite->getOpacity();
    state.color = sprite->getColor();
    state.blend = sprite->getBlendFunc();
    state.flipX = sprite->isFlipX();
    state.flipY = sprite->isFlipY();
    Rect texture = sprite->getTextureRect();
    Size size = getContentSize();
    // An empty box also leaves here, before the divisions by its size below.
    if (type_ == Type::Radial || size.width <= 0 || size.height <= 0) {
        // No screen shows a radial bar part-way, so it is drawn whole while it shows anything.
        state.textureRect = texture;
        canvas.drawImage(sprite->getImagePath(), size, toCanvas, state);
        return;
    }
    Rect shown = visibleRect();
    // The shown part of the box as fractions, then as the matching part of the texture (whose rows count
    // from the top); a flipped picture shows the mirrored part, mirrored again by the canvas.
    float x0 = shown.minX() / size.width, x1 = shown.maxX() / size.width;
    float y0 = shown.minY() / size.height, y1 = shown.maxY() / size.height;
    // If the box shows 0 to 0.25 across, a picture flipped in x takes 0.75 to 1 of the texture.
    float u0 = sprite->isFlipX() ? 1 - x1 : x0;
    float u1 = sprite->isFlipX() ? 1 - x0 : x1;
    // Box y runs up and texture rows run down, so the unflipped case is the one that subtracts
    // from 1.
    float v0 = sprite->isFlipY() ? y0 : 1 - y1;
    float v1 = sprite->isFlipY() ? y1 : 1 - y0;
    state.textureRect = Rect(texture.minX() + u0 * texture.size.width, texture.minY() + v0 * texture.size.height,
        (u1 - u0) * texture.size.width, (v1 - v0) * texture.size.height);
    AffineTransform at = toCanvas;
    // Moves the origin to the shown part's lower left corner. The other matrix terms stay, so
    // scale and rotation still apply.
    at.tx = toCanvas.a * shown.minX() + toCanvas.c * shown.minY() + toCanvas.tx;
    at.ty = toCanvas.b * shown.minX() + toCanvas.d * shown.minY() + toCanvas.ty;
    canvas.drawImage(sprite->getImagePath(), shown.size, at, state);
}

void ProgressBar::describe(std::string& out) const
{
    appendQuotedField(out, "image", sprite_ ? sprite_->getImagePath() : std::string());
}

} // namespace engine
