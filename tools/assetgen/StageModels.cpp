// The three stages: their floor, wall and trim textures, a builder of floors, ramps,
// railings, arena walls and decoration, and each stage's layout with its Deco model.
#include "StageModels.h"

#include "AssetFiles.h"
#include "GltfWriter.h"
#include "MeshBuilder.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The three stages are modelled in world coordinates (the scene places them without any
// translation), one node per floor, wall or ramp so that the game's per-mesh box tests can
// reject most of the level before looking at triangles. Every stage has two models:
//   StageN.gltf      the solid level (tag StageObject in the scene: floors, walls, cover)
//   StageNDeco.gltf  decoration that nothing collides with (rock undersides, crystals, arches)
// The layouts here and the positions in Data/Json/Scene/StageN.json belong together; the
// data check test walks every placed character down onto these floors.

namespace {

enum Material { FloorLight, FloorDark, WallLight, WallDark, TrimGold, TrimViolet, MaterialCount };

struct Rgb {
    int r, g, b;
};

uint8_t Clamp8(int v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

void Put(std::vector<uint8_t>& rgba, int size, int x, int y, Rgb c)
{
    size_t i = (static_cast<size_t>(y) * size + x) * 4;
    rgba[i] = Clamp8(c.r);
    rgba[i + 1] = Clamp8(c.g);
    rgba[i + 2] = Clamp8(c.b);
    rgba[i + 3] = 255;
}

// Floor tile: 2 x 2 slabs per texture (a slab is 2 units wide at 4 units per texture), each
// with a thin glowing joint and a soft bevel, so that speed and distance read at a glance.
std::vector<uint8_t> FloorTile(int size, Rgb base, Rgb joint, Rgb light, Rgb shade)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    int slab = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int sx = x % slab, sy = y % slab;
            Rgb c = base;
            if (sx == 0 || sy == 0) {
                c = joint;
            } else if (sx == 1 || sy == 1) {
                c = light;
            } else if (sx == slab - 1 || sy == slab - 1) {
                c = shade;
            } else {
                // A faint diagonal sheen keeps large floors from looking flat.
                int sheen = ((sx + sy) % 16 < 2) ? 6 : 0;
                c = {base.r + sheen, base.g + sheen, base.b + sheen};
            }
            Put(rgba, size, x, y, c);
        }
    }
    return rgba;
}

// Wall: running bond blocks (half-offset every other row).
std::vector<uint8_t> WallTile(int size, Rgb base, Rgb mortar, Rgb light)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    int rowH = size / 4, blockW = size / 2;
    for (int y = 0; y < size; ++y) {
        int row = y / rowH;
        for (int x = 0; x < size; ++x) {
            int bx = (x + (row % 2) * blockW / 2) % blockW;
            int by = y % rowH;
            Rgb c = base;
            if (by == 0 || bx == 0)
                c = mortar;
            else if (by == 1)
                c = light;
            Put(rgba, size, x, y, c);
        }
    }
    return rgba;
}

// Trim: a bright band with a hot centre line, read as the glowing edge of a walkway.
std::vector<uint8_t> TrimTile(int size, Rgb base, Rgb core)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int d = y % (size / 4);
            bool hot = d == size / 8 || d == size / 8 - 1;
            Put(rgba, size, x, y, hot ? core : base);
        }
    }
    return rgba;
}

struct MaterialInfo {
    const char* name;
    const char* texture;
};

const MaterialInfo kMaterials[MaterialCount] = {
    {"FloorLight", "FloorLight.png"}, {"FloorDark", "FloorDark.png"}, {"WallLight", "WallLight.png"},
    {"WallDark", "WallDark.png"},     {"TrimGold", "TrimGold.png"},   {"TrimViolet", "TrimViolet.png"},
};

