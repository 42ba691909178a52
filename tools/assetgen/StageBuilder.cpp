/*
 * Builds one stage model as a glTF file by turning floors, ramps, rails, walls, arena pieces and
 * decorations into named nodes. The constructor registers the six stage materials with the writer
 * once, and every shape method then builds a MeshBuilder with one of those materials, adds its
 * geometry and hands it to the writer as a single node. Rails and walls are cut into separate
 * pieces around the openings by Pieces, and each piece gets its own numbered name. Write must come
 * last, since it saves whatever nodes have been added so far.
 */
#include "StageBuilder.h"

#include <algorithm>
#include <cstdio>

namespace {

// Both tables are indexed by StageMaterial, so their order must match the enum's order.
const char* const kTextures[StageMaterialCount] = {"FloorLight.png", "FloorDark.png", "WallLight.png",
                                                   "WallDark.png",   "TrimGold.png",  "TrimViolet.png"};
const char* const kNames[StageMaterialCount] = {"FloorLight", "FloorDark", "WallLight",
                                                "WallDark",   "TrimGold",  "TrimViolet"};

// "IslandAFloor" -> "IslandA": rails and walls are named after their floor.
std::string BaseName(const std::string& name)
{
    const std::string suffix = "Floor";
    // The name must be longer than "Floor", so a name of exactly "Floor" is kept whole.
    const bool named =
        name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    return named ? name.substr(0, name.size() - suffix.size()) : name;
}

// The name of piece `index` of an edge: the first keeps the plain name.
std::string PieceName(const std::string& edge, size_t index)
{
    // For example, index 0 gives "IslandARailNorth" and index 1 gives "IslandARailNorth2".
    return index == 0 ? edge : edge + std::to_string(index + 1);
}

}  // namespace

StageBuilder::StageBuilder()
{
    for (int i = 0; i < StageMaterialCount; ++i) {
        GltfMaterial m;
        m.name = kNames[i];
        m.baseColorTexture = kTextures[i];
        // materials holds the index AddMaterial returned for each StageMaterial, and every shape
        // method selects its material through this array.
        materials[i] = writer.AddMaterial(m);
    }
}

// Walks the openings in order of their start and emits the solid stretch before each one. For a=0,
// b=10 and openings {8,12} and {3,5}, the sorted gaps give the pieces 0..3 and 5..8, and at ends
// at 12, so no tail is added. An Open... edge (-1e6..1e6) moves at past b at once and yields no
// pieces.
std::vector<Openings::Span> StageBuilder::Pieces(float a, float b, const std::vector<Openings::Span>& openings)
{
    std::vector<Openings::Span> sorted = openings;
    std::sort(sorted.begin(), sorted.end(),
              [](const Openings::Span& l, const Openings::Span& r) { return l.from < r.from; });
    std::vector<Openings::Span> pieces;
    float at = a;
    for (const Openings::Span& gap : sorted) {
        if (gap.from > at) {
            pieces.push_back({at, std::min(gap.from, b)});
        }
        // Taking the max lets overlapping or nested openings merge instead of moving at backwards.
        at = std::max(at, gap.to);
    }
    if (at < b) {
        pieces.push_back({at, b});
    }
    // Drops slivers under 0.05 long, which also removes any piece whose end lies before its start.
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [](const Openings::Span& piece) { return piece.to - piece.from < 0.05f; }),
                 pieces.end());
    return pieces;
}

MeshBuilder StageBuilder::Begin(StageMaterial mat)
{
    MeshBuilder mesh;
    // Uses the same 4-unit scale as the floor textures, which each cover 4 x 4 world units.
    mesh.SetUvWorld(4.0f);
    mesh.SetMaterial(materials[mat]);
    return mesh;
}

void StageBuilder::Floor(const std::string& name, float x0, float x1, float z0, float z1, float top, StageMaterial mat,
                         float depth)
{
    // With top 5 and the default depth 2, the slab spans y 3..5.
    Block(name, x0, x1, top - depth, top, z0, z1, mat);
}

