/*
 * Draws pictures, text and filled rectangles into one target texture of an SDL renderer. Each of
 * the three is reduced to a quad with a transform, and drawQuad turns that into four corners
 * counted from the top and picks a route from the blend function and the colour mask. The native
 * route hands the geometry to SDL, while the in-memory route reads the covered pixels back, blends
 * them on the CPU and uploads the result. Canvases can share a renderer, so bind() has to come
 * before each draw or read. The graphics object is held weakly, and once it is gone the canvas
 * draws nothing.
 */
#include "engine/sdl/SdlCanvas.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/sdl/SdlGraphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Two triangles that share the diagonal from corner 1 to corner 2, for corners in the order (0,
// 0), (w, 0), (0, h), (w, h).
constexpr int kQuadIndices[6] = { 0, 1, 2, 1, 3, 2 };
// Corners 0..3 as above and their centre as vertex 4.
constexpr int kFanIndices[12] = { 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4 };

// With fan set, the quad becomes four triangles around its centre, one per edge, instead of two
// along a diagonal.
void drawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* corners, bool fan)
{
    if (!fan) {
        SDL_RenderGeometry(renderer, texture, corners, 4, kQuadIndices, 6);
        return;
    }
    // The fifth vertex starts as a copy of corner 0 to take its colour; its position and texture
    // coordinates are replaced below.
    SDL_Vertex all[5] = { corners[0], corners[1], corners[2], corners[3], corners[0] };
    // Corners 0 and 3 are opposite, and an affine quad is a parallelogram, so their midpoint is
    // its centre: (0, 0) and (100, 40) give (50, 20).
    all[4].position
        = { (corners[0].position.x + corners[3].position.x) / 2, (corners[0].position.y + corners[3].position.y) / 2 };
    all[4].tex_coord = { (corners[0].tex_coord.x + corners[3].tex_coord.x) / 2,
        (corners[0].tex_coord.y + corners[3].tex_coord.y) / 2 };
    SDL_RenderGeometry(renderer, texture, all, 5, kFanIndices, 12);
}

// Native leaves the blend to SDL, InMemory does it on the CPU, and Nothing means the mask lets no
// channel through.
enum class Route { Native, InMemory, Nothing };
// The mode has a meaning only when the route is Native.
struct BlendChoice {
    Route route = Route::Native;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
};

SDL_BlendFactor sdlFactor(BlendFactor f)
{
    switch (f) {
    case BlendFactor::Zero:
        return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One:
        return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcAlpha:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

// Prefers a blend SDL can do by itself. A custom mode has one pair of factors for red, green and
// blue together, so those three must be all on or all off; a mask with red alone goes to memory.
// With only alpha on and the blend One/Zero, colour gets Zero/One and stays, while alpha gets
// One/Zero and is replaced.
BlendChoice chooseBlend(const SdlGraphics& graphics, BlendFunc blend, const bool mask[4])
{
    const bool anyColour = mask[0] || mask[1] || mask[2];
    const bool allColour = mask[0] && mask[1] && mask[2];
    if (!anyColour && !mask[3])
        return { Route::Nothing };
    if (graphics.supportsCustomBlend() && (allColour || !anyColour)) {
        // A channel the mask switches off keeps what it had: source times zero plus destination times one.
        SDL_BlendFactor colourSrc = allColour ? sdlFactor(blend.src) : SDL_BLENDFACTOR_ZERO;
        SDL_BlendFactor colourDst = allColour ? sdlFactor(blend.dst) : SDL_BLENDFACTOR_ONE;
        SDL_BlendFactor alphaSrc = mask[3] ? sdlFactor(blend.src) : SDL_BLENDFACTOR_ZERO;
        SDL_BlendFactor alphaDst = mask[3] ? sdlFactor(blend.dst) : SDL_BLENDFACTOR_ONE;
        return { Route::Native,
            SDL_ComposeCustomBlendMode(
                colourSrc, colourDst, SDL_BLENDOPERATION_ADD, alphaSrc, alphaDst, SDL_BLENDOPERATION_ADD) };
    }
    // SDL's built-in modes cannot leave a channel out, so they serve only the full mask.
    if (allColour && mask[3]) {
        using F = BlendFactor;
        if (blend == BlendFunc {})
            return { Route::Native, SDL_BLENDMODE_BLEND };
        if (blend == BlendFunc { F::One, F::Zero })
            return { Route::Native, SDL_BLENDMODE_NONE };
        // Glows and premultiplied pictures are common and drawn often; SDL's own modes are close enough and far
        // cheaper than composing each particle in memory.
        if (blend == BlendFunc { F::SrcAlpha, F::One } || blend == BlendFunc { F::One, F::One })
            return { Route::Native, SDL_BLENDMODE_ADD };
        if (blend == BlendFunc { F::One, F::OneMinusSrcAlpha })
            return { Route::Native, SDL_BLENDMODE_BLEND };
    }
    return { Route::InMemory };
}

// A zero determinant flattens the quad to a line or a point, as a scale of 2 by 0 does. Such a
// transform has no inverse for composeInMemory, and drawText would divide by a scale of zero.
bool finiteTransform(const AffineTransform& t)
{
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) && std::isfinite(t.tx)
        && std::isfinite(t.ty) && t.a * t.d - t.b * t.c != 0;
}

// Shifts in the node's own space, before t applies: with a scale of 2 and tx of 10, moving by x =
// 5 gives a tx of 20.
AffineTransform movedBy(const AffineTransform& t, float x, float y)
{
    AffineTransform moved = t;
    moved.tx = t.a * x + t.c * y + t.tx;
    moved.ty = t.b * x + t.d * y + t.ty;
    return moved;
}
} // namespace

