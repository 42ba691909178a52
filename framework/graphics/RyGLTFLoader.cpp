// Reads a glTF file through tinygltf and turns it into RyGLTFModel, mirrored into our
// left-handed space. tinygltf checks neither accessor nor buffer view ranges, so every read
// of file data is checked here; a broken part is left out with a "Warn:" line.
//
// Index of this file:
// [SECTION] File access
// [SECTION] Accessors and buffer views
// [SECTION] Materials and their pictures
// [SECTION] Nodes
// [SECTION] Meshes
// [SECTION] Animations
// [SECTION] Loading a file
#include "framework/graphics/RyGLTFLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>

#include "framework/math/Quaternion.h"

namespace {

// [SECTION] File access
// Pictures are not decoded here: a broken one would make tinygltf refuse the whole model, and
// the texture reader decodes (and checks) them later. A picture in a data: uri (no uri kept,
// no buffer view) is kept as it is; one in a buffer view is taken from the view afterwards,
// with its range checked (tinygltf hands it over unchecked); files are read by the texture
// cache.
bool KeepEmbeddedPicture(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                         const unsigned char* bytes, int size, void*)
{
    if (image->uri.empty() && image->bufferView < 0 && bytes != nullptr && size > 0) {
        image->image.assign(bytes, bytes + size);
    }
    return true;
}

// Only regular files count: a uri naming a device or a folder must not block or fail oddly.
bool RegularFileExists(const std::string& path, void*)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsImageFile(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos) {
        return false;
    }
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* known : {"png", "jpg", "jpeg", "bmp", "tga", "gif", "hdr", "dds", "psd", "ktx", "ktx2", "webp"}) {
        if (extension == known) {
            return true;
        }
    }
    return false;
}

// Texture files are opened later, by the texture cache, through the checked path of
// RyModel; the parser gets a placeholder byte instead of reading pictures it would discard.
bool ReadFileExceptPictures(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user)
{
    if (IsImageFile(path)) {
        out->assign(1, 0);
        return true;
    }
    // A folder opens as a stream whose size reads as huge, and the reader would try to
    // allocate it; only regular files are read.
    if (!RegularFileExists(path, nullptr)) {
        if (err != nullptr) {
            *err += "Not a readable file: " + path + "\n";
        }
        return false;
    }
    return tinygltf::ReadWholeFile(out, err, path, user);
}

// [SECTION] Accessors and buffer views
void PrintWarning(const std::string& text)
{
    std::printf("Warn: %s\n", text.c_str());
}

bool InRange(int index, size_t size)
{
    return index >= 0 && static_cast<size_t>(index) < size;
}

size_t ComponentSize(int componentType)
{
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    case TINYGLTF_COMPONENT_TYPE_DOUBLE: return 8;
    default: return 0;
    }
}

size_t ComponentCount(int type)
{
    switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT2: return 4;
    case TINYGLTF_TYPE_MAT3: return 9;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
    }
}

// An accessor whose every element is known to lie inside its buffer. All reads of file data
// go through here: tinygltf checks neither accessor nor buffer view ranges, and a buffer
// view's byte stride (interleaved vertices) must be honoured. A sparse accessor's elements
// are gathered into storage of its own, tightly packed, which copies share.
struct CheckedAccessor {
    const unsigned char* data = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int type = 0;
    std::shared_ptr<const std::vector<unsigned char>> gathered;

    const unsigned char* Element(size_t i) const { return data + i * stride; }

    float Float(size_t i, size_t component) const
    {
        float value;
        std::memcpy(&value, Element(i) + component * sizeof(float), sizeof(float));
        return value;
    }
};

// The bytes [byteOffset, byteOffset + length) of a buffer view, when they lie inside it and
// its buffer.
const unsigned char* ViewBytes(const tinygltf::Model& model, int viewIndex, size_t byteOffset, size_t length)
{
    if (!InRange(viewIndex, model.bufferViews.size())) {
        return nullptr;
    }
    const tinygltf::BufferView& view = model.bufferViews[viewIndex];
    if (!InRange(view.buffer, model.buffers.size())) {
        return nullptr;
    }
    const std::vector<unsigned char>& bytes = model.buffers[view.buffer].data;
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset ||
        byteOffset > view.byteLength || length > view.byteLength - byteOffset) {
        return nullptr;
    }
    return bytes.data() + view.byteOffset + byteOffset;
}