void StageBuilder::Block(const std::string& name, float x0, float x1, float y0, float y1, float z0, float z1,
                         StageMaterial mat)
{
    MeshBuilder mesh = Begin(mat);
    // AddBox takes a centre and a full size, so the corner bounds are converted here.
    mesh.AddBox({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {x1 - x0, y1 - y0, z1 - z0});
    Add(name, mesh);
}

void StageBuilder::RampZ(const std::string& name, float x0, float x1, float z0, float z1, float yStart, float yEnd,
                         StageMaterial mat, float depth)
{
    // The base lies depth below the lower end, so a ramp from 0 to 4 with depth 2 has its base at
    // y -2 along its whole length.
    float yb = std::min(yStart, yEnd) - depth;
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

void StageBuilder::RailedFloor(const std::string& name, float x0, float x1, float z0, float z1, float top,
                               StageMaterial floor, StageMaterial rail, const Openings& openings, float depth)
{
    Floor(name, x0, x1, z0, z1, top, floor, depth);
    const std::string rails = BaseName(name) + "Rail";
    const float t = kRailThickness;
    const float y1 = top + kRailHeight;
    // The south and north rails reach over the corners; the side rails run between them.
    std::vector<Openings::Span> pieces = Pieces(x0, x1, openings.south);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Block(PieceName(rails + "South", i), pieces[i].from, pieces[i].to, top, y1, z0, z0 + t, rail);
    }
    pieces = Pieces(x0, x1, openings.north);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Block(PieceName(rails + "North", i), pieces[i].from, pieces[i].to, top, y1, z1 - t, z1, rail);
    }
    // The west and east rails run only between z0+t and z1-t, so they do not overlap the corner
    // ends of the south and north rails.
    pieces = Pieces(z0 + t, z1 - t, openings.west);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Block(PieceName(rails + "West", i), x0, x0 + t, top, y1, pieces[i].from, pieces[i].to, rail);
    }
    pieces = Pieces(z0 + t, z1 - t, openings.east);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Block(PieceName(rails + "East", i), x1 - t, x1, top, y1, pieces[i].from, pieces[i].to, rail);
    }
}

template <typename Piece>
void StageBuilder::ForEachWall(const std::string& name, float x0, float x1, float z0, float z1,
                               const Openings& openings, Piece piece)
{
    const std::string walls = BaseName(name) + "Wall";
    // The south and north walls lie outside the floor and are stretched by 1 at each end to cover
    // the corners beside the west and east walls. Openings are in world coordinates, so an opening
    // can also cut into these corner extensions.
    std::vector<Openings::Span> pieces = Pieces(x0 - 1.0f, x1 + 1.0f, openings.south);
    for (size_t i = 0; i < pieces.size(); ++i) {
        piece(PieceName(walls + "South", i), pieces[i].from, pieces[i].to, z0 - 1.0f, z0);
    }
    pieces = Pieces(x0 - 1.0f, x1 + 1.0f, openings.north);
    for (size_t i = 0; i < pieces.size(); ++i) {
        piece(PieceName(walls + "North", i), pieces[i].from, pieces[i].to, z1, z1 + 1.0f);
    }
    // The west and east walls cover exactly z0..z1, because the corners already belong to the
    // south and north walls.
    pieces = Pieces(z0, z1, openings.west);
    for (size_t i = 0; i < pieces.size(); ++i) {
        piece(PieceName(walls + "West", i), x0 - 1.0f, x0, pieces[i].from, pieces[i].to);
    }
    pieces = Pieces(z0, z1, openings.east);
    for (size_t i = 0; i < pieces.size(); ++i) {
        piece(PieceName(walls + "East", i), x1, x1 + 1.0f, pieces[i].from, pieces[i].to);
    }
}