// Negative sizes count as 0. Without graphics, a size or a texture the object still exists, but
// texture_ stays null and the drawing and reading calls return early.
SdlCanvas::SdlCanvas(std::shared_ptr<SdlGraphics> graphics, int pixelWidth, int pixelHeight, float pixelsPerPoint)
    : graphics_(graphics)
    , width_(std::max(pixelWidth, 0))
    , height_(std::max(pixelHeight, 0))
    , pixelsPerPoint_(pixelsPerPoint > 0 ? pixelsPerPoint : 1)
{
    if (!graphics || width_ == 0 || height_ == 0)
        return;
    texture_
        = SDL_CreateTexture(graphics->renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!texture_) {
        Log::line("SdlCanvas: no %dx%d target texture (%s); it draws nothing", width_, height_, SDL_GetError());
        return;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    // A new target texture has undefined contents, so it is made fully transparent here.
    clear({ 0, 0, 0, 0 });
}

SdlCanvas::~SdlCanvas()
{
    // With the renderer gone its textures went with it.
    if (texture_ && !graphics_.expired())
        SDL_DestroyTexture(texture_);
}

bool SdlCanvas::bind() const
{
    auto graphics = graphics_.lock();
    if (!graphics || !texture_)
        return false;
    // The target is switched only when it differs, and the previous one is not restored, so other
    // users of the renderer must set their own.
    if (SDL_GetRenderTarget(graphics->renderer()) != texture_)
        return SDL_SetRenderTarget(graphics->renderer(), texture_) == 0;
    return true;
}

bool SdlCanvas::readPixels(std::vector<uint8_t>& rgba) const
{
    auto graphics = graphics_.lock();
    if (!graphics || !bind())
        return false;
    // Rows are packed without padding, four bytes to a pixel: a 10 by 4 canvas fills 160 bytes.
    rgba.assign(size_t(width_) * size_t(height_) * 4, 0);
    return SDL_RenderReadPixels(graphics->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) == 0;
}

// Fills the whole canvas without blending and without regard to the colour mask.
void SdlCanvas::clear(Color4B c)
{
    auto graphics = graphics_.lock();
    if (!graphics || !bind())
        return;
    SDL_SetRenderDrawColor(graphics->renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(graphics->renderer());
}

// The mask stays in force for later draws until the next call changes it.
void SdlCanvas::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    mask_[0] = red;
    mask_[1] = green;
    mask_[2] = blue;
    mask_[3] = alpha;
}

// A null texture means a solid fill with the given colour. Otherwise the colour tints the texture
// through the vertices.
void SdlCanvas::drawQuad(
    SDL_Texture* texture, Size size, const AffineTransform& t, Uv uv, Color4B colour, BlendFunc blend)
{
    // Written as !(x > 0) so that a NaN size is turned away along with zero and negative ones.
    auto graphics = graphics_.lock();
    if (!graphics || !texture_ || !(size.width > 0) || !(size.height > 0) || !finiteTransform(t))
        return;
    BlendChoice choice = chooseBlend(*graphics, blend, mask_);
    if (choice.route == Route::Nothing)
        return;

    // Corners in the order (0, 0), (w, 0), (0, h), (w, h) of the node's space; SDL counts y from the top.
    const Vec2 local[4] = { { 0, 0 }, { size.width, 0 }, { 0, size.height }, { size.width, size.height } };
    const float u[4] = { uv.left, uv.right, uv.left, uv.right };
    // Node space counts y upwards and the picture's rows run downwards, so the corners at y = 0
    // take the bottom of the uv box. With the full box, corner (0, 0) gets v = 1, the picture's
    // last row.
    const float v[4] = { uv.bottom, uv.bottom, uv.top, uv.top };
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = t.apply(local[i]);
        // Flips y for SDL: on a canvas 100 pixels high, a point at y = 30 lands at 70.
        corners[i].position = { p.x, float(height_) - p.y };
        corners[i].color = { colour.r, colour.g, colour.b, colour.a };
        corners[i].tex_coord = { u[i], v[i] };
    }

    if (choice.route == Route::InMemory) {
        composeInMemory(texture, size, t, corners, colour, blend);
        return;
    }
    if (!bind())
        return;
    SDL_Renderer* renderer = graphics->renderer();
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise.
    // It is set for each draw, because a texture may still carry the mode of an earlier one.
    if (texture)
        SDL_SetTextureBlendMode(texture, choice.mode);
    else
        SDL_SetRenderDrawBlendMode(renderer, choice.mode);
    drawGeometry(renderer, texture, corners, graphics->needsQuadFan());
}

