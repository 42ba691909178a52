#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A temporary folder, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    void WriteText(const std::string& name, const std::string& text) const;
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    std::string path;
};

// Builds small glTF files for tests: a JSON document plus one binary buffer. The document
// starts with an asset, one scene and empty arrays; helpers append views, accessors, meshes,
// nodes and animations and return their indices. Tests may edit `doc` directly to break it.
class GltfFixture {
public:
    GltfFixture();

    nlohmann::json doc;
    std::vector<uint8_t> bin;

    // Appends raw bytes at a 4-byte aligned offset; returns that offset.
    size_t AppendBytes(const void* data, size_t size);
    template <class T>
    size_t Append(const std::vector<T>& values)
    {
        return AppendBytes(values.data(), values.size() * sizeof(T));
    }

    int AddView(size_t byteOffset, size_t byteLength, size_t byteStride = 0);
    int AddAccessor(int view, size_t byteOffset, int componentType, size_t count, const std::string& type);
    // A view over the given values plus a tightly packed accessor.
    int AddFloats(const std::vector<float>& values, const std::string& type);
    int AddIndices(const std::vector<uint16_t>& indices);

    // A triangle-list primitive; returns the mesh index.
    int AddMesh(const std::vector<nlohmann::json>& primitives);
    static nlohmann::json Primitive(int position, int indices, int material = -1);
    // A node, listed by scene 0 when asRoot; returns its index.
    int AddNode(const nlohmann::json& node, bool asRoot = true);
    int AddMaterial(const nlohmann::json& material);

    // Writes name.gltf with buffer name.bin beside it; returns the .gltf path.
    std::string WriteGltf(const TempFolder& folder, const std::string& name) const;
    // Writes a binary glTF with the buffer inside under the given file name.
    std::string WriteGlb(const TempFolder& folder, const std::string& fileName) const;
    std::vector<uint8_t> GlbBytes() const;
};

// Common component types of glTF.
namespace Gl {
constexpr int Byte = 5120;
constexpr int UnsignedByte = 5121;
constexpr int Short = 5122;
constexpr int UnsignedShort = 5123;
constexpr int UnsignedInt = 5125;
constexpr int Float = 5126;
}  // namespace Gl

// One triangle in the z = 0 plane (in file coordinates) with indices 0, 1, 2: returns the
// mesh index of a fixture mesh with one primitive.
int AddTriangleMesh(GltfFixture& fixture, int material = -1);
