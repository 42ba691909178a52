/*
 * Builds glTF test files on disk from a JSON document and one growing binary buffer, and gives
 * each test a scratch folder that is deleted afterwards. The add helpers append bytes to bin, then
 * reference them through a buffer view and an accessor, and return array indices that later
 * helpers take. Meshes use those accessor indices, and nodes can be listed in scene 0. WriteGltf
 * and WriteGlb copy doc, attach buffer 0 only at write time, and serialize it either as a .gltf
 * with a separate .bin or as a single GLB container.
 */
#include "GltfFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/corvane-models-XXXXXX";
    // mkdtemp fills in the XXXXXX of pattern in place and returns a pointer into that local array,
    // so its text is copied into path before pattern goes out of scope.
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path = made;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps remove_all from throwing inside a destructor; a failed cleanup
    // is silently ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TempFolder::WriteText(const std::string& name, const std::string& text) const
{
    std::ofstream out(File(name), std::ios::binary);
    out << text;
}

void TempFolder::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    std::ofstream out(File(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

GltfFixture::GltfFixture()
{
    doc = nlohmann::json::object();
    doc["asset"] = {{"version", "2.0"}};
    doc["scene"] = 0;
    doc["scenes"] = nlohmann::json::array({nlohmann::json{{"nodes", nlohmann::json::array()}}});
    doc["nodes"] = nlohmann::json::array();
    doc["meshes"] = nlohmann::json::array();
    doc["accessors"] = nlohmann::json::array();
    doc["bufferViews"] = nlohmann::json::array();
}

size_t GltfFixture::AppendBytes(const void* data, size_t size)
{
    // Each block starts on a multiple of 4 so float and index data stay aligned. For example, with
    // 6 bytes already stored, two zero bytes are added and the new data starts at offset 8.
    while (bin.size() % 4 != 0) {
        bin.push_back(0);
    }
    const size_t offset = bin.size();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    bin.insert(bin.end(), bytes, bytes + size);
    return offset;
}

int GltfFixture::AddView(size_t byteOffset, size_t byteLength, size_t byteStride)
{
    nlohmann::json view = {{"buffer", 0}, {"byteOffset", byteOffset}, {"byteLength", byteLength}};
    // A stride of 0 means tightly packed, so the key is left out instead of being written as 0.
    if (byteStride != 0) {
        view["byteStride"] = byteStride;
    }
    doc["bufferViews"].push_back(view);
    return static_cast<int>(doc["bufferViews"].size() - 1);
}

int GltfFixture::AddAccessor(int view, size_t byteOffset, int componentType, size_t count, const std::string& type)
{
    nlohmann::json accessor = {{"bufferView", view},
                               {"byteOffset", byteOffset},
                               {"componentType", componentType},
                               {"count", count},
                               {"type", type}};
    doc["accessors"].push_back(accessor);
    return static_cast<int>(doc["accessors"].size() - 1);
}

int GltfFixture::AddFloats(const std::vector<float>& values, const std::string& type)
{
    // Any type string other than SCALAR, VEC2 or VEC3 counts as 4 components. Nine floats as VEC3
    // give a 36-byte view and a count of 3.
    const size_t components = type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : 4;
    const size_t offset = Append(values);
    const int view = AddView(offset, values.size() * sizeof(float));
    return AddAccessor(view, 0, Gl::Float, values.size() / components, type);
}

int GltfFixture::AddIndices(const std::vector<uint16_t>& indices)
{
    const size_t offset = Append(indices);
    const int view = AddView(offset, indices.size() * sizeof(uint16_t));
    return AddAccessor(view, 0, Gl::UnsignedShort, indices.size(), "SCALAR");
}

int GltfFixture::AddMesh(const std::vector<nlohmann::json>& primitives)
{
    doc["meshes"].push_back({{"primitives", primitives}});
    return static_cast<int>(doc["meshes"].size() - 1);
}

nlohmann::json GltfFixture::Primitive(int position, int indices, int material)
{
    // Only the POSITION attribute is written. A negative indices or material argument leaves that
    // key out of the primitive.
    nlohmann::json primitive = {{"attributes", {{"POSITION", position}}}};
    if (indices >= 0) {
        primitive["indices"] = indices;
    }
    if (material >= 0) {
        primitive["material"] = material;
    }
    return primitive;
}

int GltfFixture::AddNode(const nlohmann::json& node, bool asRoot)
{
    doc["nodes"].push_back(node);
    const int index = static_cast<int>(doc["nodes"].size() - 1);
    if (asRoot) {
        // Only root nodes go into scene 0; child nodes are expected to be referenced from their
        // parent's children.
        doc["scenes"][0]["nodes"].push_back(index);
    }
    return index;
}

int GltfFixture::AddMaterial(const nlohmann::json& material)
{
    // The materials array is created on first use, so documents without materials have no
    // materials key at all.
    if (!doc.contains("materials")) {
        doc["materials"] = nlohmann::json::array();
    }
    doc["materials"].push_back(material);
    return static_cast<int>(doc["materials"].size() - 1);
}

std::string GltfFixture::WriteGltf(const TempFolder& folder, const std::string& name) const
{
    // Buffer 0 is added to a copy, so doc stays free of buffers and can be written again under
    // another name. The uri is relative, so the .bin must sit beside the .gltf.
    nlohmann::json out = doc;
    if (!bin.empty()) {
        out["buffers"] = nlohmann::json::array({{{"uri", name + ".bin"}, {"byteLength", bin.size()}}});
        folder.WriteBytes(name + ".bin", bin);
    }
    folder.WriteText(name + ".gltf", out.dump(1));
    return folder.File(name + ".gltf");
}

namespace {

void PushU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        // Writes the value in little-endian order, low byte first; for example, 2 becomes 02 00 00
        // 00.
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::vector<uint8_t> GltfFixture::GlbBytes() const
{
    nlohmann::json out = doc;
    if (!bin.empty()) {
        // A GLB buffer has no uri because its bytes live in the BIN chunk.
        out["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
    }
    std::string json = out.dump();
    // Both chunks must have lengths that are multiples of 4; the JSON chunk is padded with spaces
    // so it stays valid JSON, and the binary chunk is padded with zeros.
    while (json.size() % 4 != 0) {
        json += ' ';
    }
    std::vector<uint8_t> body = bin;
    while (body.size() % 4 != 0) {
        body.push_back(0);
    }
    std::vector<uint8_t> glb;
    PushU32(glb, 0x46546C67u);  // "glTF"
    PushU32(glb, 2);
    // The total length is the 12-byte header plus an 8-byte header for each chunk plus both padded
    // chunk bodies.
    PushU32(glb, static_cast<uint32_t>(12 + 8 + json.size() + 8 + body.size()));
    PushU32(glb, static_cast<uint32_t>(json.size()));
    PushU32(glb, 0x4E4F534Au);  // "JSON"
    glb.insert(glb.end(), json.begin(), json.end());
    PushU32(glb, static_cast<uint32_t>(body.size()));
    PushU32(glb, 0x004E4942u);  // "BIN\0"
    glb.insert(glb.end(), body.begin(), body.end());
    return glb;
}

std::string GltfFixture::WriteGlb(const TempFolder& folder, const std::string& fileName) const
{
    folder.WriteBytes(fileName, GlbBytes());
    return folder.File(fileName);
}

int AddTriangleMesh(GltfFixture& fixture, int material)
{
    // Three vertices, (0,0,0), (1,0,0) and (0,1,0), take 36 bytes at offset 0, and the three
    // indices take 6 bytes at offset 36.
    const int position = fixture.AddFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    const int indices = fixture.AddIndices({0, 1, 2});
    return fixture.AddMesh({GltfFixture::Primitive(position, indices, material)});
}
