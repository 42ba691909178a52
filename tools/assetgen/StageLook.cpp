#include "StageLook.h"

#include "AssetFiles.h"
#include "PropModels.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Add(Rgb c, int v)
{
    return {c.r + v, c.g + v, c.b + v};
}

uint8_t Clamp8(int v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// The colours of one tile: its face, the joints (mortar or glowing seams), a lit edge and a
// shaded edge.
struct Tile {
    Rgb base, joint, light, shade;
};

enum class FloorPattern {
    Flagstones,  // 2 x 2 slabs with thin joints and a soft bevel
    Inlaid,      // 4 x 4 small tiles, every other one of a second tone with a diamond inlay
    Circuit,     // 2 x 2 slabs crossed by thin lines that turn at the slab centres
};

enum class WallPattern {
    Bond,    // running bond blocks, half-offset every other row
    Ashlar,  // rough blocks in rows of two heights, slightly uneven faces
    Panels,  // tall panels with a glowing seam between them and a band across
};

struct Look {
    FloorPattern floorPattern;
    WallPattern wallPattern;
    Tile floorLight, floorDark, wallLight, wallDark;
    Rgb goldBase, goldCore, violetBase, violetCore;
    Rgba skyTop, skyHorizon, skyBelow;
};

// The lit shader gives floors about 0.6 and walls only the 0.3 ambient of these colours, so
// Light sets stay near white and even the Dark sets keep some brightness on walls.
const Look kLooks[3] = {
    // 1: dawn sanctum.
    {FloorPattern::Flagstones,
     WallPattern::Bond,
     {{252, 248, 236}, {232, 190, 92}, {255, 255, 252}, {230, 222, 204}},
     {{120, 96, 150}, {220, 170, 255}, {146, 122, 176}, {96, 74, 124}},
     {{255, 252, 244}, {232, 200, 128}, {255, 255, 252}, {236, 228, 210}},
     {{176, 152, 206}, {230, 176, 255}, {196, 176, 224}, {150, 128, 180}},
     {255, 216, 120},
     {255, 248, 214},
     {214, 112, 255},
     {250, 196, 255},
     {0.66f, 0.6f, 0.78f, 1},
     {1.0f, 0.92f, 0.7f, 1},
     {0.82f, 0.66f, 0.44f, 1}},
    // 2: isles at dusk.
    {FloorPattern::Inlaid,
     WallPattern::Ashlar,
     {{238, 218, 182}, {255, 168, 72}, {252, 236, 206}, {208, 184, 146}},
     {{72, 58, 100}, {200, 110, 240}, {98, 82, 128}, {50, 38, 72}},
     {{226, 190, 146}, {150, 110, 74}, {242, 212, 170}, {196, 160, 118}},
     {{120, 92, 150}, {74, 54, 102}, {146, 118, 178}, {96, 72, 124}},
     {255, 176, 80},
     {255, 236, 190},
     {200, 100, 255},
     {245, 190, 255},
     {0.2f, 0.1f, 0.34f, 1},
     {0.98f, 0.62f, 0.32f, 1},
     {0.3f, 0.1f, 0.3f, 1}},
    // 3: night citadel.
    {FloorPattern::Circuit,
     WallPattern::Panels,
     {{180, 172, 200}, {255, 214, 120}, {204, 196, 224}, {144, 136, 164}},
     {{36, 26, 56}, {236, 80, 230}, {60, 46, 86}, {22, 16, 36}},
     {{196, 186, 216}, {255, 214, 120}, {220, 212, 236}, {160, 150, 182}},
     {{84, 66, 116}, {236, 90, 240}, {108, 88, 144}, {62, 48, 88}},
     {255, 200, 100},
     {255, 244, 210},
     {236, 80, 240},
     {255, 200, 255},
     {0.03f, 0.02f, 0.08f, 1},
     {0.52f, 0.12f, 0.52f, 1},
     {0.1f, 0.03f, 0.14f, 1}},
};

class Picture {
public:
    explicit Picture(int size) : size(size), rgba(static_cast<size_t>(size) * size * 4) {}

    void Put(int x, int y, Rgb c)
    {
        const size_t i = (static_cast<size_t>(y) * size + x) * 4;
        rgba[i] = Clamp8(c.r);
        rgba[i + 1] = Clamp8(c.g);
        rgba[i + 2] = Clamp8(c.b);
        rgba[i + 3] = 255;
    }

    bool Save(const std::string& path) const { return WritePng(path, size, size, rgba); }

    const int size;

private:
    std::vector<uint8_t> rgba;
};

// Slab shading for the pixel (sx, sy) of a slab `slab` wide: joint, lit edge, shaded edge or
// face with a faint diagonal sheen, so that large floors do not look flat.
Rgb Slab(int sx, int sy, int slab, const Tile& t)
{
    if (sx == 0 || sy == 0) {
        return t.joint;
    }
    if (sx == 1 || sy == 1) {
        return t.light;
    }
    if (sx == slab - 1 || sy == slab - 1) {
        return t.shade;
    }
    return Add(t.base, ((sx + sy) % 16 < 2) ? 6 : 0);
}

// A floor texture covers 4 x 4 units of the world.
bool WriteFloor(const std::string& path, FloorPattern pattern, const Tile& t, const Tile& other)
{
    Picture p(64);
    for (int y = 0; y < p.size; ++y) {
        for (int x = 0; x < p.size; ++x) {
            Rgb c{};
            if (pattern == FloorPattern::Flagstones) {
                c = Slab(x % 32, y % 32, 32, t);
            } else if (pattern == FloorPattern::Inlaid) {
                const int sx = x % 16, sy = y % 16;
                const bool second = ((x / 16) + (y / 16)) % 2 == 1;
                c = Slab(sx, sy, 16, t);
                const int diamond = std::abs(sx - 8) + std::abs(sy - 8);
                if (second && sx > 1 && sy > 1 && sx < 15 && sy < 15) {
                    c = diamond < 4 ? t.joint : (diamond < 6 ? other.base : t.shade);
                }
            } else {
                const int sx = x % 32, sy = y % 32;
                c = Slab(sx, sy, 32, t);
                // A line from the middle of the west edge to the centre, then up to the
                // middle of the north edge, mirrored on every other slab.
                const bool flip = ((x / 32) + (y / 32)) % 2 == 1;
                const int lx = flip ? 31 - sx : sx;
                const bool line = (sy == 16 && lx > 1 && lx <= 16) || (lx == 16 && sy > 1 && sy <= 16);
                const bool node = std::abs(lx - 16) + std::abs(sy - 16) <= 2;
                if (line || node) {
                    c = t.joint;
                }
            }
            p.Put(x, y, c);
        }
    }
    return p.Save(path);
}

bool WriteWall(const std::string& path, WallPattern pattern, const Tile& t)
{
    Picture p(64);
    for (int y = 0; y < p.size; ++y) {
        for (int x = 0; x < p.size; ++x) {
            Rgb c = t.base;
            if (pattern == WallPattern::Bond) {
                const int row = y / 16;
                const int bx = (x + (row % 2) * 16) % 32, by = y % 16;
                c = (by == 0 || bx == 0) ? t.joint : (by == 1 ? t.light : t.base);
            } else if (pattern == WallPattern::Ashlar) {
                // Rows 24 and 8 high; blocks of 40, 24 and 16 wide; faces shaded per block.
                const int row = y < 24 ? 0 : (y < 32 ? 1 : (y < 56 ? 2 : 3));
                const int top = row == 0 ? 0 : (row == 1 ? 24 : (row == 2 ? 32 : 56));
                const int offset = row * 21 % 64;
                const int bx = (x + offset) % 64;
                const int block = bx < 40 ? 0 : (bx < 48 ? 1 : 2);
                const int left = block == 0 ? 0 : (block == 1 ? 40 : 48);
                const int shade = ((row * 7 + block * 13) % 5) * 4 - 8;
                if (y == top || bx == left) {
                    c = t.joint;
                } else if (y == top + 1 || bx == left + 1) {
                    c = t.light;
                } else {
                    c = Add(t.base, shade + (((x * 7 + y * 3) % 11) == 0 ? -10 : 0));
                }
            } else {
                const int px = x % 32;
                if (px == 0 || px == 31) {
                    c = t.joint;
                } else if (px == 1 || px == 30) {
                    c = t.shade;
                } else if (y >= 28 && y < 36) {
                    c = (y == 28 || y == 35) ? t.shade : t.light;
                } else {
                    c = Add(t.base, px < 16 ? 4 : 0);
                }
            }
            p.Put(x, y, c);
        }
    }
    return p.Save(path);
}

// Trim: a bright band with a hot centre line, read as the glowing edge of a walkway.
bool WriteTrim(const std::string& path, Rgb base, Rgb core)
{
    Picture p(64);
    for (int y = 0; y < p.size; ++y) {
        for (int x = 0; x < p.size; ++x) {
            const int d = y % 16;
            p.Put(x, y, (d == 8 || d == 7) ? core : base);
        }
    }
    return p.Save(path);
}

}  // namespace

bool WriteStageLook(const std::string& folder, int stage)
{
    const Look& look = kLooks[(stage - 1) % 3];
    bool ok = true;
    ok &= WriteFloor(folder + "/FloorLight.png", look.floorPattern, look.floorLight, look.floorDark);
    ok &= WriteFloor(folder + "/FloorDark.png", look.floorPattern, look.floorDark, look.floorLight);
    ok &= WriteWall(folder + "/WallLight.png", look.wallPattern, look.wallLight);
    ok &= WriteWall(folder + "/WallDark.png", look.wallPattern, look.wallDark);
    ok &= WriteTrim(folder + "/TrimGold.png", look.goldBase, look.goldCore);
    ok &= WriteTrim(folder + "/TrimViolet.png", look.violetBase, look.violetCore);
    ok &= WriteSkyModel(folder, look.skyTop, look.skyHorizon, look.skyBelow);
    return ok;
}
