#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"
#include "tests/support/ScratchFolder.h"

// The real program started with --editor in a folder of its own whose title scene holds one
// character in front of the default camera.
namespace {

using support::GameRun;
using support::RunGame;

class EditorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sub : {"/Data", "/Data/Json", "/Data/Json/Scene"}) {
            mkdir((folder + sub).c_str(), 0755);
        }
        std::ofstream(folder + "/Data/Json/Scene/Title.json")
            << R"({"GameObjects": [{"ClassName": "GameObject", "Name": "Target", "Tag": 1, "Radius": 1.5}]})";
    }

    // The picture of frame 2, RGBA; empty when the run or the picture failed.
    std::vector<unsigned char> Picture(const std::string& options, const std::string& name)
    {
        const std::string path = folder + "/" + name;
        const GameRun run = RunGame("--windowed --frames 3 --no-sleep --quality high " + options + " --data \"" +
                                    folder + "\" --screenshot \"2:" + path + "\"");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (pixels == nullptr || width != 1280 || height != 720) {
            ADD_FAILURE() << "no 1280x720 picture at " << path << "\n" << run.output;
            stbi_image_free(pixels);
            return {};
        }
        std::vector<unsigned char> rgba(pixels, pixels + 1280 * 720 * 4);
        stbi_image_free(pixels);
        return rgba;
    }

    // Pixels that differ between two pictures inside the rectangle [x0, x1) x [y0, y1).
    static int DifferentPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int x0, int y0,
                               int x1, int y1)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * 1280 + x) * 4;
                count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
            }
        }
        return count;
    }

    static int WhitePixels(const std::vector<unsigned char>& rgba)
    {
        int count = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            count += rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200;
        }
        return count;
    }

    support::ScratchFolder scratch;
    const std::string folder = scratch.Path();
};

}  // namespace

TEST_F(EditorEndToEnd, EditorOptionShowsTheDebugSpheres)
{
    const std::vector<unsigned char> plain = Picture("", "plain.png");
    const std::vector<unsigned char> editor = Picture("--editor", "editor.png");
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(editor.empty());
    EXPECT_EQ(WhitePixels(plain), 0) << "nothing in the game switches the overlay on";
    EXPECT_GT(WhitePixels(editor), 500) << "circles around the character";
    // On a first run the object list opens at (20, 20): its title bar is in the picture.
    EXPECT_GT(DifferentPixels(plain, editor, 20, 20, 220, 40), 2000) << "the editor windows";
}
