// Pictures drawn in screen pixels: the black fade picture, the logo, prompts and result
// words painted from a font, the title background, the HUD gauges and reticle, and the
// tileable dissolve noise the model shader samples.
#include "ScreenPictures.h"

#include "ArtPalette.h"
#include "CoverageMask.h"
#include "PictureMath.h"
#include "PngCanvas.h"
#include "TextRenderer.h"
#include "TitleArt.h"
#include "TileNoise.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

PngColor Rgba(float r, float g, float b, float a)
{
    return {r, g, b, a};
}

PngColor Rgba(const ArtRgb& c, float a)
{
    return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), a};
}

PngColor MixColor(const PngColor& a, const PngColor& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---------------------------------------------------------------- text pictures

struct TextStyle {
    PngColor fillTop;
    PngColor fillBottom;
    // When set, the fill also runs from fillTop's hue on the left to rightTint on the right.
    bool splitLeftRight = false;
    PngColor rightTop;
    PngColor rightBottom;
    PngColor outline;
    float outlineWidth = 3.0f;
    PngColor halo;
    float haloWidth = 10.0f;
    int shadowOffset = 4;
};

// Paints a text mask centred at (cx, cy) of the canvas with a dark halo, a drop shadow,
// an outline and a gradient fill. The sprite shader drops texels under 10 % alpha, so the
// halo is kept strong enough to read as a deliberate backing rather than a cut-off blur.
void PaintText(PngCanvas& canvas, const CoverageMask& mask, int cx, int cy, const TextStyle& style)
{
    const int left = cx - mask.Width() / 2;
    const int top = cy - mask.Height() / 2;
    const CoverageMask outline = mask.Dilated(style.outlineWidth);
    // The halo is the outline spread by a blur and boosted back to a solid core: as wide as
    // a large dilation at a fraction of its cost.
    CoverageMask halo = outline.Blurred(static_cast<int>(style.haloWidth * 0.5f));
    for (int y = 0; y < halo.Height(); ++y)
        for (int x = 0; x < halo.Width(); ++x)
            halo.Set(x, y, std::min(1.0f, halo.Get(x, y) * 2.5f));
    const CoverageMask shadow = outline.Shifted(style.shadowOffset, style.shadowOffset);

    // Vertical extent of the ink, for the fill gradient.
    int inkTop = mask.Height(), inkBottom = 0;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.Get(x, y) > 0.0f) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    const float inkHeight = std::max(1.0f, static_cast<float>(inkBottom - inkTop));

    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) {
            const int px = left + x, py = top + y;
            canvas.Blend(px, py, style.halo, halo.Get(x, y));
            canvas.Blend(px, py, Rgba(0.0f, 0.0f, 0.0f, 0.6f), shadow.Get(x, y));
            canvas.Blend(px, py, style.outline, outline.Get(x, y));
            const float fy = std::clamp((y - inkTop) / inkHeight, 0.0f, 1.0f);
            PngColor fill = MixColor(style.fillTop, style.fillBottom, fy);
            if (style.splitLeftRight) {
                const PngColor right = MixColor(style.rightTop, style.rightBottom, fy);
                const float fx = Smoothstep(0.35f, 0.65f, static_cast<float>(x) / mask.Width());
                fill = MixColor(fill, right, fx);
            }
            canvas.Blend(px, py, fill, mask.Get(x, y));
            // A thin bright edge on the upper side of each stroke, like a bevel.
            const float bevel = std::max(0.0f, mask.Get(x, y) - mask.Get(x, y - 3));
            canvas.Blend(px, py, Rgba(1.0f, 1.0f, 1.0f, 0.35f), bevel);
        }
}

// Renders text no larger than maxWidth: shrinks the size until it fits.
CoverageMask FitText(const TextRenderer& text, const std::string& words, float capHeight, float spacing, int padding,
                     int maxWidth)
{
    CoverageMask mask = text.Render(words, capHeight, spacing, padding);
    while (mask.Width() > maxWidth && capHeight > 8.0f) {
        capHeight *= 0.92f;
        spacing *= 0.92f;
        mask = text.Render(words, capHeight, spacing, padding);
    }
    return mask;
}

TextStyle PromptStyle()
{
    TextStyle s;
    s.fillTop = Rgba(1.0f, 1.0f, 1.0f, 1.0f);
    s.fillBottom = Rgba(0.86f, 0.86f, 0.92f, 1.0f);
    s.outline = Rgba(0.04f, 0.03f, 0.08f, 0.95f);
    s.outlineWidth = 3.0f;
    s.halo = Rgba(0.02f, 0.01f, 0.05f, 0.55f);
    s.haloWidth = 8.0f;
    s.shadowOffset = 3;
    return s;
}