// A sparse accessor with no buffer view starts from zeros that the file does not hold; this
// many bytes of them at most (a count of billions would otherwise be allocated as asked).
constexpr size_t kMaxZeroBaseBytes = 256u << 20;

bool CheckDenseAccessor(const tinygltf::Model& model, int accessorIndex, CheckedAccessor& out, std::string& why);
int64_t ReadIndex(const CheckedAccessor& accessor, size_t i);

// Copies the base elements (or zeros) tightly packed, then writes the sparse values over them.
bool GatherSparse(const tinygltf::Model& model, int accessorIndex, size_t elementSize, CheckedAccessor& out,
                  std::string& why)
{
    const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
    const std::string name = "sparse accessor " + std::to_string(accessorIndex);
    const auto& sparse = accessor.sparse;
    std::vector<unsigned char> elements;
    if (accessor.bufferView >= 0) {
        CheckedAccessor base;
        if (!CheckDenseAccessor(model, accessorIndex, base, why)) {
            return false;
        }
        elements.resize(base.count * elementSize);
        for (size_t i = 0; i < base.count; ++i) {
            std::memcpy(elements.data() + i * elementSize, base.Element(i), elementSize);
        }
    } else {
        if (accessor.count > kMaxZeroBaseBytes / elementSize) {
            why = name + " has too many elements";
            return false;
        }
        elements.assign(accessor.count * elementSize, 0);
    }

    const size_t indexSize = ComponentSize(sparse.indices.componentType);
    const bool indexType = sparse.indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                           sparse.indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                           sparse.indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    if (sparse.count <= 0 || static_cast<size_t>(sparse.count) > accessor.count || !indexType ||
        sparse.indices.byteOffset < 0 || sparse.values.byteOffset < 0) {
        why = name + " has a bad count or index type";
        return false;
    }
    const size_t changed = static_cast<size_t>(sparse.count);
    const unsigned char* indices = ViewBytes(model, sparse.indices.bufferView,
                                             static_cast<size_t>(sparse.indices.byteOffset), changed * indexSize);
    const unsigned char* values = ViewBytes(model, sparse.values.bufferView,
                                            static_cast<size_t>(sparse.values.byteOffset), changed * elementSize);
    if (indices == nullptr || values == nullptr) {
        why = name + " reads its indices or values past their buffer view";
        return false;
    }
    CheckedAccessor indexReader;
    indexReader.data = indices;
    indexReader.stride = indexSize;
    indexReader.componentType = sparse.indices.componentType;
    for (size_t k = 0; k < changed; ++k) {
        const int64_t index = ReadIndex(indexReader, k);
        if (index < 0 || static_cast<uint64_t>(index) >= accessor.count) {
            why = name + " changes element " + std::to_string(index) + " of its " + std::to_string(accessor.count);
            return false;
        }
        std::memcpy(elements.data() + static_cast<size_t>(index) * elementSize, values + k * elementSize, elementSize);
    }
    auto storage = std::make_shared<const std::vector<unsigned char>>(std::move(elements));
    out.data = storage->data();
    out.stride = elementSize;
    out.count = accessor.count;
    out.componentType = accessor.componentType;
    out.type = accessor.type;
    out.gathered = std::move(storage);
    return true;
}

// The dense part of an accessor (its buffer view); a sparse one's changes are applied by
// CheckAccessor.
bool CheckDenseAccessor(const tinygltf::Model& model, int accessorIndex, CheckedAccessor& out, std::string& why)
{
    const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
    if (!InRange(accessor.bufferView, model.bufferViews.size())) {
        why = "accessor " + std::to_string(accessorIndex) + " has no usable buffer view";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    if (!InRange(view.buffer, model.buffers.size())) {
        why = "buffer view " + std::to_string(accessor.bufferView) + " names no buffer";
        return false;
    }
    const std::vector<unsigned char>& bytes = model.buffers[view.buffer].data;
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset) {
        why = "buffer view " + std::to_string(accessor.bufferView) + " runs past its buffer";
        return false;
    }
    const size_t elementSize = ComponentSize(accessor.componentType) * ComponentCount(accessor.type);
    const size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    if (stride < elementSize) {
        why = "accessor " + std::to_string(accessorIndex) + " has a stride shorter than its element";
        return false;
    }
    if (accessor.count > 0) {
        // byteOffset + stride * (count - 1) + elementSize <= byteLength, without overflow.
        if (accessor.byteOffset > view.byteLength || elementSize > view.byteLength - accessor.byteOffset ||
            accessor.count - 1 > (view.byteLength - accessor.byteOffset - elementSize) / stride) {
            why = "accessor " + std::to_string(accessorIndex) + " reads past its buffer view";
            return false;
        }
    }
    out.data = bytes.data() + view.byteOffset + accessor.byteOffset;
    out.stride = stride;
    out.count = accessor.count;
    out.componentType = accessor.componentType;
    out.type = accessor.type;
    return true;
}

