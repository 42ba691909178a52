#pragma once

#include <string>

// A temporary folder, removed with everything in it when the test ends. The resource cache
// lives for the whole test program, so every test gets fresh file paths from its own folder.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Writes the text and returns the file's path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path;
};

// A glTF file (with its .bin beside it) holding one node with one mesh: the square
// x, y in [-1, 1] in the z = 0 plane, two triangles. The node is moved by nodeX along x.
// With a texture name the mesh's material uses that image file (relative to the model).
std::string WriteSquareModel(const ScratchFolder& folder, const std::string& name, float nodeX = 0.0f,
                             const std::string& textureFile = "");

// A mono 16-bit PCM WAV file of a few samples.
std::string WriteWav(const ScratchFolder& folder, const std::string& name);

// A 2x2 RGBA PNG file.
std::string WritePng(const ScratchFolder& folder, const std::string& name);