bool WriteStageTextures(const std::string& folder)
{
    // The lit shader gives floors about 0.6 and walls only the 0.3 ambient of these colours,
    // so the Light set is near white and even the Dark set keeps some brightness on walls.
    const int size = 64;
    bool ok = true;
    ok &= WritePng(folder + "/FloorLight.png", size, size,
                   FloorTile(size, {252, 248, 236}, {232, 190, 92}, {255, 255, 252}, {230, 222, 204}));
    ok &= WritePng(folder + "/FloorDark.png", size, size,
                   FloorTile(size, {58, 46, 82}, {168, 92, 232}, {84, 70, 114}, {40, 30, 58}));
    ok &= WritePng(folder + "/WallLight.png", size, size,
                   WallTile(size, {255, 252, 244}, {232, 200, 128}, {255, 255, 252}));
    ok &= WritePng(folder + "/WallDark.png", size, size,
                   WallTile(size, {132, 106, 178}, {204, 120, 255}, {156, 130, 200}));
    ok &= WritePng(folder + "/TrimGold.png", size, size, TrimTile(size, {255, 216, 120}, {255, 248, 214}));
    ok &= WritePng(folder + "/TrimViolet.png", size, size, TrimTile(size, {214, 112, 255}, {250, 196, 255}));
    return ok;
}

// How an end of a railed floor is railed: not at all, all across, or with an opening of
// x -opening..opening to jump from or to board a lift at.
struct RailedEnd {
    bool railed;
    float opening;
};
const RailedEnd kOpenEnd{false, 0.0f};
const RailedEnd kClosedEnd{true, 0.0f};
RailedEnd Opening(float halfWidth)
{
    return RailedEnd{true, halfWidth};
}

enum class SideRails { OnTheFloor, OutsideTheFloor };

constexpr float kRailThickness = 0.4f;

// Collects the pieces of one model. Coordinates are world (game) coordinates: +Z is the
// direction the player faces at the start.
class StageBuilder {
public:
    StageBuilder()
    {
        for (int i = 0; i < MaterialCount; ++i) {
            GltfMaterial m;
            m.name = kMaterials[i].name;
            m.baseColorTexture = kMaterials[i].texture;
            materials[i] = writer.AddMaterial(m);
        }
    }

    // A slab whose top is at `top`, covering x0..x1 and z0..z1.
    void Floor(const std::string& name, float x0, float x1, float z0, float z1, float top, Material mat,
               float depth = 2.0f)
    {
        Block(name, x0, x1, top - depth, top, z0, z1, mat);
    }