bool CheckAccessor(const tinygltf::Model& model, int accessorIndex, CheckedAccessor& out, std::string& why)
{
    if (!InRange(accessorIndex, model.accessors.size())) {
        why = "accessor " + std::to_string(accessorIndex) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
    const size_t elementSize = ComponentSize(accessor.componentType) * ComponentCount(accessor.type);
    if (elementSize == 0) {
        why = "accessor " + std::to_string(accessorIndex) + " has an unknown element type";
        return false;
    }
    if (!accessor.sparse.isSparse) {
        return CheckDenseAccessor(model, accessorIndex, out, why);
    }
    return GatherSparse(model, accessorIndex, elementSize, out, why);
}

bool IsFloatAccessor(const CheckedAccessor& accessor, int type)
{
    return accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT && accessor.type == type;
}

// One component of a TEXCOORD_0 or COLOR_0 element, normalised by its component type.
float ReadNormalized(const CheckedAccessor& accessor, size_t i, size_t component)
{
    const unsigned char* p = accessor.Element(i) + component * ComponentSize(accessor.componentType);
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v / 65535.0f;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        int8_t v;
        std::memcpy(&v, p, sizeof v);
        return std::max(v / 127.0f, -1.0f);
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, sizeof v);
        return std::max(v / 32767.0f, -1.0f);
    }
    default: return 0.0f;
    }
}

// Index values widened to 64 bits so that negative signed values stay negative.
int64_t ReadIndex(const CheckedAccessor& accessor, size_t i)
{
    const unsigned char* p = accessor.Element(i);
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        int8_t v;
        std::memcpy(&v, p, 1);
        return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case TINYGLTF_COMPONENT_TYPE_INT: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default: return -1;
    }
}

bool IsIndexType(int componentType)
{
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return true;
    default: return false;
    }
}

uint8_t ColorByte(float value)
{
    // NaN lands on 0 through the comparisons below.
    const float clamped = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<uint8_t>(clamped * 255.0f);
}

uint32_t PackColor(const float rgba[4])
{
    return uint32_t(ColorByte(rgba[0])) | uint32_t(ColorByte(rgba[1])) << 8 | uint32_t(ColorByte(rgba[2])) << 16 |
           uint32_t(ColorByte(rgba[3])) << 24;
}

// [SECTION] Materials and their pictures
// The image a texture shows, or -1.
int ImageIndex(const tinygltf::Model& model, int textureIndex)
{
    if (!InRange(textureIndex, model.textures.size())) {
        return -1;
    }
    const int source = model.textures[textureIndex].source;
    return InRange(source, model.images.size()) ? source : -1;
}

std::string ImageUri(const tinygltf::Model& model, int textureIndex)
{
    const int image = ImageIndex(model, textureIndex);
    return image < 0 ? std::string() : model.images[image].uri;
}

// The encoded bytes of every picture embedded in the file, by image index (null for a
// picture in a file of its own, or one whose buffer view is out of range).
std::vector<std::shared_ptr<const std::vector<uint8_t>>> EmbeddedPictures(const tinygltf::Model& model)
{
    std::vector<std::shared_ptr<const std::vector<uint8_t>>> pictures(model.images.size());
    for (size_t i = 0; i < model.images.size(); ++i) {
        const tinygltf::Image& image = model.images[i];
        if (image.bufferView >= 0) {
            const size_t length = InRange(image.bufferView, model.bufferViews.size())
                                      ? model.bufferViews[image.bufferView].byteLength
                                      : 0;
            const unsigned char* bytes = ViewBytes(model, image.bufferView, 0, length);
            if (bytes == nullptr || length == 0) {
                PrintWarning("image " + std::to_string(i) +
                             " names a buffer view that is missing or runs past its buffer");
                continue;
            }
            pictures[i] = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + length);
        } else if (image.uri.empty() && !image.image.empty()) {
            pictures[i] = std::make_shared<const std::vector<uint8_t>>(image.image.begin(), image.image.end());
        }
    }
    return pictures;
}

