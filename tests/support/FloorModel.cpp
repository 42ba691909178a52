/*
 * Builds a small glTF floor on disk from raw bytes and a JSON description. Vertex positions and
 * 16-bit indices are packed into one .bin file. The .gltf document then points at that file by
 * name through one buffer, two buffer views and two accessors. The .bin is written first, so the
 * returned .gltf path is complete once both writes finish.
 */
#include "tests/support/FloorModel.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

namespace support {

std::string WriteFloorModel(const ScratchFolder& folder, const std::string& name, float size, bool bothSides)
{
    const float s = size;
    // Four corners at y = 0, going round in x,z as (-s,-s), (s,-s), (s,s), (-s,s): 12 floats, 48
    // bytes.
    const float positions[] = {-s, 0, -s, s, 0, -s, s, 0, s, -s, 0, s};
    // One side gives two triangles, 0,2,1 and 0,3,2. Both sides lists each triangle in both
    // windings, 12 indices in all.
    const std::vector<uint16_t> indices =
        bothSides ? std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0} : std::vector<uint16_t>{0, 2, 1, 0, 3, 2};
    const size_t indexBytes = indices.size() * sizeof(uint16_t);
    // Positions come first and indices follow. Two-sided, that is 48 + 12 * 2 = 72 bytes, and the
    // index view starts at byte 48.
    std::string bin(sizeof(positions) + indexBytes, '\0');
    std::memcpy(bin.data(), positions, sizeof(positions));
    std::memcpy(bin.data() + sizeof(positions), indices.data(), indexBytes);
    folder.Write(name + ".bin", bin);

    using nlohmann::json;
    // Accessor 0 reads 4 VEC3 positions from view 0, with the min/max bounds of the square.
    // Accessor 1 reads indices.size() scalars from view 1.
    json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", {0}}}})},
        {"nodes", json::array({{{"name", "Floor"}, {"mesh", 0}}})},
        {"meshes", json::array({{{"primitives",
                                  json::array({{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"mode", 4}}})}}})},
        {"buffers", json::array({{{"uri", name + ".bin"}, {"byteLength", bin.size()}}})},
        {"bufferViews", json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", sizeof(positions)}},
                                     {{"buffer", 0}, {"byteOffset", sizeof(positions)}, {"byteLength", indexBytes}}})},
        {"accessors",
         json::array({{{"bufferView", 0},
                       {"componentType", 5126},
                       {"count", 4},
                       {"type", "VEC3"},
                       {"min", {-s, 0, -s}},
                       {"max", {s, 0, s}}},
                      {{"bufferView", 1}, {"componentType", 5123}, {"count", indices.size()}, {"type", "SCALAR"}}})},
    };
    return folder.Write(name + ".gltf", doc.dump());
}

}  // namespace support
