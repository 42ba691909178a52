#include "AssetFiles.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes)
{
    std::filesystem::path target(path);
    if (!MakeFolders(target.parent_path().string())) {
        std::fprintf(stderr, "assetgen: cannot create the folder of %s\n", path.c_str());
        return false;
    }
    // Several build folders may run the generator at once: each writes its own temporary
    // file and renames it over the target, so no reader sees a half-written file.
    std::string temp = path + ".tmp" + std::to_string(static_cast<long>(getpid()));
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", temp.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(temp, target, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

namespace {

void AppendToString(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

uint8_t ToByte(float v)
{
    float c = std::min(1.0f, std::max(0.0f, v));
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

void Put(std::vector<uint8_t>& rgba, int index, const Rgba& c)
{
    rgba[index * 4 + 0] = ToByte(c.r);
    rgba[index * 4 + 1] = ToByte(c.g);
    rgba[index * 4 + 2] = ToByte(c.b);
    rgba[index * 4 + 3] = ToByte(c.a);
}

Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Scale(const Rgba& c, float s)
{
    return {c.r * s, c.g * s, c.b * s, c.a};
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        std::fprintf(stderr, "assetgen: bad image size for %s\n", path.c_str());
        return false;
    }
    std::string bytes;
    if (!stbi_write_png_to_func(AppendToString, &bytes, width, height, 4, rgba.data(), width * 4)) {
        std::fprintf(stderr, "assetgen: cannot encode %s\n", path.c_str());
        return false;
    }
    return WriteFileAtomic(path, bytes);
}

bool WritePanelTexture(const std::string& path, int size, const Rgba& tint)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float v = (y + 0.5f) / size;
            // Shading runs along v only: round parts wrap u around, and a rim across u would
            // draw a dark seam down every cylinder. Brighter towards the top of each face,
            // darker at its top and bottom rims, so flat faces read as plates.
            float edge = std::min(v, 1 - v);
            float rim = edge < 0.06f ? 0.8f + 0.2f * edge / 0.06f : 1.0f;
            float light = 0.9f + 0.1f * (1.0f - v);
            // A faint seam across the middle breaks up large flat faces.
            float seam = std::fabs(v - 0.5f) < 0.012f ? 0.9f : 1.0f;
            Put(rgba, y * size + x, Scale(tint, rim * light * seam));
        }
    }
    return WritePng(path, size, size, rgba);
}

bool WriteGlowTexture(const std::string& path, int size, const Rgba& core, const Rgba& rim)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        float v = (y + 0.5f) / size;
        // Bright band through the middle of each face, softer towards its top and bottom.
        float t = std::min(1.0f, std::min(v, 1 - v) / 0.35f);
        Rgba c = Mix(rim, core, t * t * (3 - 2 * t));
        for (int x = 0; x < size; ++x)
            Put(rgba, y * size + x, c);
    }
    return WritePng(path, size, size, rgba);
}

bool WriteGradientTexture(const std::string& path, int width, int height, const Rgba& top, const Rgba& middle,
                          const Rgba& bottom)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        float v = height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f;
        Rgba c = v < 0.5f ? Mix(top, middle, v * 2) : Mix(middle, bottom, (v - 0.5f) * 2);
        for (int x = 0; x < width; ++x)
            Put(rgba, y * width + x, c);
    }
    return WritePng(path, width, height, rgba);
}
