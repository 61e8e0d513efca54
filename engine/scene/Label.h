#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// TrueType text by font name ("Arial") or font file ("fonts/x.ttf") and size in points, UTF-8.
// Headless the label keeps text, font, size and box; its content size is the box when one is given, and
// otherwise a rough estimate (0.6 x size per character of the longest line, by size per line) that no
// game logic may depend on. Each side of the box that is zero is estimated on its own.
class Label : public Node {
public:
    static constexpr float kCharWidthFactor = 0.6f;

    static RefPtr<Label> create(const std::string& text, const std::string& font, float size);
    static RefPtr<Label> create(const std::string& text, const std::string& font, float size, Size box,
        TextHAlignment hAlign = TextHAlignment::Center, TextVAlignment vAlign = TextVAlignment::Top);

    Label();
    const char* typeName() const override { return "Label"; }
    void describe(std::string& out) const override;
    void draw(Canvas& canvas, const AffineTransform& toCanvas) override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return size_; }
    // The box (0 x 0 = none); the text is aligned in it.
    void setDimensions(Size box);
    Size getDimensions() const { return box_; }
    void setHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // Code points in the longest line and number of lines, as the estimate counts them (a malformed
    // UTF-8 byte counts as one character).
    static void measure(const std::string& text, size_t& longestLine, size_t& lines);

private:
    void updateContentSize();

    std::string text_;
    std::string font_;
    float size_ = 12;
    Size box_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
};

} // namespace engine
