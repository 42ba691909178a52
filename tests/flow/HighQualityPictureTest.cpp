#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/Picture.h"

namespace {
const std::string kPictures = std::string(CORVANE_SOURCE_DIR) + "/tests/pictures/";

struct PictureCase {
    const char* name;  // high-NAME.png in tests/pictures
    int frame;
    bool replay;  // with win-seed1.replay, else the title without input
};

// The largest difference of one channel between two pictures of the same size, and how many
// pixels differ at all.
struct Difference {
    int largest = 0;
    long pixels = 0;
};

Difference Compare(const support::Picture& a, const support::Picture& b)
{
    Difference difference;
    for (size_t pixel = 0; pixel < a.rgba.size() / 4; ++pixel) {
        int largest = 0;
        for (int channel = 0; channel < 4; ++channel)
            largest = std::max(largest, std::abs(a.rgba[pixel * 4 + channel] - b.rgba[pixel * 4 + channel]));
        difference.largest = std::max(difference.largest, largest);
        difference.pixels += largest > 0 ? 1 : 0;
    }
    return difference;
}
}  // namespace

// The high quality draws the full frame as it always has: the title, a first-stage frame with
// the player's shots, and the third boss's fight (bloom, bullets as point lights) match the
// reference pictures to 1/255 in every channel.
TEST(HighQualityPicture, MatchesTheReferenceFrames)
{
    const PictureCase cases[] = {{"title", 60, false}, {"stage1", 1200, true}, {"stage3-boss", 16800, true}};
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shot = std::string(CORVANE_BINARY_DIR) + "/high-" + c.name + ".png";
        std::string arguments = "--windowed --no-sleep --no-draw --seed 1 --quality high --frames " +
                                std::to_string(c.frame + 1) + " --screenshot " + std::to_string(c.frame) + ":" + shot;
        if (c.replay)
            arguments += " --replay " + kPictures + "win-seed1.replay";
        const support::GameRun run = support::RunGame(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("graphics quality"), std::string::npos) << "high is asked for: no word of auto";

        support::Picture got;
        support::Picture want;
        ASSERT_TRUE(got.Load(shot)) << run.output;
        ASSERT_TRUE(want.Load(kPictures + "high-" + c.name + ".png"));
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        const Difference difference = Compare(got, want);
        EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ; the frame is " << shot;
    }
}
