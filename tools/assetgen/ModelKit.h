#pragma once

#include "AssetMath.h"
#include "GltfWriter.h"
#include "MeshBuilder.h"

#include <string>
#include <vector>

// Shared pieces of the character and prop models: element palettes, the materials and
// textures every model folder gets, and a small rig for authoring animations.

enum class Element { Light, Dark };

inline const char* ElementName(Element element)
{
    return element == Element::Light ? "Light" : "Dark";
}

// Light: white plates, pale gold trim, warm yellow glow. Dark: near-black plates, deep violet
// trim, magenta glow. The game lights from straight above with little ambient, so the dark
// colours are lifted enough for their shapes to read.
struct Palette {
    Rgba body;
    Rgba trim;
    Rgba joint;
    Rgba glow;
    Vec3 emissive;
};

Palette ElementPalette(Element element);
// Neutral gunmetal with pale gold accents, for turrets and stage props that have no element.
Palette PropPalette();

// Material indices of one model.
struct ModelMaterials {
    int body = 0;
    int trim = 0;
    int joint = 0;
    int glow = 0;
};

// Writes "Panel.png" and "Glow.png" into `folder` and adds the four materials to `writer`.
bool AddPaletteMaterials(GltfWriter& writer, const std::string& folder, const Palette& palette,
                         ModelMaterials* materials);

// Shapes between two points (they set and then reset the builder's transform).
// Capsule from `from` to `to` (the caps reach `radius` beyond both points).
void AddLimb(MeshBuilder& mesh, const Vec3& from, const Vec3& to, float radius, int segments = 10);
// Cylinder from `from` to `to`.
void AddBarrel(MeshBuilder& mesh, const Vec3& from, const Vec3& to, float radius, int segments = 12);
// Frustum from `from` (radius r0) to `to` (radius r1).
void AddTaper(MeshBuilder& mesh, const Vec3& from, const Vec3& to, float r0, float r1, int segments = 12);
// Bevelled box turned by `rotation` about its centre.
void AddTurnedBox(MeshBuilder& mesh, const Vec3& center, const Vec3& size, const Quat& rotation, float bevel);
// Convex outline in the YZ plane (x holds z), extruded `thickness` along X around `x`:
// fins and crests seen from the side.
void AddSideFin(MeshBuilder& mesh, const std::vector<Vec2>& outlineZY, float x, float thickness);

// Writes the model and prints the reason when it fails.
bool WriteModel(GltfWriter& writer, const std::string& path);

// A rig of rigid parts for authoring. The game ignores the glTF hierarchy, so every part is
// written as a root node whose pose is already composed with its authoring parent's; the
// parent link only exists here, to make keyframes easy to write (a head follows the body).
//
// Every clip keys translation and rotation of every part, so no pose leaks from one clip
// into the next and no channel falls back to the origin. Large turns between two keys are
// split into extra keys, because the game blends quaternions without renormalising.
class Rig {
public:
    explicit Rig(GltfWriter& writer) : writer(writer) {}

    // Adds a part whose mesh is built around its pivot. `translation` and `rotation` place the
    // pivot relative to `parent` (-1: the model). Returns the part index (= node order).
    int AddPart(const std::string& name, const MeshBuilder* mesh, int parent, const Vec3& translation,
                const Quat& rotation = Quat{});

    // Clip authoring: BeginClip, then Key(time) for each key in rising time (frames), each
    // followed by Turn/Shift calls for the parts that leave their rest pose; EndClip writes it.
    void BeginClip(const std::string& name);
    // Starts a key with every part at rest, or, with `copyPrevious`, in the previous key's pose.
    void Key(float time, bool copyPrevious = false);
    // Extra rotation of a part about its own rest axes (local rotation = rest * turn).
    void Turn(int part, const Quat& turn);
    // Extra rotation of a part expressed in its parent's axes (local rotation = turn * rest).
    void TurnInParent(int part, const Quat& turn);
    // Offset of a part's pivot in its parent's axes.
    void Shift(int part, const Vec3& offset);
    void EndClip();

    // Composed model-space pose of a part in the current key (for checks while authoring).
    Vec3 ModelPosition(int part) const;
    Quat ModelRotation(int part) const;

private:
    struct Part {
        std::string name;
        int parent = -1;
        Vec3 translation;
        Quat rotation;
        int node = -1;
    };
    struct Local {
        Vec3 translation;
        Quat rotation;
    };
    void Compose(const std::vector<Local>& locals, std::vector<Vec3>* positions, std::vector<Quat>* rotations) const;

    GltfWriter& writer;
    std::vector<Part> parts;
    std::string clipName;
    std::vector<float> times;
    std::vector<std::vector<Local>> keys;
};