void ConvertMaterials(const tinygltf::Model& model, RyGLTFModel& out)
{
    const std::vector<std::shared_ptr<const std::vector<uint8_t>>> pictures = EmbeddedPictures(model);
    for (const tinygltf::Material& m : model.materials) {
        RyGLTFMaterial material;
        material.Name = m.name;
        material.AlphaMode = m.alphaMode;
        material.AlphaCutoff = static_cast<float>(m.alphaCutoff);
        material.DoubleSided = m.doubleSided;
        const tinygltf::PbrMetallicRoughness& pbr = m.pbrMetallicRoughness;
        material.BaseColorTexture = ImageUri(model, pbr.baseColorTexture.index);
        const int baseColorImage = ImageIndex(model, pbr.baseColorTexture.index);
        if (baseColorImage >= 0) {
            material.BaseColorImage = pictures[baseColorImage];
        }
        if (pbr.baseColorFactor.size() == 4) {
            for (int i = 0; i < 4; ++i) {
                material.BaseColor[i] = static_cast<float>(pbr.baseColorFactor[i]);
            }
        }
        material.MetallicRoughnessTexture = ImageUri(model, pbr.metallicRoughnessTexture.index);
        material.Metallic = static_cast<float>(pbr.metallicFactor);
        material.Roughness = static_cast<float>(pbr.roughnessFactor);
        material.EmissiveTexture = ImageUri(model, m.emissiveTexture.index);
        if (m.emissiveFactor.size() == 3) {
            for (int i = 0; i < 3; ++i) {
                material.Emissive[i] = static_cast<float>(m.emissiveFactor[i]);
            }
        }
        material.NormalTexture = ImageUri(model, m.normalTexture.index);
        material.OcclusionTexture = ImageUri(model, m.occlusionTexture.index);
        out.Materials.push_back(material);
    }
    if (out.Materials.empty()) {
        out.Materials.push_back(RyGLTFMaterial());
    }
}

// [SECTION] Nodes
Matrix LocalTransformOf(const tinygltf::Node& node)
{
    // Arrays of any other length are malformed and ignored rather than read past their end.
    Matrix s, r, t;
    if (node.scale.size() == 3) {
        s = Matrix::Scale(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                          static_cast<float>(node.scale[2]));
    }
    if (node.rotation.size() == 4) {
        Quaternion q;
        q.x = static_cast<float>(node.rotation[0]);
        q.y = static_cast<float>(node.rotation[1]);
        q.z = static_cast<float>(node.rotation[2]);
        q.w = static_cast<float>(node.rotation[3]);
        r = Matrix::RotationQuaternion(q);
    }
    if (node.translation.size() == 3) {
        t = Matrix::Translation(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                                static_cast<float>(node.translation[2]));
    }
    if (node.matrix.size() == 16) {
        // The file stores columns; read in order they become our rows (row vectors).
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                s.m[row][col] = static_cast<float>(node.matrix[row * 4 + col]);
            }
        }
    }
    Matrix local = s * r * t;
    // Mirror Z: _13, _23, _31, _32, _43.
    local.m[0][2] = -local.m[0][2];
    local.m[1][2] = -local.m[1][2];
    local.m[2][0] = -local.m[2][0];
    local.m[2][1] = -local.m[2][1];
    local.m[3][2] = -local.m[3][2];
    return local;
}