    void Block(const std::string& name, float x0, float x1, float y0, float y1, float z0, float z1, Material mat)
    {
        MeshBuilder mesh = Begin(mat);
        mesh.AddBox({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {x1 - x0, y1 - y0, z1 - z0});
        Add(name, mesh);
    }

    // A solid ramp over x0..x1 that climbs along +Z from height yStart at z0 to yEnd at z1;
    // its underside is `depth` below the lower end.
    void RampZ(const std::string& name, float x0, float x1, float z0, float z1, float yStart, float yEnd, Material mat,
               float depth = 2.0f)
    {
        float yb = (yStart < yEnd ? yStart : yEnd) - depth;
        Vec3 a0{x0, yb, z0}, a1{x1, yb, z0}, b0{x0, yb, z1}, b1{x1, yb, z1};
        Vec3 s0{x0, yStart, z0}, s1{x1, yStart, z0}, e0{x0, yEnd, z1}, e1{x1, yEnd, z1};
        MeshBuilder mesh = Begin(mat);
        mesh.AddQuad(s0, e0, e1, s1);  // slope, facing up
        mesh.AddQuad(a0, a1, b1, b0);  // underside
        mesh.AddQuad(a0, s0, s1, a1);  // low end, facing -Z
        mesh.AddQuad(b1, e1, e0, b0);  // high end, facing +Z
        mesh.AddQuad(a0, b0, e0, s0);  // left side, facing -X
        mesh.AddQuad(a1, s1, e1, b1);  // right side, facing +X
        Add(name, mesh);
    }

    // Railing along an edge: 1.2 high, so walking cannot carry the player over it (the ground
    // probe starts 0.8 above the feet) but a jump can.
    void Rail(const std::string& name, float x0, float x1, float z0, float z1, float floorTop, Material mat)
    {
        Block(name, x0, x1, floorTop, floorTop + 1.2f, z0, z1, mat);
    }

    // A floor over x0..x1, z0..z1 with its top at `top`, railed along both sides and at the
    // ends as `back` (the z0 edge) and `front` (the z1 edge) say. The side rails lie on the
    // floor, or just outside it where something else (a ramp's walls) meets its sides; end
    // rails run between the side rails. The rails are named after the floor, less a closing
    // "Floor": IslandARailWest, IslandBRailFrontEast, StartRailBack for StartFloor.
    void RailedFloor(const std::string& name, float x0, float x1, float z0, float z1, float top, Material floor,
                     Material rail, RailedEnd back, RailedEnd front, SideRails sides = SideRails::OnTheFloor)
    {
        Floor(name, x0, x1, z0, z1, top, floor);
        const std::string suffix = "Floor";
        const bool named =
            name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        const std::string rails = (named ? name.substr(0, name.size() - suffix.size()) : name) + "Rail";
        float inner0 = x0;
        float inner1 = x1;
        if (sides == SideRails::OnTheFloor) {
            inner0 = x0 + kRailThickness;
            inner1 = x1 - kRailThickness;
            Rail(rails + "West", x0, inner0, z0, z1, top, rail);
            Rail(rails + "East", inner1, x1, z0, z1, top, rail);
        } else {
            Rail(rails + "West", x0 - kRailThickness, x0, z0, z1, top, rail);
            Rail(rails + "East", x1, x1 + kRailThickness, z0, z1, top, rail);
        }
        EndRail(rails + "Back", inner0, inner1, z0, z0 + kRailThickness, top, rail, back);
        EndRail(rails + "Front", inner0, inner1, z1 - kRailThickness, z1, top, rail, front);
    }

    // The four one-unit walls of an arena whose outer faces are x0..x1, z0..z1, with the
    // entrance (x -entrance..entrance) in the south (z0) wall.
    void ArenaWalls(float x0, float x1, float z0, float z1, float bottom, float top, float entrance, Material mat)
    {
        Block("ArenaWallSouthWest", x0, -entrance, bottom, top, z0, z0 + 1, mat);
        Block("ArenaWallSouthEast", entrance, x1, bottom, top, z0, z0 + 1, mat);
        Block("ArenaWallNorth", x0, x1, bottom, top, z1 - 1, z1, mat);
        Block("ArenaWallWest", x0, x0 + 1, bottom, top, z0 + 1, z1 - 1, mat);
        Block("ArenaWallEast", x1 - 1, x1, bottom, top, z0 + 1, z1 - 1, mat);
    }

    // Four 3 x 3 pillars centred at x = -x and x, z = south and north: cover from the homing
    // volley and the turret rings.
    void ArenaPillars(float x, float south, float north, float bottom, float top, Material mat)
    {
        Block("PillarSW", -x - 1.5f, -x + 1.5f, bottom, top, south - 1.5f, south + 1.5f, mat);
        Block("PillarSE", x - 1.5f, x + 1.5f, bottom, top, south - 1.5f, south + 1.5f, mat);
        Block("PillarNW", -x - 1.5f, -x + 1.5f, bottom, top, north - 1.5f, north + 1.5f, mat);
        Block("PillarNE", x - 1.5f, x + 1.5f, bottom, top, north - 1.5f, north + 1.5f, mat);
    }

    // Glowing caps on the north, west and east walls of an arena (outer faces x0..x1,
    // z0..z1, wall tops at `top`), so the boundary reads from below.
    void ArenaCaps(float x0, float x1, float z0, float z1, float top, Material mat)
    {
        Block("ArenaCapNorth", x0 - 0.1f, x1 + 0.1f, top, top + 0.3f, z1 - 1.1f, z1 + 0.1f, mat);
        Block("ArenaCapWest", x0 - 0.1f, x0 + 1.1f, top, top + 0.3f, z0, z1, mat);
        Block("ArenaCapEast", x1 - 1.1f, x1 + 0.1f, top, top + 0.3f, z0, z1, mat);
    }

    // Decoration shapes (for the Deco model).
    void Crystal(const char* name, float x, float y, float z, float height, Material mat)
    {
        MeshBuilder mesh;
        mesh.SetMaterial(materials[mat]);
        mesh.AddFrustum({x, y, z}, height * 0.18f, height * 0.28f, height * 0.6f, 6);
        mesh.AddCone({x, y + height * 0.6f, z}, height * 0.28f, height * 0.4f, 6);
        Add(name, mesh);
    }

    // An upside-down rock cone under a floating island (x0..x1, z0..z1, underside at `bottom`).
    void Underside(const char* name, float x0, float x1, float z0, float z1, float bottom, Material mat)
    {
        MeshBuilder mesh;
        mesh.SetMaterial(materials[mat]);
        mesh.SetUvWorld(4.0f);
        float w = x1 - x0, d = z1 - z0;
        float radius = 0.5f * (w < d ? w : d);
        // Shallow enough not to hang in front of the walkways below.
        float depth = radius * 0.7f < 6.0f ? radius * 0.7f : 6.0f;
        mesh.SetTransform({(x0 + x1) * 0.5f, bottom, (z0 + z1) * 0.5f}, RotX(180),
                          {w / (2.0f * radius) * 1.3f, 1.0f, d / (2.0f * radius) * 1.3f});
        mesh.AddFrustum({0, 0, 0}, radius * 0.55f, radius * 0.08f, depth, 8);
        Add(name, mesh);
    }

    // A gate arch: two posts and a lintel over x0..x1 at z, standing on `floor`.
    void Arch(const char* name, float x0, float x1, float z, float floor, float height, Material post, Material beam)
    {
        MeshBuilder mesh;
        mesh.SetUvWorld(2.0f);
        mesh.SetMaterial(materials[post]);
        mesh.AddBevelBox({x0 - 0.6f, floor + height * 0.5f, z}, {1.2f, height, 1.2f}, 0.15f);
        mesh.AddBevelBox({x1 + 0.6f, floor + height * 0.5f, z}, {1.2f, height, 1.2f}, 0.15f);
        mesh.SetMaterial(materials[beam]);
        mesh.AddBevelBox({(x0 + x1) * 0.5f, floor + height + 0.4f, z}, {x1 - x0 + 3.0f, 0.8f, 1.6f}, 0.15f);
        Add(name, mesh);
    }

    bool Write(const std::string& path)
    {
        if (!writer.Write(path)) {
            std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), writer.Error().c_str());
            return false;
        }
        return true;
    }

