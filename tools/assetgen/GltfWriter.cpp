// Writes a model built in game space as a text glTF with an external .bin: the number
// formats, the mirroring into the file's space, the binary buffer with its views and
// accessors, and the JSON of nodes, meshes, materials and animations.
//
// Index of this file:
// [SECTION] Numbers and mirroring
// [SECTION] The binary buffer
// [SECTION] Building the model
// [SECTION] Writing the files
#include "GltfWriter.h"

#include "AssetFiles.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using Json = nlohmann::ordered_json;

namespace {

constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
// A target of 0 is also accepted by AddView and leaves the field out of the view, which is how
// animation keys are stored.
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// [SECTION] Numbers and mirroring
// Seven significant digits: stable text that reads back as the same float.
double Num(float value)
{
    // Printing with %.7g and parsing back rounds to seven significant digits, so 0.1f, whose float
    // value is slightly above 0.1, is written as 0.1; -0.0 compares equal to 0.0 and is replaced
    // by +0.
    char text[32];
    std::snprintf(text, sizeof(text), "%.7g", static_cast<double>(value));
    double d = std::strtod(text, nullptr);
    return d == 0.0 ? 0.0 : d;  // no "-0" in the file
}

// Nine significant digits: the exact float, for accessor bounds that must match the data.
double Exact(float value)
{
    // Nine significant digits let any float read back unchanged, so the min and max written from
    // here equal the floats stored in the .bin, where the seven-digit rounding of Num could land
    // just inside or outside the data.
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    double d = std::strtod(text, nullptr);
    return d == 0.0 ? 0.0 : d;
}

// Write uses these to reject NaN or infinite values before anything is turned into JSON or bytes.
bool Finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Game space to file space: the loader negates z again on reading.
Vec3 Mirror(const Vec3& v)
{
    // A reflection across the z = 0 plane; it is applied to positions, normals, node translations
    // and translation keys, but not to scales, uvs or colours.
    return {v.x, v.y, -v.z};
}
Quat Mirror(const Quat& q)
{
    // A rotation seen through that reflection keeps its axis mirrored and turns the other way,
    // which for a quaternion negates x and y: 90 degrees about y, (0, 0.707, 0, 0.707), becomes
    // (0, -0.707, 0, 0.707).
    return {-q.x, -q.y, q.z, q.w};
}

// Values pass through Num, so transforms and emissive colours in the JSON are rounded to seven
// digits.
Json Array(const Vec3& v)
{
    return Json::array({Num(v.x), Num(v.y), Num(v.z)});
}
Json Array(const Quat& q)
{
    return Json::array({Num(q.x), Num(q.y), Num(q.z), Num(q.w)});
}

// [SECTION] The binary buffer
// Collects the binary buffer, its views and accessors.
class BufferBuilder {
public:
    // The JSON refers to views and accessors by their positions in these arrays; bytes becomes the
    // whole .bin file.
    Json views = Json::array();
    Json accessors = Json::array();
    std::string bytes;

    int AddFloats(const std::vector<float>& values, int components, const char* type, int target, bool withBounds)
    {
        // count is in whole elements: nine floats with three components give 3, and a component
        // count of 0 gives 0.
        int count = components > 0 ? static_cast<int>(values.size()) / components : 0;
        int view = AddView(values.data(), values.size() * sizeof(float), target);
        Json accessor = {{"bufferView", view}, {"componentType", kFloat}, {"count", count}, {"type", type}};
        // Bounds are per component: for positions (1,5,2) and (3,0,2), min is (1,0,2) and max
        // (3,5,2); with no elements none are written.
        if (withBounds && count > 0) {
            Json mins = Json::array(), maxs = Json::array();
            for (int c = 0; c < components; ++c) {
                float lo = values[c], hi = values[c];
                for (int i = 1; i < count; ++i) {
                    lo = std::min(lo, values[i * components + c]);
                    hi = std::max(hi, values[i * components + c]);
                }
                mins.push_back(Exact(lo));
                maxs.push_back(Exact(hi));
            }
            accessor["min"] = mins;
            accessor["max"] = maxs;
        }
        accessors.push_back(accessor);
        // The returned accessor index is what callers place in attributes, indices and sampler
        // input or output.
        return static_cast<int>(accessors.size()) - 1;
    }