// Blends the quad on the CPU in four steps: read the canvas under it, render the tinted texture
// alone on a scratch target, mix the two pixel by pixel, and upload the area. Any failed step
// before the upload returns with the canvas pixels unchanged.
void SdlCanvas::composeInMemory(SDL_Texture* texture, Size size, const AffineTransform& t, const SDL_Vertex* corners,
    Color4B colour, BlendFunc blend)
{
    auto graphics = graphics_.lock();
    if (!graphics || !bind())
        return;
    SDL_Renderer* renderer = graphics->renderer();
    float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].position.x);
        maxX = std::max(maxX, corners[i].position.x);
        minY = std::min(minY, corners[i].position.y);
        maxY = std::max(maxY, corners[i].position.y);
    }
    // The bounding box is widened to whole pixels and cut to the canvas: x from 10.3 to 20.2 gives
    // 10 to 21, so 11 columns.
    const int x0 = int(std::max(0.0f, std::floor(minX))), x1 = int(std::min(float(width_), std::ceil(maxX)));
    const int y0 = int(std::max(0.0f, std::floor(minY))), y1 = int(std::min(float(height_), std::ceil(maxY)));
    // Nothing is left when the quad lies wholly off the canvas.
    if (x1 <= x0 || y1 <= y0)
        return;
    const SDL_Rect area { x0, y0, x1 - x0, y1 - y0 };
    const size_t count = size_t(area.w) * size_t(area.h);

    std::vector<uint8_t> dst(count * 4);
    // This has to happen while the canvas is still the target, since the scratch pass below
    // switches away from it.
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, dst.data(), area.w * 4) != 0)
        return;

    // The picture's own texels, tinted, on a cleared scratch copied without blending: what the quad would put
    // down before the blend.
    std::vector<uint8_t> src;
    // A solid fill skips the scratch pass, as its source is the same colour at each pixel.
    if (texture) {
        SDL_Texture* scratch = graphics->scratch(area.w, area.h);
        if (!scratch || SDL_SetRenderTarget(renderer, scratch) != 0)
            return;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_Vertex shifted[4];
        for (int i = 0; i < 4; ++i) {
            shifted[i] = corners[i];
            // The scratch holds only the area, so the corners move by its origin. Fractions
            // survive: x = 110.5 with x0 = 110 becomes 0.5.
            shifted[i].position.x -= float(x0);
            shifted[i].position.y -= float(y0);
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        drawGeometry(renderer, texture, shifted, graphics->needsQuadFan());
        src.resize(count * 4);
        const SDL_Rect scratchArea { 0, 0, area.w, area.h };
        bool read = SDL_RenderReadPixels(renderer, &scratchArea, SDL_PIXELFORMAT_RGBA32, src.data(), area.w * 4) == 0;
        // bind() is tested first so that the canvas becomes the target again even when the read
        // failed.
        if (!bind() || !read)
            return;
    }

    // Which pixels the quad covers is decided here, by pixel centres, the way the CPU compositor decides it,
    // so a pixel outside the quad is never touched whatever the blend.
    const AffineTransform inverse = t.inverted();
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            // The pixel's centre, with y turned upwards again: on a canvas 100 high, column 10 and
            // row 20 give (10.5, 79.5).
            Vec2 canvasPoint { float(x0 + x) + 0.5f, float(height_) - (float(y0 + y) + 0.5f) };
            Vec2 p = inverse.apply(canvasPoint);
            // The lower bounds are included and the upper ones are not, so two quads that share an
            // edge do not both blend a pixel centred on it.
            if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height)
                continue;
            const size_t i = (size_t(y) * size_t(area.w) + size_t(x)) * 4;
            double s[4];
            for (int k = 0; k < 4; ++k) {
                // The texels from the scratch already carry the tint, so the colour is read
                // directly only for a solid fill.
                uint8_t byte = texture ? src[i + size_t(k)]
                                       : (k == 0        ? colour.r
                                               : k == 1 ? colour.g
                                               : k == 2 ? colour.b
                                                        : colour.a);
                s[k] = byte / 255.0;
            }
            blendIntoPixel(&dst[i], s, blend, mask_);
        }
    }

    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    // SDL_UpdateTexture expects bytes in the texture's own format, so that is asked for and the
    // pixels are converted when it differs.
    SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
    // Draws that SDL still holds in its batch run now, so that none of them lands on top of the
    // upload.
    SDL_RenderFlush(renderer);
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture_, &area, dst.data(), area.w * 4);
        return;
    }
    std::vector<uint8_t> converted(count * 4);
    if (SDL_ConvertPixels(
            area.w, area.h, SDL_PIXELFORMAT_RGBA32, dst.data(), area.w * 4, format, converted.data(), area.w * 4)
        == 0)
        SDL_UpdateTexture(texture_, &area, converted.data(), area.w * 4);
}

