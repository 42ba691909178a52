#pragma once

#include "GltfWriter.h"
#include "MeshBuilder.h"

#include <string>
#include <vector>

// The six tile materials every stage model uses; each stage folder holds its own pictures for
// them (StageLook), so the same names look different from stage to stage.
enum StageMaterial { FloorLight, FloorDark, WallLight, WallDark, TrimGold, TrimViolet, StageMaterialCount };

// The openings along the four edges of a floor: spans left without a rail or wall. South is
// the z0 edge, north the z1 edge (spans along x); west the x0 edge, east the x1 edge (spans
// along z). An edge given as Open... has no rail or wall at all.
class Openings {
public:
    struct Span {
        float from, to;
    };

    Openings& South(float from, float to) { return Add(south, from, to); }
    Openings& North(float from, float to) { return Add(north, from, to); }
    Openings& West(float from, float to) { return Add(west, from, to); }
    Openings& East(float from, float to) { return Add(east, from, to); }
    Openings& OpenSouth() { return South(-1e6f, 1e6f); }
    Openings& OpenNorth() { return North(-1e6f, 1e6f); }
    Openings& OpenWest() { return West(-1e6f, 1e6f); }
    Openings& OpenEast() { return East(-1e6f, 1e6f); }

    std::vector<Span> south, north, west, east;

private:
    Openings& Add(std::vector<Span>& edge, float from, float to)
    {
        edge.push_back(Span{from, to});
        return *this;
    }
};

// Collects the pieces of one stage model, one glTF node per piece, in world (game)
// coordinates: +Z is the direction the player faces at the start, +Y up.
class StageBuilder {
public:
    StageBuilder();

    // A slab whose top is at `top`, covering x0..x1 and z0..z1.
    void Floor(const std::string& name, float x0, float x1, float z0, float z1, float top, StageMaterial mat,
               float depth = 2.0f);
    void Block(const std::string& name, float x0, float x1, float y0, float y1, float z0, float z1, StageMaterial mat);
    // A solid ramp over x0..x1 that climbs along +Z from height yStart at z0 to yEnd at z1;
    // its underside is `depth` below the lower end.
    void RampZ(const std::string& name, float x0, float x1, float z0, float z1, float yStart, float yEnd,
               StageMaterial mat, float depth = 2.0f);

    // A floor railed along its edges except at the openings. Rails are 1.2 high, so walking
    // cannot carry a character over one (the ground probe starts 0.8 above the feet) but a jump
    // can, and they lie on the floor, kRailThickness wide. They are named after the floor less
    // a closing "Floor": IslandARailWest, IslandARailNorth2 (the second piece of the north rail).
    void RailedFloor(const std::string& name, float x0, float x1, float z0, float z1, float top, StageMaterial floor,
                     StageMaterial rail, const Openings& openings, float depth = 2.0f);
    // A floor walled in (1 unit thick walls outside its edges, from its underside to `height`
    // above its top) except at the openings, the doors. The south and north walls reach over
    // the corners.
    void WalledFloor(const std::string& name, float x0, float x1, float z0, float z1, float top, StageMaterial floor,
                     StageMaterial wall, float height, const Openings& openings, float depth = 1.0f);
    // Glowing caps on the walls WalledFloor built with the same arguments (for the decoration
    // model), so that the boundary reads from below.
    void WallCaps(const std::string& name, float x0, float x1, float z0, float z1, float top, StageMaterial trim,
                  float height, const Openings& openings);

    // The four one-unit walls of an arena whose outer faces are x0..x1, z0..z1, with the
    // entrance (x -entrance..entrance) in the south (z0) wall, and their caps (decoration).
    void ArenaWalls(float x0, float x1, float z0, float z1, float bottom, float top, float entrance, StageMaterial mat);
    void ArenaCaps(float x0, float x1, float z0, float z1, float top, StageMaterial mat);
    // Four 3 x 3 pillars centred at x = -x and x, z = south and north: cover from the homing
    // volley and the turret rings.
    void ArenaPillars(float x, float south, float north, float bottom, float top, StageMaterial mat);

    // Decoration shapes.
    void Crystal(const std::string& name, float x, float y, float z, float height, StageMaterial mat);
    // An upside-down rock cone under a floating island (x0..x1, z0..z1, underside at `bottom`).
    void Underside(const std::string& name, float x0, float x1, float z0, float z1, float bottom, StageMaterial mat);
    // A gate arch: two posts and a lintel over x0..x1 at z, standing on `floor`.
    void Arch(const std::string& name, float x0, float x1, float z, float floor, float height, StageMaterial post,
              StageMaterial beam);
    // The same turned a quarter: over z0..z1 at x.
    void ArchX(const std::string& name, float z0, float z1, float x, float floor, float height, StageMaterial post,
               StageMaterial beam);
    // A post with a glowing lamp on top, standing on `floor`.
    void Lamp(const std::string& name, float x, float z, float floor, float height, StageMaterial post,
              StageMaterial glow);

    bool Write(const std::string& path);

    static constexpr float kRailThickness = 0.4f;
    static constexpr float kRailHeight = 1.2f;

private:
    // The pieces of one edge from a to b with the openings cut out.
    static std::vector<Openings::Span> Pieces(float a, float b, const std::vector<Openings::Span>& openings);
    // Calls `piece` with (name, x0, x1, z0, z1) for each wall piece WalledFloor builds.
    template <typename Piece>
    static void ForEachWall(const std::string& name, float x0, float x1, float z0, float z1, const Openings& openings,
                            Piece piece);

    MeshBuilder Begin(StageMaterial mat);
    void Add(const std::string& name, const MeshBuilder& mesh) { writer.AddNode(name, &mesh); }

    GltfWriter writer;
    int materials[StageMaterialCount] = {};
};