    int AddIndices(const std::vector<uint32_t>& values)
    {
        int view = AddView(values.data(), values.size() * sizeof(uint32_t), kElementArrayBuffer);
        accessors.push_back({{"bufferView", view},
                             {"componentType", kUnsignedInt},
                             {"count", static_cast<int>(values.size())},
                             {"type", "SCALAR"}});
        return static_cast<int>(accessors.size()) - 1;
    }

private:
    int AddView(const void* data, size_t size, int target)
    {
        // Padding with zero bytes before each view keeps every byteOffset a multiple of four, the
        // size of both the float and the uint32 components stored here.
        while (bytes.size() % 4 != 0)
            bytes.push_back('\0');
        Json view = {{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", size}};
        if (target != 0)
            view["target"] = target;
        bytes.append(static_cast<const char*>(data), size);
        views.push_back(view);
        return static_cast<int>(views.size()) - 1;
    }
};

}  // namespace

// [SECTION] Building the model
int GltfWriter::AddMaterial(const GltfMaterial& material)
{
    // Primitives name materials by this returned position, and Write fails on any number outside
    // the list.
    materials.push_back(material);
    return static_cast<int>(materials.size()) - 1;
}

int GltfWriter::AddNode(const std::string& name, const MeshBuilder* mesh, const Vec3& translation, const Quat& rotation,
                        const Vec3& scale)
{
    Node node;
    node.name = name;
    node.translation = translation;
    // Normalizing on entry means Write's identity test and the mirrored output both work on a unit
    // quaternion.
    node.rotation = Normalize(rotation);
    node.scale = scale;
    // A null or empty builder gives a node with no mesh; otherwise each call appends its own mesh
    // entry, so two nodes given the same builder still get separate meshes.
    if (mesh && !mesh->IsEmpty()) {
        meshes.push_back(mesh->Primitives());
        node.mesh = static_cast<int>(meshes.size()) - 1;
    }
    nodes.push_back(node);
    return static_cast<int>(nodes.size()) - 1;
}

void GltfWriter::AddAnimation(const GltfAnimation& animation)
{
    animations.push_back(animation);
}

// A linear search by name; with duplicate names the node added first is returned, and -1 means
// none matched.
int GltfWriter::FindNode(const std::string& name) const
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// [SECTION] Writing the files
bool GltfWriter::Write(const std::string& gltfPath)
{
    // Every check below runs before any file is written, so a failed call writes nothing and
    // leaves its reason in error.
    error.clear();
    std::filesystem::path path(gltfPath);
    if (path.extension() != ".gltf") {
        error = gltfPath + ": the model must be a .gltf file";
        return false;
    }
    if (nodes.empty()) {
        error = gltfPath + ": a model needs at least one node";
        return false;
    }
    // The buffer is named after the model and written beside it, so models/Boss.gltf refers to
    // Boss.bin by a relative uri.
    std::string binName = path.stem().string() + ".bin";

    BufferBuilder buffer;
    Json root;
    root["asset"] = {{"version", "2.0"}, {"generator", "Corvane assetgen"}};
    // The file holds one scene, index 0, whose list is filled below with every node.
    root["scene"] = 0;

    // Nodes: all roots, the hierarchy is not used by the game.
    Json sceneNodes = Json::array();
    Json nodeArray = Json::array();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        // One bad transform fails the whole write rather than letting NaN reach the identity tests
        // and the JSON.
        if (!Finite(n.translation) || !Finite(n.rotation) || !Finite(n.scale)) {
            error = gltfPath + ": node \"" + n.name + "\" has a non-finite transform";
            return false;
        }
        Json node = {{"name", n.name}};
        if (n.mesh >= 0)
            node["mesh"] = n.mesh;
        Quat r = Mirror(n.rotation);
        // Identity parts are left out, as glTF defaults them; the test uses the mirrored rotation,
        // which is (0,0,0,1) only for the identity.
        if (r.x != 0 || r.y != 0 || r.z != 0 || r.w != 1)
            node["rotation"] = Array(r);
        // Scale is written without mirroring: reflecting z leaves an axis-aligned scale unchanged.
        if (n.scale.x != 1 || n.scale.y != 1 || n.scale.z != 1)
            node["scale"] = Array(n.scale);
        Vec3 t = Mirror(n.translation);
        if (t.x != 0 || t.y != 0 || t.z != 0)
            node["translation"] = Array(t);
        nodeArray.push_back(node);
        // Every node is listed as a scene root and no parent links are written.
        sceneNodes.push_back(static_cast<int>(i));
    }
    root["scenes"] = Json::array({{{"name", "Scene"}, {"nodes", sceneNodes}}});
    root["nodes"] = nodeArray;