void ConvertNodes(const tinygltf::Model& model, RyGLTFModel& out)
{
    const size_t nodeCount = model.nodes.size();
    out.Nodes.resize(nodeCount);
    for (size_t i = 0; i < nodeCount; ++i) {
        const tinygltf::Node& source = model.nodes[i];
        RyGLTFNode& node = out.Nodes[i];
        node.Name = source.name;
        for (int child : source.children) {
            if (!InRange(child, nodeCount) || static_cast<size_t>(child) == i) {
                PrintWarning("node " + std::to_string(i) + " lists a bad child " + std::to_string(child));
                continue;
            }
            node.Children.push_back(child);
            out.Nodes[child].Parent = static_cast<int>(i);
        }
        node.LocalTransform = LocalTransformOf(source);
        node.WorldTransform = node.LocalTransform;
        node.IsMesh = InRange(source.mesh, model.meshes.size());
        if (source.mesh >= 0 && !node.IsMesh) {
            PrintWarning("node " + std::to_string(i) + " names a missing mesh " + std::to_string(source.mesh));
        }
    }

    if (!model.scenes.empty()) {
        for (int root : model.scenes[0].nodes) {
            if (InRange(root, nodeCount)) {
                out.RootNodes.push_back(&out.Nodes[root]);
                // A node the scene lists stands at the top, whatever lists it as a child.
                out.Nodes[root].Parent = -1;
            } else {
                PrintWarning("scene 0 lists a missing node " + std::to_string(root));
            }
        }
    }

    // Every node's world transform is its local one times its parent's world, up the parent
    // links (also for nodes that no scene lists). Each node is placed once, after the nodes
    // above it, without recursion: a deep chain must not overflow the stack, and a chain that
    // comes back to itself has the link that closes the cycle cut.
    enum : uint8_t { kWaiting, kOnPath, kPlaced };
    std::vector<uint8_t> state(nodeCount, kWaiting);
    std::vector<int> path;
    for (size_t i = 0; i < nodeCount; ++i) {
        path.clear();
        int at = static_cast<int>(i);
        while (at >= 0 && state[at] == kWaiting) {
            state[at] = kOnPath;
            path.push_back(at);
            at = out.Nodes[at].Parent;
        }
        if (at >= 0 && state[at] == kOnPath) {
            PrintWarning("node " + std::to_string(path.back()) + " is its own ancestor: its parent link is cut");
            out.Nodes[path.back()].Parent = -1;
        }
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            RyGLTFNode& node = out.Nodes[*it];
            node.WorldTransform =
                node.Parent < 0 ? node.LocalTransform : node.LocalTransform * out.Nodes[node.Parent].WorldTransform;
            state[*it] = kPlaced;
        }
    }
}

// [SECTION] Meshes
struct GLTFPrimitive {
    std::vector<RyMeshVertex> Vertices;
    std::vector<RyMeshFace> Faces;
    uint32_t MaterialNo = 0;
};