private:
    // An end rail between the side rails' inner faces x0..x1.
    void EndRail(const std::string& name, float x0, float x1, float z0, float z1, float top, Material mat,
                 RailedEnd end)
    {
        if (!end.railed) {
            return;
        }
        if (end.opening == 0.0f) {
            Rail(name, x0, x1, z0, z1, top, mat);
        } else {
            Rail(name + "West", x0, -end.opening, z0, z1, top, mat);
            Rail(name + "East", end.opening, x1, z0, z1, top, mat);
        }
    }

    MeshBuilder Begin(Material mat)
    {
        MeshBuilder mesh;
        mesh.SetUvWorld(4.0f);
        mesh.SetMaterial(materials[mat]);
        return mesh;
    }

    void Add(const std::string& name, const MeshBuilder& mesh) { writer.AddNode(name, &mesh); }

    GltfWriter writer;
    int materials[MaterialCount] = {};
};

// Stage 1 teaches. Everything is walled in, flat or gently sloped, and nothing can be fallen
// from. Start plaza with a Light and a Dark element floor, a corridor with two walkers and a
// Light cannon lane, a ramp up to a Dark terrace with two more walkers, a gate, and a walled
// 60 x 60 arena for the first boss.
//   start (0, 0, 0); plaza x -14..14, z -12..40; corridor x -10..10, z 40..104;
//   ramp z 104..116 (0 -> 2); terrace x -12..12, z 116..150 (y 2); gate x -6..6, z 150..166;
//   arena x -30..30, z 166..226 (y 2), centre (0, 2, 196), boss at (0, 2.06, 204) on the inlay.
bool WriteStage1(const std::string& folder)
{
    StageBuilder s;
    s.Floor("PlazaFloor", -14, 14, -12, 40, 0, FloorLight, 1);
    s.Floor("CorridorFloor", -10, 10, 40, 104, 0, FloorLight, 1);
    s.RampZ("Ramp", -10, 10, 104, 116, 0, 2, FloorLight, 1);
    s.Floor("TerraceFloor", -12, 12, 116, 150, 2, FloorDark, 3);
    s.Floor("GateFloor", -6, 6, 150, 166, 2, FloorDark, 3);
    s.Floor("ArenaFloor", -30, 30, 166, 226, 2, FloorLight, 3);
    s.Block("ArenaInlayDark", -14, 14, 2, 2.06f, 182, 212, FloorDark);
    s.Block("ArenaInlayLight", -8, 8, 2.06f, 2.12f, 186, 200, FloorLight);

    // Plaza walls.
    s.Block("PlazaWallWest", -15, -14, -1, 7, -13, 41, WallLight);
    s.Block("PlazaWallEast", 14, 15, -1, 7, -13, 41, WallLight);
    s.Block("PlazaWallBack", -14, 14, -1, 7, -13, -12, WallLight);
    s.Block("PlazaShoulderWest", -14, -10, -1, 7, 40, 41, WallLight);
    s.Block("PlazaShoulderEast", 10, 14, -1, 7, 40, 41, WallLight);
    // Corridor and ramp walls.
    s.Block("CorridorWallWest", -11, -10, -1, 8, 41, 116, WallLight);
    s.Block("CorridorWallEast", 10, 11, -1, 8, 41, 116, WallLight);
    s.Block("CoverWest", -7, -3, 0, 1.6f, 55, 56, WallLight);
    s.Block("CoverEast", 3, 7, 0, 1.6f, 68, 69, WallLight);
    // Terrace walls.
    s.Block("TerraceShoulderWest", -13, -10, -1, 8, 115, 116, WallDark);
    s.Block("TerraceShoulderEast", 10, 13, -1, 8, 115, 116, WallDark);
    s.Block("TerraceWallWest", -13, -12, -1, 8, 116, 151, WallDark);
    s.Block("TerraceWallEast", 12, 13, -1, 8, 116, 151, WallDark);
    s.Block("TerraceCover", -2, 2, 2, 3.6f, 126, 127, WallDark);
    s.Block("TerraceEndWest", -12, -6, -1, 8, 150, 151, WallDark);
    s.Block("TerraceEndEast", 6, 12, -1, 8, 150, 151, WallDark);
    // Gate walls.
    s.Block("GateWallWest", -7, -6, -1, 8, 151, 166, WallDark);
    s.Block("GateWallEast", 6, 7, -1, 8, 151, 166, WallDark);
    // Arena walls around the floor, from below it, with the entrance x -6..6.
    s.ArenaWalls(-31, 31, 165, 227, -1, 9, 6, WallLight);
    s.ArenaPillars(10, 192, 210, 2, 8, WallDark);
    if (!s.Write(folder + "/Stage1.gltf"))
        return false;

    StageBuilder d;
    // Glowing caps on the wall tops, so the boundary reads from below.
    d.Block("PlazaCapWest", -15.1f, -13.9f, 7, 7.3f, -13.1f, 41, TrimGold);
    d.Block("PlazaCapEast", 13.9f, 15.1f, 7, 7.3f, -13.1f, 41, TrimGold);
    d.Block("CorridorCapWest", -11.1f, -9.9f, 8, 8.3f, 41, 116, TrimGold);
    d.Block("CorridorCapEast", 9.9f, 11.1f, 8, 8.3f, 41, 116, TrimGold);
    d.Block("TerraceCapWest", -13.1f, -11.9f, 8, 8.3f, 115, 151, TrimViolet);
    d.Block("TerraceCapEast", 11.9f, 13.1f, 8, 8.3f, 115, 151, TrimViolet);
    d.ArenaCaps(-31, 31, 165, 227, 9, TrimGold);
    d.Arch("PlazaArch", -10, 10, 40.5f, 0, 8, WallLight, TrimGold);
    d.Arch("GateArch", -6, 6, 165.5f, 2, 8, WallDark, TrimViolet);
    d.Crystal("CrystalPlazaWest", -12, 0, -9, 4, TrimGold);
    d.Crystal("CrystalPlazaEast", 12, 0, -9, 4, TrimViolet);
    d.Crystal("CrystalArenaNW", -27, 2, 223, 6, TrimViolet);
    d.Crystal("CrystalArenaNE", 27, 2, 223, 6, TrimGold);
    return d.Write(folder + "/Stage1Deco.gltf");
}