    // Meshes.
    Json meshArray = Json::array();
    for (size_t m = 0; m < meshes.size(); ++m) {
        Json primitives = Json::array();
        for (const MeshBuilder::Primitive& p : meshes[m]) {
            // A primitive without indices is dropped rather than written empty.
            if (p.indices.empty())
                continue;
            // Each vertex needs a position, normal and uv at the same index, since the three
            // arrays become parallel accessors.
            if (p.positions.size() != p.normals.size() || p.positions.size() != p.uvs.size()) {
                error = gltfPath + ": mesh attribute counts differ";
                return false;
            }
            // Material numbers are checked only when the model has materials; with none,
            // primitives are written without a material field.
            if (!materials.empty() && (p.material < 0 || p.material >= static_cast<int>(materials.size()))) {
                error = gltfPath + ": primitive uses material " + std::to_string(p.material) + " of " +
                        std::to_string(materials.size());
                return false;
            }
            std::vector<float> positions, normals, uvs;
            for (size_t v = 0; v < p.positions.size(); ++v) {
                if (!Finite(p.positions[v]) || !Finite(p.normals[v])) {
                    error = gltfPath + ": mesh has a non-finite vertex";
                    return false;
                }
                Vec3 pos = Mirror(p.positions[v]);
                Vec3 nrm = Mirror(p.normals[v]);
                positions.insert(positions.end(), {pos.x, pos.y, pos.z});
                normals.insert(normals.end(), {nrm.x, nrm.y, nrm.z});
                uvs.insert(uvs.end(), {p.uvs[v].x, p.uvs[v].y});
            }
            // Mirroring one axis turns the winding around; swap two corners to restore it.
            std::vector<uint32_t> indices;
            for (size_t k = 0; k + 2 < p.indices.size(); k += 3) {
                // Taking corners 0, 2, 1 turns triangle (a, b, c) into (a, c, b); each index is
                // checked against the vertex count before it is kept.
                for (int c : {0, 2, 1}) {
                    if (p.indices[k + c] >= p.positions.size()) {
                        error = gltfPath + ": index out of range";
                        return false;
                    }
                    indices.push_back(p.indices[k + c]);
                }
            }
            Json attributes;
            // Only positions carry bounds, which glTF requires for POSITION accessors.
            attributes["POSITION"] = buffer.AddFloats(positions, 3, "VEC3", kArrayBuffer, true);
            attributes["NORMAL"] = buffer.AddFloats(normals, 3, "VEC3", kArrayBuffer, false);
            attributes["TEXCOORD_0"] = buffer.AddFloats(uvs, 2, "VEC2", kArrayBuffer, false);
            Json primitive = {{"attributes", attributes}, {"indices", buffer.AddIndices(indices)}};
            if (!materials.empty())
                primitive["material"] = p.material;
            primitive["mode"] = 4;
            primitives.push_back(primitive);
        }
        std::string meshName;
        // Each mesh was appended by exactly one AddNode call, so this finds the node that owns it
        // and gives the mesh that node's name.
        for (const Node& n : nodes) {
            if (n.mesh == static_cast<int>(m))
                meshName = n.name;
        }
        meshArray.push_back({{"name", meshName}, {"primitives", primitives}});
    }
    if (!meshArray.empty())
        root["meshes"] = meshArray;

    // Materials, with one texture per distinct image uri.
    if (!materials.empty()) {
        // uris, images and textures grow together, so a texture's index equals its image's index,
        // and every texture uses sampler 0.
        Json materialArray = Json::array(), textures = Json::array(), images = Json::array();
        std::vector<std::string> uris;
        for (const GltfMaterial& m : materials) {
            Json pbr = {{"baseColorFactor", Json::array({Num(m.baseColor.r), Num(m.baseColor.g), Num(m.baseColor.b),
                                                         Num(m.baseColor.a)})}};
            if (!m.baseColorTexture.empty()) {
                int texture = -1;
                // A later material with the same uri reuses the earlier texture instead of adding
                // a second image.
                for (size_t i = 0; i < uris.size(); ++i) {
                    if (uris[i] == m.baseColorTexture)
                        texture = static_cast<int>(i);
                }
                if (texture < 0) {
                    uris.push_back(m.baseColorTexture);
                    images.push_back({{"uri", m.baseColorTexture}});
                    textures.push_back({{"sampler", 0}, {"source", static_cast<int>(uris.size()) - 1}});
                    texture = static_cast<int>(uris.size()) - 1;
                }
                pbr["baseColorTexture"] = {{"index", texture}};
            }
            pbr["metallicFactor"] = Num(m.metallic);
            pbr["roughnessFactor"] = Num(m.roughness);
            Json material = {{"name", m.name}, {"pbrMetallicRoughness", pbr}};
            // Emissive is a colour, so it is not mirrored, and an all-zero value is left out.
            if (m.emissive.x != 0 || m.emissive.y != 0 || m.emissive.z != 0) {
                material["emissiveFactor"] = Array(m.emissive);
            }
            if (m.doubleSided)
                material["doubleSided"] = true;
            materialArray.push_back(material);
        }
        root["materials"] = materialArray;
        if (!textures.empty()) {
            root["textures"] = textures;
            root["images"] = images;
            // Linear filtering with mipmaps, repeating.
            root["samplers"] =
                Json::array({{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}});
        }
    }