bool ConvertPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, size_t materialCount,
                      GLTFPrimitive& out, std::string& why)
{
    out.MaterialNo = InRange(primitive.material, materialCount) ? static_cast<uint32_t>(primitive.material) : 0;

    auto attribute = [&](const char* name) {
        auto it = primitive.attributes.find(name);
        return it == primitive.attributes.end() ? -1 : it->second;
    };

    CheckedAccessor position;
    const int positionIndex = attribute("POSITION");
    if (positionIndex < 0) {
        why = "has no POSITION";
        return false;
    }
    if (!CheckAccessor(model, positionIndex, position, why)) {
        return false;
    }
    if (!IsFloatAccessor(position, TINYGLTF_TYPE_VEC3)) {
        why = "has a POSITION that is not float VEC3";
        return false;
    }
    const size_t vertexCount = position.count;
    if (vertexCount > UINT32_MAX) {
        why = "has too many vertices";
        return false;
    }
    out.Vertices.assign(vertexCount, RyMeshVertex());
    for (size_t v = 0; v < vertexCount; ++v) {
        out.Vertices[v].Pos = Vector3(position.Float(v, 0), position.Float(v, 1), -position.Float(v, 2));
    }

    // Optional attributes are used only when they are well formed and cover every vertex.
    std::string ignored;
    CheckedAccessor normal;
    const int normalIndex = attribute("NORMAL");
    if (normalIndex >= 0) {
        if (CheckAccessor(model, normalIndex, normal, ignored) && IsFloatAccessor(normal, TINYGLTF_TYPE_VEC3) &&
            normal.count >= vertexCount) {
            for (size_t v = 0; v < vertexCount; ++v) {
                out.Vertices[v].Normal = Vector3(normal.Float(v, 0), normal.Float(v, 1), -normal.Float(v, 2));
            }
        } else {
            PrintWarning("NORMAL ignored: not a float VEC3 covering every vertex");
        }
    }

    CheckedAccessor uv;
    const int uvIndex = attribute("TEXCOORD_0");
    if (uvIndex >= 0) {
        if (CheckAccessor(model, uvIndex, uv, ignored) && uv.type == TINYGLTF_TYPE_VEC2 && uv.count >= vertexCount) {
            for (size_t v = 0; v < vertexCount; ++v) {
                out.Vertices[v].UV = Vector2(ReadNormalized(uv, v, 0), ReadNormalized(uv, v, 1));
            }
        } else {
            PrintWarning("TEXCOORD_0 ignored: not a VEC2 covering every vertex");
        }
    }

    CheckedAccessor color;
    const int colorIndex = attribute("COLOR_0");
    if (colorIndex >= 0) {
        const bool usable = CheckAccessor(model, colorIndex, color, ignored) &&
                            (color.type == TINYGLTF_TYPE_VEC3 || color.type == TINYGLTF_TYPE_VEC4) &&
                            (color.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                             color.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                             color.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) &&
                            color.count >= vertexCount;
        if (usable) {
            const size_t components = color.type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
            for (size_t v = 0; v < vertexCount; ++v) {
                if (color.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    // Bytes go through unchanged; a round trip through float could lose one.
                    const unsigned char* p = color.Element(v);
                    const uint32_t alpha = components == 4 ? p[3] : 255u;
                    out.Vertices[v].Color = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | alpha << 24;
                    continue;
                }
                float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
                for (size_t c = 0; c < components; ++c) {
                    rgba[c] = ReadNormalized(color, v, c);
                }
                out.Vertices[v].Color = PackColor(rgba);
            }
        } else {
            PrintWarning(
                "COLOR_0 ignored: not a float, unsigned byte or unsigned short VEC3/VEC4 covering every vertex");
        }
    }

    if (primitive.indices < 0) {
        // A valid non-indexed primitive: consecutive vertices make the triangles.
        const size_t faceCount = vertexCount / 3;
        out.Faces.resize(faceCount);
        for (size_t k = 0; k < faceCount; ++k) {
            const uint32_t base = static_cast<uint32_t>(3 * k);
            out.Faces[k].Index[0] = base;
            out.Faces[k].Index[1] = base + 2;
            out.Faces[k].Index[2] = base + 1;
        }
        return true;
    }

    CheckedAccessor indices;
    if (!CheckAccessor(model, primitive.indices, indices, why)) {
        return false;
    }
    if (indices.type != TINYGLTF_TYPE_SCALAR || !IsIndexType(indices.componentType)) {
        why = "has indices that are not integer scalars";
        return false;
    }
    const size_t faceCount = indices.count / 3;
    out.Faces.resize(faceCount);
    for (size_t k = 0; k < faceCount; ++k) {
        int64_t corner[3];
        for (int c = 0; c < 3; ++c) {
            corner[c] = ReadIndex(indices, 3 * k + c);
            if (corner[c] < 0 || static_cast<uint64_t>(corner[c]) >= vertexCount) {
                why = "has index " + std::to_string(corner[c]) + " outside its " + std::to_string(vertexCount) +
                      " vertices";
                return false;
            }
        }
        // The Z mirror turns the winding around.
        out.Faces[k].Index[0] = static_cast<uint32_t>(corner[0]);
        out.Faces[k].Index[1] = static_cast<uint32_t>(corner[2]);
        out.Faces[k].Index[2] = static_cast<uint32_t>(corner[1]);
    }
    return true;
}

