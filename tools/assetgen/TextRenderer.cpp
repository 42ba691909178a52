/*
 * Turns a line of text into a coverage mask. The constructor reads the whole font file into
 * fontData, and stb_truetype's font info reads glyphs from that buffer, so the buffer must live as
 * long as the font. Render takes one of two paths. The TrueType path first works out the pen
 * positions to size the mask, then rasterises each glyph at its sub-pixel offset and adds its
 * coverage. The block path fills the rectangles that stb_easy_font produces.
 */
#include "TextRenderer.h"

#include <stb_easy_font.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

TextRenderer::TextRenderer(const std::string& fontPath)
{
    std::ifstream file(fontPath, std::ios::binary);
    // An unreadable file leaves fontData empty, which selects the block font.
    if (file)
        fontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!fontData.empty()) {
        auto info = std::make_unique<stbtt_fontinfo>();
        // Offset of the first font in the file; a negative value means the data is not a usable
        // font.
        const int offset = stbtt_GetFontOffsetForIndex(fontData.data(), 0);
        if (offset >= 0 && stbtt_InitFont(info.get(), fontData.data(), offset) != 0)
            font = std::move(info);
    }
    if (!font)
        std::fprintf(stderr,
                     "assetgen: cannot read the font %s (package fonts-dejavu-core); "
                     "text pictures use the built-in block font\n",
                     fontPath.c_str());
}

TextRenderer::~TextRenderer() = default;

CoverageMask TextRenderer::Render(const std::string& text, float capHeight, float letterSpacing, int padding) const
{
    if (font)
        return RenderWithFont(text, capHeight, letterSpacing, padding);
    return RenderWithBlocks(text, capHeight, letterSpacing, padding);
}

CoverageMask TextRenderer::RenderWithFont(const std::string& text, float capHeight, float letterSpacing,
                                          int padding) const
{
    // Size the font by its capital height, so that pictures with and without descenders
    // keep the same letter size.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float scale = stbtt_ScaleForPixelHeight(font.get(), capHeight);
    // Replaces the full-height scale with one based on the height of 'H'; with 'H' 1400 units tall
    // and capHeight 20, the scale is 20 / 1400. The y1 > 0 check avoids dividing by zero.
    if (stbtt_GetCodepointBox(font.get(), 'H', &x0, &y0, &x1, &y1) != 0 && y1 > 0)
        scale = capHeight / static_cast<float>(y1);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font.get(), &ascent, &descent, &lineGap);
    // Rounded up so that the tallest ascender still fits above the baseline.
    const float baseline = std::ceil(ascent * scale);

    // First pass: pen positions, to size the mask.
    std::vector<float> penX;
    float pen = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        // Records where each character starts, before its advance, the letter spacing and the
        // kerning with the next character are added.
        penX.push_back(pen);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(font.get(), c, &advance, &bearing);
        pen += advance * scale + letterSpacing;
        if (i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(font.get(), c, static_cast<unsigned char>(text[i + 1])) * scale;
    }
    // Drops the spacing added after the last character. The extra 2 pixels pair with the +1 offset
    // below, leaving one spare pixel on each side for anti-aliased edges.
    const int textWidth = static_cast<int>(std::ceil(std::max(0.0f, pen - letterSpacing))) + 2;
    const int textHeight = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2;
    CoverageMask mask(textWidth + padding * 2, textHeight + padding * 2);

    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        // The fractional part of the pen becomes a sub-pixel shift; the glyph is placed at the
        // whole-pixel position.
        const float shift = penX[i] - std::floor(penX[i]);
        int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(font.get(), c, scale, scale, shift, 0.0f, &bx0, &by0, &bx1, &by1);
        const int gw = bx1 - bx0, gh = by1 - by0;
        // Glyphs with an empty box, such as spaces, draw nothing but still advanced the pen.
        if (gw <= 0 || gh <= 0)
            continue;
        glyph.assign(static_cast<size_t>(gw) * gh, 0);
        stbtt_MakeCodepointBitmapSubpixel(font.get(), glyph.data(), gw, gh, gw, scale, scale, shift, 0.0f, c);
        const int ox = padding + 1 + static_cast<int>(std::floor(penX[i])) + bx0;
        const int oy = padding + 1 + static_cast<int>(baseline) + by0;
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x)
                mask.Accumulate(ox + x, oy + y, glyph[static_cast<size_t>(y) * gw + x] / 255.0f);
    }
    return mask;
}

CoverageMask TextRenderer::RenderWithBlocks(const std::string& text, float capHeight, float letterSpacing,
                                            int padding) const
{
    // The block font's capitals are 7 units tall; its quads are filled at that scale.
    const float scale = capHeight / 7.0f;
    // stb_easy_font takes non-const char pointers, so the functions get a copy of the text.
    std::string copy = text;
    // stb_easy_font keeps its spacing as global state in font units, so the pixel spacing is
    // divided by the scale; the reset at the end stops it leaking into later calls.
    stb_easy_font_spacing(letterSpacing / scale);
    const int unitsWide = stb_easy_font_width(copy.data());
    const int unitsHigh = stb_easy_font_height(copy.data());
    CoverageMask mask(static_cast<int>(std::ceil(unitsWide * scale)) + padding * 2,
                      static_cast<int>(std::ceil(unitsHigh * scale)) + padding * 2);

    // Estimated vertex space per character; the print call returns how many quads it wrote.
    std::vector<char> buffer(text.size() * 300 + 64);
    const int quads =
        stb_easy_font_print(0.0f, 0.0f, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    const float* v = reinterpret_cast<const float*>(buffer.data());
    // Counted in floats: 16 bytes per vertex.
    const int stride = 4;  // x, y, z and four colour bytes per vertex
    for (int q = 0; q < quads; ++q) {
        // Vertex 0 is the top-left corner of a quad and vertex 2 the bottom-right; each rectangle
        // is scaled, rounded and filled solid, with no anti-aliasing.
        const float* a = v + (q * 4 + 0) * stride;
        const float* c = v + (q * 4 + 2) * stride;
        const int left = padding + static_cast<int>(std::lround(a[0] * scale));
        const int top = padding + static_cast<int>(std::lround(a[1] * scale));
        const int right = padding + static_cast<int>(std::lround(c[0] * scale));
        const int bottom = padding + static_cast<int>(std::lround(c[1] * scale));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                mask.Set(x, y, 1.0f);
    }
    stb_easy_font_spacing(0.0f);
    return mask;
}
