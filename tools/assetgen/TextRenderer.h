#pragma once

#include "CoverageMask.h"

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

// Renders one line of ASCII text into a coverage mask with a TrueType font. When the font
// file cannot be read it says so on stderr and falls back to a built-in block font, so
// that the text pictures are still written.
class TextRenderer {
public:
    explicit TextRenderer(const std::string& fontPath);
    ~TextRenderer();

    bool HasFont() const { return font != nullptr; }

    // Text whose capitals are about capHeight pixels tall, with letterSpacing extra pixels
    // between characters and `padding` empty pixels on every side.
    CoverageMask Render(const std::string& text, float capHeight, float letterSpacing, int padding) const;

private:
    CoverageMask RenderWithFont(const std::string& text, float capHeight, float letterSpacing, int padding) const;
    CoverageMask RenderWithBlocks(const std::string& text, float capHeight, float letterSpacing, int padding) const;

    std::vector<unsigned char> fontData;
    std::unique_ptr<stbtt_fontinfo> font;
};