void StageBuilder::WalledFloor(const std::string& name, float x0, float x1, float z0, float z1, float top,
                               StageMaterial floor, StageMaterial wall, float height, const Openings& openings,
                               float depth)
{
    Floor(name, x0, x1, z0, z1, top, floor, depth);
    ForEachWall(name, x0, x1, z0, z1, openings, [&](const std::string& piece, float a0, float a1, float b0, float b1) {
        // Each wall runs from the floor's underside (top - depth) up to height above its top.
        Block(piece, a0, a1, top - depth, top + height, b0, b1, wall);
    });
}

void StageBuilder::WallCaps(const std::string& name, float x0, float x1, float z0, float z1, float top,
                            StageMaterial trim, float height, const Openings& openings)
{
    ForEachWall(name, x0, x1, z0, z1, openings, [&](const std::string& piece, float a0, float a1, float b0, float b1) {
        // Each cap is 0.3 thick, sits on the wall top and overhangs by 0.1 on every side. Because
        // it reuses ForEachWall, each cap is named after its wall plus "Cap".
        Block(piece + "Cap", a0 - 0.1f, a1 + 0.1f, top + height, top + height + 0.3f, b0 - 0.1f, b1 + 0.1f, trim);
    });
}

void StageBuilder::ArenaWalls(float x0, float x1, float z0, float z1, float bottom, float top, float entrance,
                              StageMaterial mat)
{
    // The south wall is split at x = ±entrance, so the doorway is centred on x = 0.
    Block("ArenaWallSouthWest", x0, -entrance, bottom, top, z0, z0 + 1, mat);
    Block("ArenaWallSouthEast", entrance, x1, bottom, top, z0, z0 + 1, mat);
    Block("ArenaWallNorth", x0, x1, bottom, top, z1 - 1, z1, mat);
    // The side walls stop 1 short of z0 and z1 so they butt against the south and north walls
    // instead of overlapping them.
    Block("ArenaWallWest", x0, x0 + 1, bottom, top, z0 + 1, z1 - 1, mat);
    Block("ArenaWallEast", x1 - 1, x1, bottom, top, z0 + 1, z1 - 1, mat);
}

void StageBuilder::ArenaCaps(float x0, float x1, float z0, float z1, float top, StageMaterial mat)
{
    Block("ArenaCapNorth", x0 - 0.1f, x1 + 0.1f, top, top + 0.3f, z1 - 1.1f, z1 + 0.1f, mat);
    Block("ArenaCapWest", x0 - 0.1f, x0 + 1.1f, top, top + 0.3f, z0, z1, mat);
    Block("ArenaCapEast", x1 - 1.1f, x1 + 0.1f, top, top + 0.3f, z0, z1, mat);
}

void StageBuilder::ArenaPillars(float x, float south, float north, float bottom, float top, StageMaterial mat)
{
    // The pillars mirror around x = 0, and each spans 3 units in x and z around its centre.
    Block("PillarSW", -x - 1.5f, -x + 1.5f, bottom, top, south - 1.5f, south + 1.5f, mat);
    Block("PillarSE", x - 1.5f, x + 1.5f, bottom, top, south - 1.5f, south + 1.5f, mat);
    Block("PillarNW", -x - 1.5f, -x + 1.5f, bottom, top, north - 1.5f, north + 1.5f, mat);
    Block("PillarNE", x - 1.5f, x + 1.5f, bottom, top, north - 1.5f, north + 1.5f, mat);
}

void StageBuilder::Crystal(const std::string& name, float x, float y, float z, float height, StageMaterial mat)
{
    MeshBuilder mesh;
    mesh.SetMaterial(materials[mat]);
    // The frustum takes 0.6 of the height and the cone on top takes the remaining 0.4. For height
    // 5, that gives a 3-unit body and a 2-unit tip, both six-sided.
    mesh.AddFrustum({x, y, z}, height * 0.18f, height * 0.28f, height * 0.6f, 6);
    mesh.AddCone({x, y + height * 0.6f, z}, height * 0.28f, height * 0.4f, 6);
    Add(name, mesh);
}