void SdlCanvas::drawImage(
    const std::string& imagePath, Size contentSize, const AffineTransform& toCanvas, const DrawState& state)
{
    auto graphics = graphics_.lock();
    if (!graphics)
        return;
    SDL_Texture* texture = nullptr;
    Size points;
    // The picture may be another canvas, whose texture is then used directly, without a copy.
    if (isRenderTargetImage(imagePath)) {
        RenderTarget* target = RenderTarget::find(imagePath);
        auto* canvas = target ? dynamic_cast<SdlCanvas*>(&target->getCanvas()) : nullptr;
        if (!canvas || !canvas->texture_)
            return;
        // A texture cannot be the source and the target of the same draw.
        if (canvas == this) {
            Log::once("SdlCanvas:self:" + imagePath, "SdlCanvas: %s drawn into itself; skipped", imagePath.c_str());
            return;
        }
        texture = canvas->texture_;
        points = canvas->getSizeInPoints();
    } else {
        const SdlGraphics::Picture& picture = graphics->picture(imagePath);
        texture = picture.texture;
        points = picture.points;
    }
    if (!texture || !(points.width > 0) || !(points.height > 0))
        return;
    Rect rect = state.textureRect ? *state.textureRect : Rect({ 0, 0 }, points);
    // Both the rectangle and the picture's size are in points, so the result does not depend on
    // pixel density. A 32 by 32 rectangle at (16, 0) in a 64 by 64 picture gives u from 0.25 to
    // 0.75 and v from 0 to 0.5.
    Uv uv { rect.minX() / points.width, rect.minY() / points.height, rect.maxX() / points.width,
        rect.maxY() / points.height };
    // Swapping the uv edges mirrors the chosen part of the picture in place and leaves the quad's
    // geometry alone.
    if (state.flipX)
        std::swap(uv.left, uv.right);
    if (state.flipY)
        std::swap(uv.top, uv.bottom);
    drawQuad(texture, contentSize, toCanvas, uv, { state.color.r, state.color.g, state.color.b, state.opacity },
        state.blend);
}