bool WritePrompt(const TextRenderer& text, const std::string& path, const std::string& words)
{
    PngCanvas canvas(500, 80);
    const CoverageMask mask = FitText(text, words, 34.0f, 2.0f, 14, 500);
    PaintText(canvas, mask, 250, 40, PromptStyle());
    return canvas.SavePng(path, PngAlpha::Coverage);
}

TextStyle ElementTitleStyle(int element)
{
    const ArtPalette& p = ArtPaletteFor(element);
    TextStyle s;
    if (element == 0) {
        s.fillTop = Rgba(1.0f, 1.0f, 0.97f, 1.0f);
        s.fillBottom = Rgba(p.glow, 1.0f);
        s.outline = Rgba(0.22f, 0.13f, 0.02f, 1.0f);
        s.halo = Rgba(0.08f, 0.05f, 0.0f, 0.5f);
    } else {
        s.fillTop = Rgba(p.bright, 1.0f);
        s.fillBottom = Rgba(0.36f, 0.08f, 0.55f, 1.0f);
        s.outline = Rgba(0.04f, 0.01f, 0.06f, 1.0f);
        s.halo = Rgba(0.02f, 0.0f, 0.04f, 0.6f);
    }
    s.outlineWidth = 5.0f;
    s.haloWidth = 14.0f;
    s.shadowOffset = 6;
    return s;
}

bool WriteResult(const TextRenderer& text, const std::string& path, const std::string& words,
                 const std::string& subtitle, int element)
{
    PngCanvas canvas(900, 250);
    const TextStyle style = ElementTitleStyle(element);
    const CoverageMask mask = FitText(text, words, 104.0f, 8.0f, 24, 900);
    if (subtitle.empty()) {
        PaintText(canvas, mask, 450, 125, style);
    } else {
        PaintText(canvas, mask, 450, 100, style);
        const CoverageMask small = FitText(text, subtitle, 26.0f, 3.0f, 12, 860);
        PaintText(canvas, small, 450, 205, PromptStyle());
    }
    return canvas.SavePng(path, PngAlpha::Coverage);
}

bool WriteLogo(const TextRenderer& text, const std::string& path)
{
    PngCanvas canvas(900, 250);
    const ArtPalette& light = ArtPaletteFor(0);
    const ArtPalette& dark = ArtPaletteFor(1);
    TextStyle style;
    style.fillTop = Rgba(1.0f, 1.0f, 0.96f, 1.0f);
    style.fillBottom = Rgba(light.glow, 1.0f);
    style.splitLeftRight = true;
    style.rightTop = Rgba(dark.bright, 1.0f);
    style.rightBottom = Rgba(0.42f, 0.1f, 0.66f, 1.0f);
    style.outline = Rgba(0.05f, 0.03f, 0.07f, 1.0f);
    style.outlineWidth = 5.0f;
    style.halo = Rgba(0.03f, 0.01f, 0.05f, 0.5f);
    style.haloWidth = 14.0f;
    style.shadowOffset = 6;

    const CoverageMask mask = FitText(text, "Corvane", 128.0f, 10.0f, 24, 900);
    PaintText(canvas, mask, 450, 100, style);

    // Under the name: a rule split gold / violet with a diamond where the two meet,
    // and the two element names at its ends.
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float dx = x + 0.5f - 450.0f, dy = y + 0.5f - 196.0f;
            const float rule = Inside(std::fabs(dy) - 1.5f) * Smoothstep(300.0f, 240.0f, std::fabs(dx)) *
                               Smoothstep(14.0f, 20.0f, std::fabs(dx));
            const PngColor ruleColour = dx < 0.0f ? Rgba(light.bright, 1.0f) : Rgba(dark.bright, 1.0f);
            canvas.Blend(x, y, Rgba(0.03f, 0.01f, 0.05f, 0.7f),
                         Inside(std::fabs(dy) - 3.5f) * Smoothstep(304.0f, 240.0f, std::fabs(dx)) *
                             Smoothstep(10.0f, 16.0f, std::fabs(dx)));
            canvas.Blend(x, y, ruleColour, rule);
            const float diamond = std::fabs(dx) + std::fabs(dy) - 10.0f;
            canvas.Blend(x, y, Rgba(0.03f, 0.01f, 0.05f, 0.9f), Inside(diamond - 2.0f));
            canvas.Blend(x, y, dx < 0.0f ? Rgba(1.0f, 0.95f, 0.8f, 1.0f) : Rgba(dark.glow, 1.0f), Inside(diamond));
        }
    TextStyle small = PromptStyle();
    small.fillTop = Rgba(light.bright, 1.0f);
    small.fillBottom = Rgba(light.glow, 1.0f);
    PaintText(canvas, FitText(text, "LIGHT", 18.0f, 6.0f, 8, 200), 130, 196, small);
    small.fillTop = Rgba(dark.bright, 1.0f);
    small.fillBottom = Rgba(0.7f, 0.3f, 0.95f, 1.0f);
    PaintText(canvas, FitText(text, "DARK", 18.0f, 6.0f, 8, 200), 770, 196, small);
    return canvas.SavePng(path, PngAlpha::Coverage);
}