void StageBuilder::Underside(const std::string& name, float x0, float x1, float z0, float z1, float bottom,
                             StageMaterial mat)
{
    MeshBuilder mesh;
    mesh.SetMaterial(materials[mat]);
    mesh.SetUvWorld(4.0f);
    float w = x1 - x0, d = z1 - z0;
    // Example: for w=20 and d=10, radius is 5, depth is min(3.5, 6) = 3.5, and the x and z scales
    // are 2.6 and 1.3, so the cone stretches to 1.3 times the footprint. RotX(180) turns it to
    // hang downward from bottom.
    float radius = 0.5f * std::min(w, d);
    // Shallow enough not to hang in front of the walkways below.
    float depth = std::min(radius * 0.7f, 6.0f);
    mesh.SetTransform({(x0 + x1) * 0.5f, bottom, (z0 + z1) * 0.5f}, RotX(180),
                      {w / (2.0f * radius) * 1.3f, 1.0f, d / (2.0f * radius) * 1.3f});
    mesh.AddFrustum({0, 0, 0}, radius * 0.55f, radius * 0.08f, depth, 8);
    Add(name, mesh);
}

void StageBuilder::Arch(const std::string& name, float x0, float x1, float z, float floor, float height,
                        StageMaterial post, StageMaterial beam)
{
    MeshBuilder mesh;
    mesh.SetUvWorld(2.0f);
    mesh.SetMaterial(materials[post]);
    // The 1.2-wide posts are centred 0.6 outside x0 and x1, which keeps the clear opening exactly
    // x0..x1.
    mesh.AddBevelBox({x0 - 0.6f, floor + height * 0.5f, z}, {1.2f, height, 1.2f}, 0.15f);
    mesh.AddBevelBox({x1 + 0.6f, floor + height * 0.5f, z}, {1.2f, height, 1.2f}, 0.15f);
    mesh.SetMaterial(materials[beam]);
    // The lintel sits on top of the posts. Its length x1-x0+3 exceeds the posts' outer span of
    // x1-x0+2.4, so it overhangs each post by 0.3.
    mesh.AddBevelBox({(x0 + x1) * 0.5f, floor + height + 0.4f, z}, {x1 - x0 + 3.0f, 0.8f, 1.6f}, 0.15f);
    Add(name, mesh);
}

void StageBuilder::ArchX(const std::string& name, float z0, float z1, float x, float floor, float height,
                         StageMaterial post, StageMaterial beam)
{
    MeshBuilder mesh;
    mesh.SetUvWorld(2.0f);
    mesh.SetMaterial(materials[post]);
    // This is Arch with x and z swapped: the posts sit 0.6 outside z0 and z1, and the lintel runs
    // along z.
    mesh.AddBevelBox({x, floor + height * 0.5f, z0 - 0.6f}, {1.2f, height, 1.2f}, 0.15f);
    mesh.AddBevelBox({x, floor + height * 0.5f, z1 + 0.6f}, {1.2f, height, 1.2f}, 0.15f);
    mesh.SetMaterial(materials[beam]);
    mesh.AddBevelBox({x, floor + height + 0.4f, (z0 + z1) * 0.5f}, {1.6f, 0.8f, z1 - z0 + 3.0f}, 0.15f);
    Add(name, mesh);
}

void StageBuilder::Lamp(const std::string& name, float x, float z, float floor, float height, StageMaterial post,
                        StageMaterial glow)
{
    MeshBuilder mesh;
    mesh.SetUvWorld(2.0f);
    mesh.SetMaterial(materials[post]);
    mesh.AddFrustum({x, floor, z}, 0.35f, 0.2f, height, 8);
    mesh.SetMaterial(materials[glow]);
    // The sphere's centre is 0.35 above the post top and its radius is 0.45, so it sinks 0.1 into
    // the post.
    mesh.AddSphere({x, floor + height + 0.35f, z}, 0.45f, 10, 6);
    Add(name, mesh);
}

bool StageBuilder::Write(const std::string& path)
{
    // On failure, reports the path and the writer's error message on stderr, then returns false.
    if (!writer.Write(path)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), writer.Error().c_str());
        return false;
    }
    return true;
}