    // Animations: one LINEAR sampler per keyed channel, times in seconds.
    if (!animations.empty()) {
        Json animationArray = Json::array();
        for (const GltfAnimation& a : animations) {
            Json channels = Json::array(), samplers = Json::array();
            for (const GltfNodeTrack& track : a.tracks) {
                size_t count = track.times.size();
                // A track keys one existing node; each channel it has must hold one value per
                // time, and a track with no times is rejected.
                if (track.node < 0 || track.node >= static_cast<int>(nodes.size())) {
                    error = gltfPath + ": animation \"" + a.name + "\" keys a missing node";
                    return false;
                }
                if (count == 0 || (!track.translations.empty() && track.translations.size() != count) ||
                    (!track.rotations.empty() && track.rotations.size() != count) ||
                    (!track.scales.empty() && track.scales.size() != count)) {
                    error = gltfPath + ": animation \"" + a.name + "\" has mismatched key counts";
                    return false;
                }
                std::vector<float> seconds;
                for (size_t k = 0; k < count; ++k) {
                    // Times must be finite and strictly rising, so two equal neighbouring times
                    // also fail.
                    if (!std::isfinite(track.times[k]) || (k > 0 && track.times[k] <= track.times[k - 1])) {
                        error = gltfPath + ": animation \"" + a.name + "\" times must rise";
                        return false;
                    }
                    // Times are divided by 60 on the way out, so a key at 90 lands at 1.5 seconds.
                    seconds.push_back(track.times[k] / 60.0f);
                }
                // One input accessor, with the bounds glTF requires for sampler input, is shared
                // by every channel of this track.
                int input = buffer.AddFloats(seconds, 1, "SCALAR", 0, true);
                auto addChannel = [&](const char* targetPath, const std::vector<float>& values, const char* type,
                                      int components) {
                    int output = buffer.AddFloats(values, components, type, 0, false);
                    samplers.push_back({{"input", input}, {"interpolation", "LINEAR"}, {"output", output}});
                    channels.push_back({{"sampler", static_cast<int>(samplers.size()) - 1},
                                        {"target", {{"node", track.node}, {"path", targetPath}}}});
                };
                if (!track.translations.empty()) {
                    std::vector<float> values;
                    for (const Vec3& t : track.translations) {
                        // Translation keys are mirrored exactly like node translations, so
                        // animated and rest positions agree.
                        Vec3 m = Mirror(t);
                        values.insert(values.end(), {m.x, m.y, m.z});
                    }
                    addChannel("translation", values, "VEC3", 3);
                }
                if (!track.rotations.empty()) {
                    // The game blends quaternions component-wise, so keep each key in the
                    // hemisphere of the one before it.
                    std::vector<float> values;
                    Quat previous{};
                    for (size_t k = 0; k < count; ++k) {
                        Quat q = Normalize(track.rotations[k]);
                        // q and -q are the same rotation, but blending (0,0,0,1) toward (0,0,0,-1)
                        // component by component would pass through zero; negating a key whose dot
                        // with the previous kept key is negative avoids that.
                        if (k > 0 && Dot(q, previous) < 0)
                            q = {-q.x, -q.y, -q.z, -q.w};
                        previous = q;
                        // Mirroring negates x and y of both keys, which leaves their dot product
                        // unchanged, so the hemisphere choice still holds in file space.
                        Quat m = Mirror(q);
                        values.insert(values.end(), {m.x, m.y, m.z, m.w});
                    }
                    addChannel("rotation", values, "VEC4", 4);
                }
                if (!track.scales.empty()) {
                    std::vector<float> values;
                    // Scale keys are copied as given, matching the unmirrored node scale.
                    for (const Vec3& s : track.scales)
                        values.insert(values.end(), {s.x, s.y, s.z});
                    addChannel("scale", values, "VEC3", 3);
                }
            }
            animationArray.push_back({{"name", a.name}, {"channels", channels}, {"samplers", samplers}});
        }
        root["animations"] = animationArray;
    }

    root["accessors"] = buffer.accessors;
    root["bufferViews"] = buffer.views;
    // A single buffer holds every view, and its byteLength is the padded total collected above.
    root["buffers"] = Json::array({{{"byteLength", buffer.bytes.size()}, {"uri", binName}}});

    // Indented with one tab per level and ended with a newline.
    std::string text = root.dump(1, '\t') + "\n";
    std::string binPath = (path.parent_path() / binName).string();
    // The .bin is written first; if that fails, the .gltf is not attempted.
    if (!WriteFileAtomic(binPath, buffer.bytes) || !WriteFileAtomic(gltfPath, text)) {
        error = gltfPath + ": cannot write the file";
        return false;
    }
    return true;
}
