/*
 * Writes test asset files into a scratch folder: a minimal glTF square model with its binary
 * buffer, and a 2x2 RGBA PNG. The .bin is written first and the .gltf refers to it by a relative
 * URI, so both must stay in the same folder. A texture file named for the model is likewise
 * resolved relative to the model.
 */
#include "SceneTestSupport.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

namespace {

void WriteBytes(const std::string& path, const void* data, size_t size)
{
    // Binary mode stops newline translation from altering the buffer's bytes.
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

std::string WriteSquareModel(const ScratchFolder& folder, const std::string& name, float nodeX,
                             const std::string& textureFile)
{
    // Four corners of the square, counter-clockwise from (-1, -1); the indices split it into
    // triangles 0-1-2 and 0-2-3.
    const float positions[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    // Positions come first (48 bytes), then indices (12 bytes), making a 60-byte buffer; the two
    // bufferViews below slice it at offsets 0 and 48.
    std::vector<uint8_t> bin(sizeof(positions) + sizeof(indices));
    std::memcpy(bin.data(), positions, sizeof(positions));
    std::memcpy(bin.data() + sizeof(positions), indices, sizeof(indices));
    WriteBytes(folder.File(name + ".bin"), bin.data(), bin.size());

    using nlohmann::json;
    // In glTF, mode 4 draws triangles; the accessors' component types are glTF's codes for float
    // and unsigned 16-bit, which match the two arrays.
    json primitive = {{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"mode", 4}};
    json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", {0}}}})},
        {"nodes", json::array({{{"name", "Square"}, {"mesh", 0}, {"translation", {nodeX, 0.0f, 0.0f}}}})},
        {"buffers", json::array({{{"uri", name + ".bin"}, {"byteLength", bin.size()}}})},
        {"bufferViews",
         json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", sizeof(positions)}},
                      {{"buffer", 0}, {"byteOffset", sizeof(positions)}, {"byteLength", sizeof(indices)}}})},
        {"accessors", json::array({{{"bufferView", 0},
                                    {"componentType", 5126},
                                    {"count", 4},
                                    {"type", "VEC3"},
                                    {"min", {-1, -1, 0}},
                                    {"max", {1, 1, 0}}},
                                   {{"bufferView", 1}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}})},
    };
    // Material, image and texture entries are added only when a texture is named; without one the
    // primitive has no material.
    if (!textureFile.empty()) {
        primitive["material"] = 0;
        doc["images"] = json::array({{{"uri", textureFile}}});
        doc["textures"] = json::array({{{"source", 0}}});
        doc["materials"] = json::array({{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}});
    }
    // The meshes entry is set last so that the primitive copied into it already carries its
    // material index.
    doc["meshes"] = json::array({{{"primitives", json::array({primitive})}}});
    return folder.Write(name + ".gltf", doc.dump());
}

std::string WritePng(const ScratchFolder& folder, const std::string& name)
{
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::string file = folder.File(name);
    // The row stride is 2 pixels × 4 bytes. stbi_write_png returns 0 on failure, and this turns
    // that into an exception so a test cannot go on without the file.
    if (stbi_write_png(file.c_str(), 2, 2, 4, pixels, 2 * 4) == 0) {
        throw std::runtime_error("cannot write " + file);
    }
    return file;
}
