#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {

struct BitmapFontData;

// Text in a bitmap font (.fnt, resolved under the image cache's resource roots), UTF-8. The content size
// comes from the font's glyph advances and line height; a font that cannot be read keeps the text with an
// estimated size (0.6 x 20 points per character, 20 per line) and one log line per path.
class LabelBMFont : public Node {
public:
    static constexpr float kFallbackSize = 20;

    static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntFile);

    LabelBMFont();
    const char* typeName() const override { return "LabelBMFont"; }
    void describe(std::string& out) const override;
    void draw(Canvas& canvas, const AffineTransform& toCanvas) override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFntFile() const { return fntFile_; }
    // The parsed font, or nullptr when the file could not be read.
    const BitmapFontData* getFontData() const { return font_.get(); }

    // Tests: forget the parsed fonts.
    static void purgeCachedFonts();

private:
    void updateContentSize();

    std::string text_;
    std::string fntFile_;
    std::shared_ptr<const BitmapFontData> font_;
};

} // namespace engine
