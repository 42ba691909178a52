// The glTF loader on hostile files. The first byte picks the case:
//   0: a text .gltf file (buffers may be data: URIs);
//   1: a binary .glb file;
//   2: a text .gltf file and, after the line "#BIN#", the bytes of "model.bin" beside it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/graphics/RyGLTFLoader.h"
#include "fuzz/FuzzTempDir.h"

namespace {

const char kBinSeparator[] = "\n#BIN#\n";

// The model must hold together: every root points at one of the model's own nodes, parent
// links never loop, every face names vertices of its mesh, and embedded pictures are whole.
void CheckModel(const RyGLTFModel& model)
{
    for (const RyGLTFMaterial& material : model.Materials) {
        if (material.BaseColorImage && !material.BaseColorImage->empty()) {
            static volatile unsigned sink;
            sink = material.BaseColorImage->front() + material.BaseColorImage->back();
        }
    }
    for (const RyGLTFNode* root : model.RootNodes) {
        if (root < model.Nodes.data() || root >= model.Nodes.data() + model.Nodes.size()) {
            __builtin_trap();
        }
    }
    if (model.Materials.empty()) {
        __builtin_trap();
    }
    for (const RyGLTFNode& node : model.Nodes) {
        // The chain of parents above every node ends: the link that would close a cycle is cut.
        size_t steps = 0;
        for (int at = node.Parent; at >= 0; at = model.Nodes[at].Parent) {
            if (static_cast<size_t>(at) >= model.Nodes.size() || ++steps > model.Nodes.size()) {
                __builtin_trap();
            }
        }
        for (int child : node.Children) {
            if (child < 0 || static_cast<size_t>(child) >= model.Nodes.size()) {
                __builtin_trap();
            }
        }
        const size_t vertexCount = node.Mesh.Vertices.size();
        for (const RyMeshFace& face : node.Mesh.Faces) {
            for (uint32_t index : face.Index) {
                if (index >= vertexCount) {
                    __builtin_trap();
                }
            }
        }
        for (const RyMeshSubset& subset : node.Mesh.Subsets) {
            if (static_cast<size_t>(subset.FaceStart) + subset.FaceCount > node.Mesh.Faces.size() ||
                subset.MaterialNo >= model.Materials.size()) {
                __builtin_trap();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const int mode = data[0] % 3;
    const uint8_t* body = data + 1;
    size_t bodySize = size - 1;
    const std::string& dir = FuzzTempDir();
    std::string path;
    if (mode == 1) {
        path = dir + "/model.glb";
    } else {
        path = dir + "/model.gltf";
    }

    if (mode == 2) {
        const std::string text(reinterpret_cast<const char*>(body), bodySize);
        const size_t split = text.find(kBinSeparator);
        const size_t textSize = split == std::string::npos ? bodySize : split;
        const size_t binStart = split == std::string::npos ? bodySize : split + std::strlen(kBinSeparator);
        if (!FuzzWriteFile(dir + "/model.bin", body + binStart, bodySize - binStart)) {
            return 0;
        }
        bodySize = textSize;
    } else {
        std::remove((dir + "/model.bin").c_str());
    }
    if (!FuzzWriteFile(path, body, bodySize)) {
        return 0;
    }

    std::shared_ptr<RyGLTFModel> model = RyLoadGLTFModel(path);
    if (model) {
        CheckModel(*model);
    }
    return 0;
}
