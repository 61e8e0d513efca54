/*
 * Holds a text with its font, size, box and alignment, and passes them to the canvas as one
 * TextRun when drawn. Glyphs are not measured here: the setters that affect the estimate call
 * updateContentSize(), which counts characters and lines with measure() and lets a given box side
 * override the result. Out-of-range sizes and boxes are replaced and logged, so the estimate works
 * from usable numbers.
 */
#include "engine/scene/Label.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/scene/TreeDumpText.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMaxFontSize = 1000;
} // namespace

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float size)
{
    return create(text, font, size, Size {}, TextHAlignment::Left, TextVAlignment::Top);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float size, Size box,
    TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto label = makeRef<Label>();
    label->font_ = font;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->setFontSize(size);
    label->setDimensions(box);
    label->setString(text);
    return label;
}

Label::Label()
{
    setAnchorPoint({ 0.5f, 0.5f });
}

void Label::draw(Canvas& canvas, const AffineTransform& toCanvas)
{
    if (text_.empty())
        return;
    TextRun run;
    run.text = text_;
    run.font = font_;
    run.fontSize = size_;
    // The content size goes out rather than box_, so a side without a box is aligned within its
    // estimate.
    run.box = getContentSize();
    run.hAlign = hAlign_;
    run.vAlign = vAlign_;
    Color3B c = getColor();
    run.color = { c.r, c.g, c.b, getOpacity() };
    canvas.drawText(run, toCanvas);
}

void Label::setString(const std::string& text)
{
    text_ = text;
    updateContentSize();
}

void Label::setFontName(const std::string& font)
{
    // No size update: the estimate does not depend on the font name.
    font_ = font;
}

void Label::setFontSize(float size)
{
    // The negated test also catches NaN. 1000 itself is accepted; 0 or 1001 becomes 12.
    if (!(size > 0) || size > kMaxFontSize) {
        Log::line("Label: font size %g is out of range; using 12", double(size));
        size = 12;
    }
    size_ = size;
    updateContentSize();
}

void Label::setDimensions(Size box)
{
    // One bad side discards both: 200 x -1 leaves no box at all, not one 200 wide.
    if (!(box.width >= 0) || !(box.height >= 0) || !std::isfinite(box.width) || !std::isfinite(box.height)) {
        Log::line("Label: box %gx%g is not a size; no box", double(box.width), double(box.height));
        box = {};
    }
    box_ = box;
    updateContentSize();
}

void Label::measure(const std::string& text, size_t& longestLine, size_t& lines)
{
    longestLine = 0;
    lines = text.empty() ? 0 : 1;
    size_t current = 0;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            longestLine = std::max(longestLine, current);
            current = 0;
            ++lines;
            ++i;
            continue;
        }
        // The lead byte's high bits give the sequence length; a stray continuation byte matches
        // none of the patterns and counts as 1.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut short or with a bad continuation byte counts its lead byte alone.
        for (size_t k = 1; k < len; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        ++current;
        i += len;
    }
    // The last line has no newline to close it, so it is compared here.
    longestLine = std::max(longestLine, current);
}

void Label::updateContentSize()
{
    size_t longest = 0, lines = 0;
    measure(text_, longest, lines);
    // For "ab\ncde" at size 20 without a box this gives 0.6 * 20 * 3 = 36 by 20 * 2 = 40. Empty
    // text is 0 wide but still one line high.
    float width = box_.width > 0 ? box_.width : kCharWidthFactor * size_ * float(longest);
    float height = box_.height > 0 ? box_.height : size_ * float(std::max<size_t>(lines, 1));
    setContentSize({ width, height });
}

void Label::describe(std::string& out) const
{
    appendQuotedField(out, "text", text_);
}

} // namespace engine