// ---------------------------------------------------------------- title background

bool WriteTitle(const std::string& path)
{
    const TitleArt art;
    PngCanvas canvas(TitleArt::kWidth, TitleArt::kHeight);
    for (int y = 0; y < TitleArt::kHeight; ++y)
        for (int x = 0; x < TitleArt::kWidth; ++x)
            canvas.Blend(x, y, Rgba(art.At(x + 0.5f, y + 0.5f), 1.0f));
    return canvas.SavePng(path, PngAlpha::Opaque);
}

// ---------------------------------------------------------------- HUD

// Dark translucent frame with a light border and a recessed groove where the bar sits.
// The groove rectangle is given in picture pixels with y down.
void PaintGaugeFrame(PngCanvas& canvas, float grooveLeft, float grooveTop, float grooveRight, float grooveBottom,
                     int ticks, const PngColor& accent)
{
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float radius = h * 0.35f;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float outer = RoundRectDistance(fx, fy, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, radius);
            canvas.Blend(x, y, Rgba(0.03f, 0.03f, 0.07f, 0.6f), Inside(outer));
            canvas.Blend(x, y, Rgba(0.92f, 0.92f, 0.98f, 0.95f), Inside(std::fabs(outer + 1.0f) - 0.9f));

            const float gcx = (grooveLeft + grooveRight) * 0.5f, gcy = (grooveTop + grooveBottom) * 0.5f;
            const float groove = RoundRectDistance(fx, fy, gcx, gcy, (grooveRight - grooveLeft) * 0.5f,
                                                   (grooveBottom - grooveTop) * 0.5f, 2.0f);
            canvas.Blend(x, y, Rgba(0.0f, 0.0f, 0.02f, 0.85f), Inside(groove));
            for (int k = 1; k < ticks; ++k) {
                const float tx = grooveLeft + (grooveRight - grooveLeft) * k / ticks;
                canvas.Blend(x, y, Rgba(0.6f, 0.6f, 0.7f, 0.6f), Inside(std::fabs(fx - tx) - 0.5f) * Inside(groove));
            }
            // Small diamonds in the side margins, in the gauge's accent colour.
            const float leftD = std::fabs(fx - grooveLeft * 0.5f) + std::fabs(fy - h * 0.5f) - h * 0.18f;
            const float rightD = std::fabs(fx - (w + grooveRight) * 0.5f) + std::fabs(fy - h * 0.5f) - h * 0.18f;
            canvas.Blend(x, y, accent, Inside(std::min(leftD, rightD)));
        }
}

// White-to-grey bar with a bright top edge and faint diagonal bands: the game tints it.
void PaintGaugeFill(PngCanvas& canvas)
{
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float inside = Inside(RoundRectDistance(fx, fy, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, 3.0f));
            const float t = fy / h;
            float level = 0.95f - 0.3f * t;
            level += 0.12f * Smoothstep(0.3f, 0.0f, t);
            const float band = std::fmod(fx + fy * 0.8f, 16.0f);
            level *= band < 8.0f ? 1.0f : 0.9f;
            canvas.Blend(x, y, Rgba(std::min(level, 1.0f), std::min(level, 1.0f), std::min(level, 1.0f), 1.0f), inside);
        }
}

