/*
 * Loads a glTF file into nodes with meshes, materials and animations, copying what the shader and
 * animation code read out of the loader's structures. Each material's texture URI passes through
 * ResolveTexturePath. It decodes percent escapes and accepts only relative paths that stay inside
 * the top folder of the model's own path. A rejected or unfound texture leaves the white one.
 * FindAnimation then looks up the copied animations by name.
 */
#include "framework/graphics/RyModel.h"

#include <algorithm>

#include "framework/graphics/RyGLTFLoader.h"
#include "framework/graphics/RyGraphicsDevice.h"

namespace {

// Returns the value of one hex digit in either case, or -1.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool PercentDecode(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A % needs two hex digits after it: %2F gives '/', while a trailing % or %G1 makes the
        // whole URI fail.
        const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// Splits at either kind of slash and keeps empty parts: "a//b/" gives a, empty, b, empty.
std::vector<std::string> PathComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

}  // namespace

std::string RyModel::ResolveTexturePath(const std::string& directoryPrefix, const std::string& uri)
{
    // Empty URIs and embedded data: URIs name no file to look up.
    if (uri.empty() || uri.compare(0, 5, "data:") == 0) {
        return std::string();
    }
    std::string decoded;
    if (!PercentDecode(uri, decoded) || decoded.empty() || decoded.find('\0') != std::string::npos) {
        return std::string();
    }
    // Absolute paths are refused.
    if (decoded[0] == '/' || decoded[0] == '\\') {
        return std::string();
    }
    const std::vector<std::string> uriParts = PathComponents(decoded);
    if (uriParts[0].find(':') != std::string::npos) {
        return std::string();  // a drive letter or a scheme such as file:
    }

    // How deep the model's folder lies inside the top folder of its path.
    int depth = 0;
    for (const std::string& part : PathComponents(directoryPrefix)) {
        if (part.empty() || part == ".") {
            continue;
        }
        depth = part == ".." ? std::max(depth - 1, 0) : depth + 1;
    }
    // The top folder itself does not count: the parts Data, Model and Foo of "Data/Model/Foo/"
    // give 3, which becomes 2.
    depth = std::max(depth - 1, 0);
    for (const std::string& part : uriParts) {
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // Continuing that example, "../../x.png" passes depth 0 and is kept, while
            // "../../../x.png" would go below 0 and is refused.
            if (--depth < 0) {
                return std::string();
            }
        } else {
            ++depth;
        }
    }
    // The decoded text is joined as it stands, with any . and .. parts left in.
    return directoryPrefix + decoded;
}

bool RyModel::Load(const std::string& path, const RyTextureLookup& textures)
{
    // Earlier contents are dropped even if loading then fails, which leaves the model empty.
    nodes.clear();
    materials.clear();
    animations.clear();

    const size_t slash = path.find_last_of("\\/");
    // The trailing separator is kept: "Data/Model/a.gltf" gives "Data/Model/", and a bare file
    // name gives an empty prefix.
    const std::string directoryPrefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    std::shared_ptr<RyGLTFModel> gltf = RyLoadGLTFModel(path);
    if (!gltf) {
        return false;
    }

    nodes.reserve(gltf->Nodes.size());
    for (const RyGLTFNode& source : gltf->Nodes) {
        RyModelNode node;
        node.Name = source.Name;
        node.Transform = source.LocalTransform;
        if (source.IsMesh) {
            node.Mesh = std::make_shared<RyMesh>();
            // Create keeps the CPU data even when no GPU buffer can be made.
            node.Mesh->Create(source.Mesh.Vertices, source.Mesh.Faces, source.Mesh.Subsets);
        }
        nodes.push_back(std::move(node));
    }

    // Only the name, base colour and its texture are used by the model shader; the other
    // values keep the material defaults.
    for (const RyGLTFMaterial& source : gltf->Materials) {
        RyMaterial material;
        material.Name = source.Name;
        material.BaseColor = Color(source.BaseColor[0], source.BaseColor[1], source.BaseColor[2], source.BaseColor[3]);
        const std::string texturePath = ResolveTexturePath(directoryPrefix, source.BaseColorTexture);
        // The lookup is asked only for an accepted path, and only when a lookup is given.
        std::shared_ptr<RyTexture> texture = texturePath.empty() || !textures ? nullptr : textures(texturePath);
        material.BaseColorTex = texture ? texture : RyGraphicsDevice::GetInstance().WhiteTexture();
        materials.push_back(std::move(material));
    }

    for (const std::shared_ptr<GLTFAnimationData>& source : gltf->Animations) {
        // A new AnimationData is made for each animation, filled from the loader's values.
        auto animation = std::make_shared<AnimationData>();
        animation->Name = source->Name;
        animation->MaxLength = source->MaxLength;
        for (const std::shared_ptr<GLTFAnimationData::Node>& sourceNode : source->Nodes) {
            AnimationData::Node node;
            node.NodeOffset = sourceNode->NodeOffset;
            node.Rotations = sourceNode->Rotations;
            node.Translations = sourceNode->Translations;
            node.Scales = sourceNode->Scales;
            animation->Nodes.push_back(std::move(node));
        }
        animations.push_back(animation);
    }
    return true;
}

std::shared_ptr<AnimationData> RyModel::FindAnimation(const std::string& name) const
{
    // The first animation with the name wins; the result is null when none matches.
    for (const std::shared_ptr<AnimationData>& animation : animations) {
        if (animation->Name == name) {
            return animation;
        }
    }
    return nullptr;
}