void ConvertMesh(const tinygltf::Model& model, int meshIndex, size_t materialCount, RyGLTFMesh& out)
{
    const tinygltf::Mesh& mesh = model.meshes[meshIndex];
    std::vector<GLTFPrimitive> primitives;
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = mesh.primitives[p];
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            continue;
        }
        GLTFPrimitive converted;
        std::string why;
        if (ConvertPrimitive(model, primitive, materialCount, converted, why)) {
            primitives.push_back(std::move(converted));
        } else {
            PrintWarning("mesh " + std::to_string(meshIndex) + " primitive " + std::to_string(p) + " skipped: it " +
                         why);
        }
    }

    // Stable, so primitives sharing a material keep their file order.
    std::stable_sort(primitives.begin(), primitives.end(),
                     [](const GLTFPrimitive& a, const GLTFPrimitive& b) { return a.MaterialNo < b.MaterialNo; });

    uint32_t faceStart = 0;
    for (const GLTFPrimitive& primitive : primitives) {
        const uint32_t base = static_cast<uint32_t>(out.Vertices.size());
        out.Vertices.insert(out.Vertices.end(), primitive.Vertices.begin(), primitive.Vertices.end());
        for (RyMeshFace face : primitive.Faces) {
            for (uint32_t& index : face.Index) {
                index += base;
            }
            out.Faces.push_back(face);
        }
        RyMeshSubset subset;
        subset.MaterialNo = primitive.MaterialNo;
        subset.FaceStart = faceStart;
        subset.FaceCount = static_cast<uint32_t>(primitive.Faces.size());
        out.Subsets.push_back(subset);
        faceStart += subset.FaceCount;
    }
}

// [SECTION] Animations
// The key times of a channel: a float scalar accessor with at least one key.
bool CheckKeyTimes(const tinygltf::Model& model, const tinygltf::Animation& animation,
                   const tinygltf::AnimationChannel& channel, CheckedAccessor& input, std::string& why)
{
    if (!InRange(channel.sampler, animation.samplers.size())) {
        why = "names a missing sampler " + std::to_string(channel.sampler);
        return false;
    }
    if (!CheckAccessor(model, animation.samplers[channel.sampler].input, input, why)) {
        return false;
    }
    if (!IsFloatAccessor(input, TINYGLTF_TYPE_SCALAR) || input.count == 0) {
        why = "has no key times, or key times that are not float scalars";
        return false;
    }
    return true;
}

// Validates one channel whose key times passed CheckKeyTimes; on success fills the values.
bool CheckChannel(const tinygltf::Model& model, const tinygltf::Animation& animation,
                  const tinygltf::AnimationChannel& channel, const CheckedAccessor& input, CheckedAccessor& output,
                  std::string& why)
{
    if (!InRange(channel.target_node, model.nodes.size())) {
        why = "targets a missing node " + std::to_string(channel.target_node);
        return false;
    }
    const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
    size_t valuesPerKey = 0;
    if (sampler.interpolation == "STEP" || sampler.interpolation == "LINEAR") {
        valuesPerKey = 1;
    } else if (sampler.interpolation == "CUBICSPLINE") {
        valuesPerKey = 3;
    } else {
        why = "uses the unknown interpolation \"" + sampler.interpolation + "\"";
        return false;
    }
    if (!CheckAccessor(model, sampler.output, output, why)) {
        return false;
    }
    const int valueType = channel.target_path == "rotation" ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3;
    if (!IsFloatAccessor(output, valueType)) {
        why = "has key values of the wrong type";
        return false;
    }
    if (output.count / valuesPerKey < input.count) {
        why = "has fewer key values than key times";
        return false;
    }
    return true;
}

// Key time in frames; false for a time with no place in the time line (sorting could not
// order it).
bool KeyTime(const CheckedAccessor& input, size_t k, float& time)
{
    time = input.Float(k, 0) * 60.0f;
    return std::isfinite(time);
}

