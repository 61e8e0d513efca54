#include "engine/sdl/SdlGraphics.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Log.h"
#include "engine/sdl/StandinPicture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Enough for every label of a busy screen, including counters that change each frame.
constexpr size_t kTextCacheSize = 512;
// Text last used in frame 10 is kept through frame 12 and may be dropped from frame 13.
constexpr uint64_t kTextKeepFrames = 2;

// Finds out by trying: the mode keeps the target's colour and scales its alpha by one minus the
// source alpha. Both texture copies and plain draws must accept it, and the renderer's previous
// draw mode is put back afterwards.
bool probeCustomBlend(SDL_Renderer* renderer)
{
    SDL_BlendMode alphaOnly = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    bool ok = probe && SDL_SetTextureBlendMode(probe, alphaOnly) == 0;
    if (probe)
        SDL_DestroyTexture(probe);
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    ok = ok && SDL_SetRenderDrawBlendMode(renderer, alphaOnly) == 0;
    SDL_SetRenderDrawBlendMode(renderer, previous);
    return ok;
}
} // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, float pixelsPerPoint)
    : renderer_(renderer)
    , pixelsPerPoint_(pixelsPerPoint > 0 && std::isfinite(pixelsPerPoint) ? pixelsPerPoint : 1)
{
    customBlend_ = renderer_ && probeCustomBlend(renderer_);
    SDL_RendererInfo info {};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (renderer_ && !customBlend_)
        Log::info("graphics: this renderer has no custom blend modes; masks and unusual blends are composed in "
                  "memory");
}

SdlGraphics::~SdlGraphics()
{
    for (auto& [path, picture] : pictures_)
        if (picture.texture)
            SDL_DestroyTexture(picture.texture);
    for (auto& [key, cached] : texts_)
        if (cached.text.texture)
            SDL_DestroyTexture(cached.text.texture);
    if (scratch_)
        SDL_DestroyTexture(scratch_);
}

// The size in points comes from the image cache, not from the decoded surface, so layout stays the
// same whatever the file's pixel size. If no texture can be made, the result still carries that
// size.
SdlGraphics::Picture SdlGraphics::makePicture(const std::string& path)
{
    Picture picture;
    ImageInfo info = ImageCache::shared().get(path);
    picture.points = info.size;
    SDL_Surface* surface = nullptr;
    if (!info.isPlaceholder && !info.filePath.empty()) {
        surface = IMG_Load(info.filePath.c_str());
        if (!surface)
            Log::once("graphics:decode:" + path, "graphics: cannot decode '%s' (%s); drawing its stand-in",
                info.filePath.c_str(), IMG_GetError());
    }
    if (!surface) {
        // The name is written at a fixed small size, smaller in small pictures, and left out of tiny ones.
        float namePoints = std::min(11.0f, info.size.height * 0.45f);
        // A picture 20 points high gets a 9 point name, 18 pixels at density 2; one 12 points high
        // would get 5.4, under the limit of 6, and has no name.
        TTF_Font* font
            = namePoints >= 6 ? fonts_.font("Arial", int(std::lround(namePoints * pixelsPerPoint_))) : nullptr;
        surface = StandinPicture::render(path, info.size, pixelsPerPoint_, font);
    }
    if (!surface)
        return picture;
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        Log::once("graphics:texture:" + path, "graphics: no texture for '%s' (%s); it draws nothing", path.c_str(),
            SDL_GetError());
        return picture;
    }
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    return picture;
}

// A picture without a texture is stored as well, so a failure is not retried. The returned
// reference stays valid while other pictures are added, since map nodes do not move.
const SdlGraphics::Picture& SdlGraphics::picture(const std::string& path)
{
    auto it = pictures_.find(path);
    if (it == pictures_.end())
        it = pictures_.emplace(path, makePicture(path)).first;
    return it->second;
}

// The key has the font's name, not the pointer, so callers must pass the font that belongs to that
// name and size. The texture stays owned by the cache. Failed renders are not stored and are tried
// again on the next call.
SdlGraphics::Text SdlGraphics::text(
    const std::string& fontName, TTF_Font* font, int pixelSize, int wrapWidth, int align, const std::string& text)
{
    if (!font || text.empty())
        return {};
    auto key = std::make_tuple(fontName, pixelSize, wrapWidth, align, text);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.text;
    }
    // The limit is soft: if all entries were used recently, none is dropped and the cache grows
    // past it.
    if (texts_.size() >= kTextCacheSize) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.lastUsed + kTextKeepFrames < frame_) {
                SDL_DestroyTexture(it->second.text.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Alignment is state of the font, which other labels share, so it is set before each render.
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* surface
        = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color { 255, 255, 255, 255 }, Uint32(wrapWidth));
    if (!surface) {
        Log::once(
            "graphics:text:" + text, "graphics: cannot render the text \"%s\" (%s)", text.c_str(), TTF_GetError());
        return {};
    }
    Text made;
    made.width = surface->w;
    made.height = surface->h;
    made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!made.texture)
        return {};
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    texts_[key] = { made, frame_ };
    return made;
}

SDL_Texture* SdlGraphics::scratch(int width, int height)
{
    if (scratch_ && scratchWidth_ >= width && scratchHeight_ >= height)
        return scratch_;
    if (scratch_)
        SDL_DestroyTexture(scratch_);
    // Neither side ever shrinks while creation succeeds: 300x100 followed by 100x200 gives
    // 300x200, so alternating requests do not recreate the texture each time.
    scratchWidth_ = std::max(width, scratchWidth_);
    scratchHeight_ = std::max(height, scratchHeight_);
    scratch_
        = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, scratchWidth_, scratchHeight_);
    if (!scratch_) {
        Log::once("graphics:scratch", "graphics: no scratch texture (%s); masks draw without masking", SDL_GetError());
        scratchWidth_ = scratchHeight_ = 0;
    }
    return scratch_;
}

// Only the counter moves here; the freeing happens in text(). Without this call no entry would
// ever grow old and the text cache could not shrink.
void SdlGraphics::endFrame()
{
    ++frame_;
}

} // namespace engine