// Stage 2 adds lifts, flyers and gaps. Floating islands over the void, railed on their
// sides; the openings in the railings are the places to jump (gaps of 5 or 6 units, at most
// 1.5 up) or to board a lift (exactly as wide as the 4 x 4 lift, so no sliver of void is
// left beside it).
//   start (0, 0, 0) on island A (x -12..12, z -12..24); gap z 24..29;
//   island B x -10..10, z 29..60 (y 0); gap z 60..66; island C x -10..10, z 66..96 (y 1.5);
//   lift 1 centred (0, z 98) from y 1.5 up to y 9.5; island D x -10..10, z 100..130 (y 9.5);
//   lift 2 across z 130..150 at y 9.5 (centre z 132 -> 148); island E x -12..12, z 150..166;
//   gap z 166..171; bridge x -5..5, z 171..180; arena x -28..28, z 180..236 (y 9.5),
//   boss at (0, 9.56, 214) on the inlay.
bool WriteStage2(const std::string& folder)
{
    StageBuilder s;
    s.RailedFloor("IslandA", -12, 12, -12, 24, 0, FloorLight, TrimGold, kClosedEnd, Opening(4));
    s.RailedFloor("IslandB", -10, 10, 29, 60, 0, FloorDark, TrimViolet, Opening(4), Opening(4));
    s.Block("IslandBCover", -1.5f, 1.5f, 0, 1.6f, 40, 41, WallDark);
    s.RailedFloor("IslandC", -10, 10, 66, 96, 1.5f, FloorLight, TrimGold, Opening(4), Opening(2));
    // Island D sits 8 above C: too high to jump, so lift 1 rises beside its back edge.
    s.RailedFloor("IslandD", -10, 10, 100, 130, 9.5f, FloorDark, TrimViolet, Opening(2), Opening(2));
    s.RailedFloor("IslandE", -12, 12, 150, 166, 9.5f, FloorLight, TrimGold, Opening(2), Opening(4));

    // The bridge's side rails stop a rail's width short of the gap before it.
    s.Floor("Bridge", -5, 5, 171, 180, 9.5f, FloorDark);
    s.Rail("BridgeRailWest", -5, -4.6f, 171.4f, 180, 9.5f, TrimViolet);
    s.Rail("BridgeRailEast", 4.6f, 5, 171.4f, 180, 9.5f, TrimViolet);

    s.Floor("ArenaFloor", -28, 28, 180, 236, 9.5f, FloorLight, 3);
    s.Block("ArenaInlay", -12, 12, 9.5f, 9.56f, 196, 228, FloorDark);
    s.ArenaWalls(-28, 28, 180, 236, 9.5f, 15.5f, 5, WallLight);
    s.ArenaPillars(12, 198, 224, 9.5f, 15.5f, WallDark);
    if (!s.Write(folder + "/Stage2.gltf"))
        return false;

    StageBuilder d;
    d.Underside("IslandARock", -12, 12, -12, 24, -2, WallLight);
    d.Underside("IslandBRock", -10, 10, 29, 60, -2, WallDark);
    d.Underside("IslandCRock", -10, 10, 66, 96, -0.5f, WallLight);
    d.Underside("IslandDRock", -10, 10, 100, 130, 7.5f, WallDark);
    d.Underside("IslandERock", -12, 12, 150, 166, 7.5f, WallLight);
    d.Underside("ArenaRock", -28, 28, 180, 236, 6.5f, WallLight);
    d.ArenaCaps(-28, 28, 180, 236, 15.5f, TrimGold);
    d.Arch("ArenaArch", -5, 5, 180.5f, 9.5f, 8, WallDark, TrimViolet);
    d.Crystal("CrystalA", -9, 0, -9, 4, TrimGold);
    d.Crystal("CrystalC", 8, 1.5f, 69, 3, TrimGold);
    d.Crystal("CrystalD", -8, 9.5f, 127, 3, TrimViolet);
    d.Crystal("CrystalArenaNW", -25, 9.5f, 233, 5, TrimViolet);
    d.Crystal("CrystalArenaNE", 25, 9.5f, 233, 5, TrimGold);
    return d.Write(folder + "/Stage2Deco.gltf");
}

