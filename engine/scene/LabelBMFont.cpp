/*
 * Lays out text with the glyph metrics of a bitmap font and draws one image piece per visible
 * glyph. create() gets the parsed font from a process-wide cache, and setString() then measures
 * the text. Measuring and drawing walk the same decoded code points with the same advances and
 * kerning, so a change to one walk must be made in the other too. Without a font, both switch to
 * an estimated size and an ordinary text run.
 */
#include "engine/scene/LabelBMFont.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Log.h"
#include "engine/formats/BitmapFontData.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Label.h"
#include "engine/scene/TreeDumpText.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace engine {

namespace {
// Parsed fonts by file path; an entry holding nullptr remembers a file that could not be read.
std::map<std::string, std::shared_ptr<const BitmapFontData>>& fontCache()
{
    static std::map<std::string, std::shared_ptr<const BitmapFontData>> cache;
    return cache;
}

std::shared_ptr<const BitmapFontData> loadFont(const std::string& fntFile)
{
    std::string file = ImageCache::shared().fullPath(fntFile);
    // Names that resolve to the same file share one entry; a font that was not found is remembered
    // under the name as given.
    std::string key = file.empty() ? fntFile : file;
    auto& cache = fontCache();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    std::shared_ptr<const BitmapFontData> font;
    if (file.empty()) {
        Log::once("LabelBMFont:" + fntFile, "LabelBMFont: font \"%s\" not found; estimated size", fntFile.c_str());
    } else if (auto parsed = loadBitmapFontFile(file, nullptr)) {
        // The glyph pages are pictures like any other: named by resource path, so that the image cache finds
        // them in whichever root holds them (a generated sheet lives in the build's overlay, not beside the .fnt).
        parsed->baseDir = std::filesystem::path(fntFile).parent_path().string();
        // Moved into a const object that labels share, so baseDir has to be set before this point.
        font = std::make_shared<const BitmapFontData>(std::move(*parsed));
    } else {
        Log::once("LabelBMFont:" + fntFile, "LabelBMFont: font \"%s\" unreadable; estimated size", fntFile.c_str());
    }
    // Failures are stored as well, so later labels get nullptr without another search or parse
    // until purgeCachedFonts().
    cache.emplace(key, font);
    return font;
}

// Code points of UTF-8 text; a malformed byte stands for itself (as U+FFFD would, but keeps counting simple).
std::vector<uint32_t> decodeUtf8(const std::string& text)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // Unlike Label::measure(), a byte that cannot start a sequence gets length 0, which marks
        // it malformed.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : len == 4 ? c & 0x07 : c;
        bool ok = len > 0;
        for (size_t k = 1; ok && k < len; ++k) {
            // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
            // 0x20AC.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over one byte only, so what follows a broken sequence is read afresh: E2 41
            // yields U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}
} // namespace

RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    auto label = makeRef<LabelBMFont>();
    label->fntFile_ = fntFile;
    // Must come before setString(), which measures with font_ and would otherwise take the
    // fallback estimate.
    label->font_ = loadFont(fntFile);
    label->setString(text);
    return label;
}

LabelBMFont::LabelBMFont()
{
    setAnchorPoint({ 0.5f, 0.5f });
}

void LabelBMFont::purgeCachedFonts()
{
    // Labels that already have a font keep it through their own shared pointer; only later
    // create() calls read the file again.
    fontCache().clear();
}

void LabelBMFont::setString(const std::string& text)
{
    text_ = text;
    updateContentSize();
}

void LabelBMFont::updateContentSize()
{
    if (!font_) {
        size_t longest = 0, lines = 0;
        Label::measure(text_, longest, lines);
        setContentSize({ Label::kCharWidthFactor * kFallbackSize * float(longest),
            kFallbackSize * float(std::max<size_t>(lines, 1)) });
        return;
    }
    int widest = 0, width = 0, lines = 1;
    // 0 means there is no left neighbour to kern with, as at the start of a line or after a
    // missing glyph.
    uint32_t previous = 0;
    for (uint32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0;
            previous = 0;
            ++lines;
            continue;
        }
        const BitmapFontChar* g = font_->glyph(cp);
        if (!g) {
            // Keyed by font and code point, so a missing character is reported once, not at each
            // text change.
            Log::once("LabelBMFont:" + fntFile_ + ":" + std::to_string(cp),
                "LabelBMFont: font \"%s\" has no glyph U+%04X; skipped", fntFile_.c_str(), unsigned(cp));
            previous = 0;
            continue;
        }
        if (previous)
            width += font_->kerning(previous, cp);
        // With advances 10 and 12 and a kerning of -2 between them, the line is 10 - 2 + 12 = 20
        // wide.
        width += g->xAdvance;
        previous = cp;
    }
    widest = std::max(widest, width);
    setContentSize({ float(std::max(widest, 0)), float(font_->lineHeight * lines) });
}

void LabelBMFont::draw(Canvas& canvas, const AffineTransform& toCanvas)
{
    if (text_.empty())
        return;
    Color3B color = getColor();
    if (!font_) {
        TextRun run;
        run.text = text_;
        run.font = fntFile_;
        run.fontSize = kFallbackSize;
        run.box = getContentSize();
        run.hAlign = TextHAlignment::Left;
        run.color = { color.r, color.g, color.b, getOpacity() };
        canvas.drawText(run, toCanvas);
        return;
    }
    DrawState state;
    state.opacity = getOpacity();
    state.color = color;
    // Glyphs hang from the top of each line, the same layout the content size was measured with.
    float lineTop = getContentSize().height;
    int pen = 0;
    uint32_t previous = 0;
    for (uint32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            pen = 0;
            previous = 0;
            lineTop -= float(font_->lineHeight);
            continue;
        }
        const BitmapFontChar* g = font_->glyph(cp);
        if (!g) {
            previous = 0;
            continue;
        }
        if (previous)
            pen += font_->kerning(previous, cp);
        previous = cp;
        // A glyph without area, as a space may be, draws nothing but still moves the pen below.
        if (g->width > 0 && g->height > 0) {
            float x = float(pen + g->xOffset);
            // y grows upwards and yOffset counts down from the line's top: with two lines of
            // height 30 the first top is 60, so a glyph 20 high with yOffset 4 has its lower edge
            // at 60 - 4 - 20 = 36.
            float y = lineTop - float(g->yOffset) - float(g->height);
            AffineTransform at = toCanvas;
            // Moves only the origin to (x, y) as seen through toCanvas; scale and rotation stay as
            // they are. At scale 2 with tx 100, x = 10 lands at 120.
            at.tx = toCanvas.a * x + toCanvas.c * y + toCanvas.tx;
            at.ty = toCanvas.b * x + toCanvas.d * y + toCanvas.ty;
            state.textureRect = Rect(float(g->x), float(g->y), float(g->width), float(g->height));
            canvas.drawImage(font_->pagePath(g->page), Size(float(g->width), float(g->height)), at, state);
        }
        pen += g->xAdvance;
    }
}

void LabelBMFont::describe(std::string& out) const
{
    appendQuotedField(out, "text", text_);
}

} // namespace engine
