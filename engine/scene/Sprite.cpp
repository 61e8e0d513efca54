/*
 * Shows one sprite frame, an image path with an optional rect. Every picture given to a sprite
 * goes through setDisplayFrame, which sets the frame, the placeholder flag and the content size
 * together; draw then hands them to the canvas. An empty path means there is nothing to show.
 */
#include "engine/scene/Sprite.h"

#include "engine/cache/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/scene/TreeDumpText.h"

namespace engine {

RefPtr<Sprite> Sprite::create()
{
    return makeRef<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& imagePath)
{
    auto sprite = makeRef<Sprite>();
    if (imagePath.empty())
        Log::line("Sprite::create: empty image path; the sprite shows nothing");
    sprite->setTexture(imagePath);
    return sprite;
}

RefPtr<Sprite> Sprite::create(const std::string& imagePath, Rect rect)
{
    return createWithSpriteFrame(SpriteFrame::create(imagePath, rect));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(const SpriteFrame& frame)
{
    auto sprite = makeRef<Sprite>();
    sprite->setDisplayFrame(frame);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    const SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    // An unknown name still gives a sprite, never nullptr, so callers can go on using the result.
    return frame ? createWithSpriteFrame(*frame) : create();
}

Sprite::Sprite()
{
    setAnchorPoint({ 0.5f, 0.5f });
}

void Sprite::setDisplayFrame(const SpriteFrame& frame)
{
    frame_ = frame;
    if (frame_.imagePath.empty()) {
        // Cleared so that the flag of an earlier missing picture does not linger.
        placeholder_ = false;
        setContentSize({});
        return;
    }
    if (isRenderTargetImage(frame_.imagePath)) {
        // A render target's picture is not a file: its size comes with the frame.
        placeholder_ = false;
        setContentSize(frame_.rect ? frame_.rect->size : Size {});
        return;
    }
    // Looked up even when the frame has a rect, because the placeholder flag comes from here.
    ImageInfo info = ImageCache::shared().get(frame_.imagePath);
    placeholder_ = info.isPlaceholder;
    // The rect wins over the image: a 32x32 rect on a 256x256 sheet gives a content size of 32x32.
    setContentSize(frame_.rect ? frame_.rect->size : info.size);
}

// Always gives a rect to calculate with, as ProgressBar does, whereas draw passes the optional on
// as it is, empty for a whole image.
Rect Sprite::getTextureRect() const
{
    if (frame_.rect)
        return *frame_.rect;
    if (isRenderTargetImage(frame_.imagePath))
        return Rect({ 0, 0 }, getContentSize());
    Size s = frame_.imagePath.empty() ? Size {} : ImageCache::shared().get(frame_.imagePath).size;
    return Rect({ 0, 0 }, s);
}

void Sprite::draw(Canvas& canvas, const AffineTransform& toCanvas)
{
    if (frame_.imagePath.empty())
        return;
    DrawState state;
    state.opacity = getOpacity();
    state.color = getColor();
    state.blend = blend_;
    state.flipX = flipX_;
    state.flipY = flipY_;
    state.textureRect = frame_.rect;
    canvas.drawImage(frame_.imagePath, getContentSize(), toCanvas, state);
}

void Sprite::describe(std::string& out) const
{
    appendQuotedField(out, "image", frame_.imagePath);
}

} // namespace engine