void ConvertAnimations(const tinygltf::Model& model, RyGLTFModel& out)
{
    for (const tinygltf::Animation& animation : model.animations) {
        auto data = std::make_shared<GLTFAnimationData>();
        data->Name = animation.name;
        std::map<int, std::shared_ptr<GLTFAnimationData::Node>> nodes;  // ascending target
        for (size_t c = 0; c < animation.channels.size(); ++c) {
            const tinygltf::AnimationChannel& channel = animation.channels[c];
            const std::string& path = channel.target_path;
            CheckedAccessor input, output;
            std::string why;
            const bool timesUsable = CheckKeyTimes(model, animation, channel, input, why);
            // Every key raises the length, also the keys of channels left out below (morph
            // weights, unknown interpolations): the animation lasts as long as its file says.
            float time = 0.0f;
            for (size_t k = 0; timesUsable && k < input.count; ++k) {
                if (KeyTime(input, k, time)) {
                    data->MaxLength = std::max(data->MaxLength, time);
                }
            }
            if (path != "translation" && path != "rotation" && path != "scale") {
                continue;  // morph weights are not animated here
            }
            if (!timesUsable || !CheckChannel(model, animation, channel, input, output, why)) {
                PrintWarning("animation \"" + animation.name + "\" channel " + std::to_string(c) + " skipped: it " +
                             why);
                continue;
            }
            const bool cubic = animation.samplers[channel.sampler].interpolation == "CUBICSPLINE";
            for (size_t k = 0; k < input.count; ++k) {
                if (!KeyTime(input, k, time)) {
                    continue;
                }
                // Made with the first key it holds: a node without keys would reset the pose.
                std::shared_ptr<GLTFAnimationData::Node>& node = nodes[channel.target_node];
                if (!node) {
                    node = std::make_shared<GLTFAnimationData::Node>();
                    node->NodeOffset = channel.target_node;
                }
                // A cubic spline stores (in-tangent, value, out-tangent) per key.
                const size_t element = cubic ? 3 * k + 1 : k;
                if (path == "rotation") {
                    RyQuaternionKey key;
                    key.time = time;
                    key.value.x = -output.Float(element, 0);
                    key.value.y = -output.Float(element, 1);
                    key.value.z = output.Float(element, 2);
                    key.value.w = output.Float(element, 3);
                    node->Rotations.push_back(key);
                } else {
                    RyVector3Key key;
                    key.time = time;
                    key.value = Vector3(output.Float(element, 0), output.Float(element, 1), output.Float(element, 2));
                    if (path == "translation") {
                        key.value.z = -key.value.z;
                        node->Translations.push_back(key);
                    } else {
                        node->Scales.push_back(key);
                    }
                }
            }
        }
        // Playback finds neighbouring keys by binary search and divides by their time
        // difference: files with unsorted times must not give it a zero or negative span.
        auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
        for (auto& entry : nodes) {
            GLTFAnimationData::Node& node = *entry.second;
            std::stable_sort(node.Rotations.begin(), node.Rotations.end(), byTime);
            std::stable_sort(node.Scales.begin(), node.Scales.end(), byTime);
            std::stable_sort(node.Translations.begin(), node.Translations.end(), byTime);
            data->Nodes.push_back(entry.second);
        }
        out.Animations.push_back(data);
    }
}

}  // namespace

// [SECTION] Loading a file
std::shared_ptr<RyGLTFModel> RyLoadGLTFModel(const std::string& path)
{
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepEmbeddedPicture, nullptr);
    tinygltf::FsCallbacks files = {RegularFileExists, tinygltf::ExpandFilePath, ReadFileExceptPictures,
                                   tinygltf::WriteWholeFile, nullptr};
    loader.SetFsCallbacks(files);
    std::string err;
    std::string warn;

    const size_t dot = path.find_last_of('.');
    const bool binary = dot != std::string::npos && path.compare(dot + 1, std::string::npos, "glb") == 0;
    bool parsed = false;
    std::printf("%s", binary ? "Reading binary glTF\n" : "Reading ASCII glTF\n");
    // Sizes inside a hostile file can make the parser's own allocations fail; that is a
    // file that cannot be parsed, not a reason to end the program.
    try {
        parsed = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                        : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    } catch (const std::exception& error) {
        err += std::string("glTF parser gave up: ") + error.what();
        parsed = false;
    }
    if (!warn.empty()) {
        std::printf("Warn: %s\n", warn.c_str());
    }
    if (!err.empty()) {
        std::printf("Err: %s\n", err.c_str());
    }
    if (!parsed) {
        std::printf("Failed to parse glTF\n");
        std::fflush(stdout);
        return nullptr;
    }

    auto result = std::make_shared<RyGLTFModel>();
    ConvertMaterials(model, *result);
    ConvertNodes(model, *result);
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        if (result->Nodes[i].IsMesh) {
            ConvertMesh(model, model.nodes[i].mesh, result->Materials.size(), result->Nodes[i].Mesh);
        }
    }
    ConvertAnimations(model, *result);
    std::fflush(stdout);
    return result;
}