bool WriteHud(const std::string& uiDir)
{
    bool ok = true;
    // Charge gauge: the fill sits 15 px right and 3 px up from the frame's bottom-left corner.
    PngCanvas chargeBack(230, 26);
    PaintGaugeFrame(chargeBack, 15.0f, 3.0f, 215.0f, 23.0f, 5, Rgba(0.55f, 0.6f, 1.0f, 1.0f));
    ok &= chargeBack.SavePng(uiDir + "ChargeGageBack.png", PngAlpha::Coverage);
    PngCanvas charge(200, 20);
    PaintGaugeFill(charge);
    ok &= charge.SavePng(uiDir + "ChargeGage.png", PngAlpha::Coverage);

    // Boss bar: the bar sits 20 px right and 10 px up from the frame's bottom-left corner.
    PngCanvas hpBack(560, 40);
    PaintGaugeFrame(hpBack, 20.0f, 10.0f, 540.0f, 30.0f, 4, Rgba(0.45f, 1.0f, 0.5f, 1.0f));
    ok &= hpBack.SavePng(uiDir + "HPGageBack.png", PngAlpha::Coverage);
    PngCanvas hp(520, 20);
    PaintGaugeFill(hp);
    ok &= hp.SavePng(uiDir + "HPGage.png", PngAlpha::Coverage);

    // Reticle: four arcs around a dot, with ticks outside; white on a thin dark edge so it
    // reads on bright and dark ground alike.
    PngCanvas reticle(64, 64);
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float dx = x + 0.5f - 32.0f, dy = y + 0.5f - 32.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float grow = pass == 0 ? 1.2f : 0.0f;
                const float angle = std::atan2(dy, dx) + kPi / 4.0f;
                const float sector = std::fabs(std::fmod(angle + 2.0f * kPi, kPi / 2.0f) - kPi / 4.0f);
                const float arc = Inside(std::fabs(d - 13.0f) - 1.2f - grow) * Smoothstep(0.2f, 0.3f, sector);
                const float tickH =
                    Inside(std::fabs(dy) - 1.0f - grow) * Inside(std::fabs(std::fabs(dx) - 23.0f) - 5.0f - grow);
                const float tickV =
                    Inside(std::fabs(dx) - 1.0f - grow) * Inside(std::fabs(std::fabs(dy) - 23.0f) - 5.0f - grow);
                const float dot = Inside(d - 2.0f - grow);
                const float shape = std::max(std::max(arc, dot), std::max(tickH, tickV));
                reticle.Blend(x, y, pass == 0 ? Rgba(0.0f, 0.0f, 0.0f, 0.7f) : Rgba(1.0f, 1.0f, 1.0f, 1.0f), shape);
            }
    ok &= reticle.SavePng(uiDir + "Reticle.png", PngAlpha::Coverage);

    // Damage flash: red, strongest at the screen edges. Every texel keeps alpha above the
    // sprite shader's 10 % cut so the whole screen takes a light tint.
    PngCanvas red(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const float vx = (x + 0.5f - 640.0f) / 640.0f, vy = (y + 0.5f - 360.0f) / 360.0f;
            const float edge = Smoothstep(0.25f, 1.1f, std::sqrt(vx * vx * 0.9f + vy * vy));
            red.Blend(x, y, Rgba(0.9f, 0.04f + 0.04f * (1.0f - edge), 0.05f, 0.15f + 0.85f * edge));
        }
    ok &= red.SavePng(uiDir + "RedTex.png", PngAlpha::Coverage);
    return ok;
}

// ---------------------------------------------------------------- dissolve noise

// Tileable greyscale noise in the red channel. The shader discards a texel when red is
// below the threshold, and models vanish at a threshold of 0.5, so every value lies in
// [0.02, 0.48]. Values are spread evenly over that range (rank equalisation) so the
// dissolve eats the model at a steady pace.
bool WriteDissolve(const std::string& path)
{
    const int size = 256;
    TileNoise noise(501u, 8);
    std::vector<float> raw(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            raw[static_cast<size_t>(y) * size + x] = noise.Fractal(x * 8.0f / size, y * 8.0f / size, 5, 0.55f);

    std::vector<int> order(raw.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return raw[a] < raw[b]; });
    std::vector<float> value(raw.size());
    for (size_t rank = 0; rank < order.size(); ++rank)
        value[order[rank]] = 0.02f + 0.46f * static_cast<float>(rank) / static_cast<float>(order.size() - 1);

    PngCanvas canvas(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float v = value[static_cast<size_t>(y) * size + x];
            canvas.Blend(x, y, Rgba(v, v, v, 1.0f));
        }
    return canvas.SavePng(path, PngAlpha::Opaque);
}
}  // namespace

bool WriteScreenPictures(const std::string& textureDir)
{
    bool ok = true;

    PngCanvas black(kScreenWidth, kScreenHeight);
    black.Fill(Rgba(0.0f, 0.0f, 0.0f, 1.0f));
    ok &= black.SavePng(textureDir + "/BlackTex.png", PngAlpha::Opaque);

    ok &= WriteDissolve(textureDir + "/Dissolve.png");
    ok &= WriteTitle(textureDir + "/Title/title.png");
    ok &= WriteHud(textureDir + "/UI/");

    const TextRenderer text(kFontPath);
    ok &= WriteLogo(text, textureDir + "/Title/TitleLogo.png");
    ok &= WritePrompt(text, textureDir + "/Logo/ClickToStart.png", "Click to start");
    ok &= WritePrompt(text, textureDir + "/Logo/ClickToContinue.png", "Click to continue");
    // The game-over picture says which input does what: the click leads to the title, R plays
    // the lost stage again.
    ok &= WriteResult(text, textureDir + "/Logo/GameOver.png", "GAME OVER", "R / pad Y: retry this stage     Click / pad A: title", 1);
    ok &= WriteResult(text, textureDir + "/Logo/StageClear.png", "STAGE CLEAR", "", 0);
    ok &= WriteResult(text, textureDir + "/Logo/GameClear.png", "ALL CLEAR", "Light and Dark are in balance again", 0);
    return ok;
}