// Stage 3 adds shield bearers and the hardest boss. A Dark start, a railed ramp to a high
// walkway, a jump, a lift to the top level guarded by two cannons, a bridge, and a 64 x 64
// arena.
//   start (0, 0, 0) on x -12..12, z -12..24; ramp x -8..8, z 24..40 (0 -> 4);
//   walkway 1 x -8..8, z 40..90 (y 4); gap z 90..95; walkway 2 x -10..10, z 95..130 (y 4);
//   lift centred (0, z 132) from y 4 up to y 10; walkway 3 x -10..10, z 134..160 (y 10);
//   bridge x -5..5, z 160..176; arena x -32..32, z 176..240 (y 10), boss at (0, 10.06, 214)
//   on the inlay.
bool WriteStage3(const std::string& folder)
{
    StageBuilder s;
    s.RailedFloor("StartFloor", -12, 12, -12, 24, 0, FloorDark, TrimViolet, kClosedEnd, Opening(8.4f));

    s.RampZ("Ramp", -8, 8, 24, 40, 0, 4, FloorDark);
    // Side walls 5.5 above the slope all along: the ramp is never a place to fall from.
    s.RampZ("RampWallWest", -8.4f, -8, 24, 40, 5.5f, 9.5f, WallDark, 7.5f);
    s.RampZ("RampWallEast", 8, 8.4f, 24, 40, 5.5f, 9.5f, WallDark, 7.5f);

    // Its side rails go on in line with the ramp's walls.
    s.RailedFloor("Walkway1", -8, 8, 40, 90, 4, FloorLight, TrimGold, kOpenEnd, Opening(4), SideRails::OutsideTheFloor);
    s.Block("Walkway1CoverWest", -6, -3, 4, 5.6f, 68, 69, WallLight);
    s.Block("Walkway1CoverEast", 3, 6, 4, 5.6f, 56, 57, WallLight);

    s.RailedFloor("Walkway2", -10, 10, 95, 130, 4, FloorDark, TrimViolet, Opening(4), Opening(2));
    s.Block("Walkway2Cover", -2, 2, 4, 5.6f, 108, 109, WallDark);

    // Walkway 3 is 6 above walkway 2: the lift rises in the gap between them.
    s.RailedFloor("Walkway3", -10, 10, 134, 160, 10, FloorLight, TrimGold, Opening(2), Opening(5));
    s.RailedFloor("Bridge", -5, 5, 160, 176, 10, FloorDark, TrimViolet, kOpenEnd, kOpenEnd);

    s.Floor("ArenaFloor", -32, 32, 176, 240, 10, FloorDark, 3);
    s.Block("ArenaInlay", -14, 14, 10, 10.06f, 200, 228, FloorLight);
    s.ArenaWalls(-32, 32, 176, 240, 10, 16, 5, WallDark);
    s.ArenaPillars(14, 196, 224, 10, 16, WallLight);
    if (!s.Write(folder + "/Stage3.gltf"))
        return false;

    StageBuilder d;
    d.Underside("StartRock", -12, 12, -12, 24, -2, WallDark);
    d.Underside("Walkway1Rock", -8, 8, 40, 90, 2, WallLight);
    d.Underside("Walkway2Rock", -10, 10, 95, 130, 2, WallDark);
    d.Underside("Walkway3Rock", -10, 10, 134, 160, 8, WallLight);
    d.Underside("ArenaRock", -32, 32, 176, 240, 7, WallDark);
    d.ArenaCaps(-32, 32, 176, 240, 16, TrimViolet);
    d.RampZ("RampCapWest", -8.5f, -7.9f, 24, 40, 5.7f, 9.7f, TrimViolet, 0.2f);
    d.RampZ("RampCapEast", 7.9f, 8.5f, 24, 40, 5.7f, 9.7f, TrimViolet, 0.2f);
    d.Arch("ArenaArch", -5, 5, 176.5f, 10, 9, WallDark, TrimViolet);
    d.Arch("RampArch", -8, 8, 23.5f, 0, 7, WallDark, TrimGold);
    d.Crystal("CrystalStartWest", -9, 0, -9, 4, TrimViolet);
    d.Crystal("CrystalStartEast", 9, 0, -9, 4, TrimViolet);
    d.Crystal("CrystalArenaNW", -29, 10, 237, 6, TrimViolet);
    d.Crystal("CrystalArenaNE", 29, 10, 237, 6, TrimGold);
    return d.Write(folder + "/Stage3Deco.gltf");
}

}  // namespace

bool WriteStageModels(const std::string& dataDir)
{
    bool ok = true;
    const char* stages[3] = {"Stage1", "Stage2", "Stage3"};
    for (const char* stage : stages) {
        std::string folder = dataDir + "/Stage/" + stage;
        if (!MakeFolders(folder) || !WriteStageTextures(folder)) {
            std::fprintf(stderr, "assetgen: cannot write the textures of %s\n", folder.c_str());
            ok = false;
        }
    }
    ok &= WriteStage1(dataDir + "/Stage/Stage1");
    ok &= WriteStage2(dataDir + "/Stage/Stage2");
    ok &= WriteStage3(dataDir + "/Stage/Stage3");
    return ok;
}