void SdlCanvas::drawText(const TextRun& run, const AffineTransform& toCanvas)
{
    auto graphics = graphics_.lock();
    if (!graphics || run.text.empty() || !finiteTransform(toCanvas))
        return;
    // Rendered at the size it shows at, so text stays sharp under scale and on dense screens.
    const float k = std::sqrt(std::fabs(toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c));
    if (!(k > 0) || !(run.fontSize > 0))
        return;
    // k is the square root of the transform's area scale, so rotation does not alter it and a
    // scale of 4 by 1 counts as 2. A font size of 20 at k = 2 is rendered at 40 pixels.
    const int pixelSize = std::clamp(int(std::lround(run.fontSize * k)), 1, 512);
    TTF_Font* font = graphics->fonts().font(run.font, pixelSize);
    if (!font)
        return;
    // Text wraps at the box's width only when the box has room for more than one line; a single-line box (the
    // headless estimate of a label's size among them) lets a long line run past its edge instead.
    const float lineHeight = float(TTF_FontLineSkip(font)) / k;
    const int wrap = run.box.width > 0 && run.box.height >= 1.8f * lineHeight ? int(run.box.width * k) : 0;
    // This aligns wrapped lines against each other; x below places the block as a whole in the
    // box.
    const int align = run.hAlign == TextHAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
        : run.hAlign == TextHAlignment::Right            ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER;
    SdlGraphics::Text text = graphics->text(run.font, font, pixelSize, wrap, align, run.text);
    if (!text.texture)
        return;
    // Back from pixels to points, since the transform scales the quad up again: 80 pixels at k = 2
    // are 40 points, shown 80 pixels wide.
    const Size shown { float(text.width) / k, float(text.height) / k };
    // A run 40 wide in a box of 100 starts at 0, 60 or 30 for left, right and centre. One 120
    // wide, centred, starts at -10 and overhangs both sides equally.
    float x = run.hAlign == TextHAlignment::Left ? 0
        : run.hAlign == TextHAlignment::Right    ? run.box.width - shown.width
                                                 : (run.box.width - shown.width) / 2;
    // y counts upwards from the bottom of the box, so the top alignment is the one that subtracts
    // the text's height.
    float y = run.vAlign == TextVAlignment::Top ? run.box.height - shown.height
        : run.vAlign == TextVAlignment::Bottom  ? 0
                                                : (run.box.height - shown.height) / 2;
    // The text's colour is applied here as a tint; the call that supplies the texture does not
    // receive it.
    drawQuad(text.texture, shown, movedBy(toCanvas, x, y), { 0, 0, 1, 1 }, run.color, BlendFunc {});
}

void SdlCanvas::fillRect(const Rect& rect, const AffineTransform& toCanvas, Color4B color, BlendFunc blend)
{
    // drawQuad starts its quad at (0, 0), so the rectangle's origin goes into the transform.
    // Without a texture the uv box has no effect.
    drawQuad(nullptr, rect.size, movedBy(toCanvas, rect.origin.x, rect.origin.y), { 0, 0, 1, 1 }, color, blend);
}

} // namespace engine
