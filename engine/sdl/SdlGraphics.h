#pragma once

#include "engine/core/Geometry.h"
#include "engine/sdl/SdlFonts.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// What every canvas of one renderer shares: the renderer and what it can do, the pictures and text already made
// into textures, the fonts, and a scratch texture for the blends the renderer cannot do itself. The window owns
// it; canvases only watch it, so a render target that outlives the window draws nothing instead of touching a
// renderer that is gone.
class SdlGraphics {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        Size points; // the picture's size in points, which texture rects are measured in
    };
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0; // pixels
        int height = 0;
    };

    // `pixelsPerPoint` is the density render targets and stand-in pictures are made at.
    SdlGraphics(SDL_Renderer* renderer, float pixelsPerPoint);
    ~SdlGraphics();
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    // Whether the renderer takes SDL_ComposeCustomBlendMode modes (the software renderer does not).
    bool supportsCustomBlend() const { return customBlend_; }
    // The software renderer takes two triangles that form an upright rectangle for a plain copy and loses
    // the texture's turn; quads go to it as four triangles around their centre instead.
    bool needsQuadFan() const { return software_; }
    SdlFonts& fonts() { return fonts_; }

    // A picture by resource path: the file through SDL_image, else (missing or undecodable) its stand-in.
    // Made once per path.
    const Picture& picture(const std::string& path);
    // White text, to be tinted when drawn; made once per font, size, wrap width, alignment and text until unused
    // for a while. No texture for empty text.
    Text text(
        const std::string& fontName, TTF_Font* font, int pixelSize, int wrapWidth, int align, const std::string& text);
    // A target texture of at least width x height, cleared by the caller.
    SDL_Texture* scratch(int width, int height);
    // Once per displayed frame: text unused for a few frames is let go.
    void endFrame();

private:
    Picture makePicture(const std::string& path);

    SDL_Renderer* renderer_;
    float pixelsPerPoint_;
    bool customBlend_ = false;
    bool software_ = false;
    SdlFonts fonts_;
    std::map<std::string, Picture> pictures_;
    struct CachedText {
        Text text;
        uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, int, std::string>, CachedText> texts_;
    uint64_t frame_ = 0;
    SDL_Texture* scratch_ = nullptr;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
};

} // namespace engine
