/*
 * Checks the command-line parser: the defaults with no arguments, every option read into its
 * field, and each bad argument rejected with a message that quotes the offending word. It also
 * checks that the usage text names every option. The Parse helper builds an argv with a program
 * name in front, as the system passes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLineOptions.h"

namespace {
// The arguments vector is a by-value copy that lives until the call returns, so the c_str pointers
// pushed into argv stay valid while Parse reads them.
bool Parse(std::vector<std::string> arguments, CommandLineOptions& options, std::string& error)
{
    std::vector<const char*> argv = {"corvane"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return CommandLineOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, error);
}
}  // namespace

TEST(CommandLineOptions, NoOptionsAsksAndRunsUntilTheEnd)
{
    CommandLineOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error));
    EXPECT_EQ(options.screenMode, CommandLineOptions::ScreenMode::Ask);
    EXPECT_FALSE(options.hasSeed);
    // -1 is the frame limit when none is given.
    EXPECT_EQ(options.frameLimit, -1);
    EXPECT_FALSE(options.noSleep);
    EXPECT_FALSE(options.noDraw);
    EXPECT_TRUE(options.screenshots.empty());
    EXPECT_TRUE(options.dataDirectory.empty());
    EXPECT_TRUE(options.configDirectory.empty());
    EXPECT_EQ(options.quality, RyRenderQuality::Auto);
    EXPECT_FALSE(options.qualityGiven);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
}

TEST(CommandLineOptions, ReadsEveryOption)
{
    CommandLineOptions options;
    std::string error;
    // The seed is the largest 32-bit unsigned value, and --help and --version are accepted
    // together with the other options.
    ASSERT_TRUE(Parse({"--windowed", "--seed", "4294967295", "--frames", "3", "--no-sleep", "--no-draw", "--screenshot",
                       "2:out.png", "--screenshot", "0:/tmp/a:b.png", "--data", "../game", "--config", "cfg",
                       "--quality", "medium", "--help", "--version"},
                      options, error))
        << error;
    EXPECT_EQ(options.screenMode, CommandLineOptions::ScreenMode::Windowed);
    EXPECT_TRUE(options.hasSeed);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.frameLimit, 3);
    EXPECT_TRUE(options.noSleep);
    EXPECT_TRUE(options.noDraw);
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].frame, 2);
    EXPECT_EQ(options.screenshots[0].path, "out.png");
    EXPECT_EQ(options.screenshots[1].frame, 0);
    EXPECT_EQ(options.screenshots[1].path, "/tmp/a:b.png");  // split at the first colon
    EXPECT_EQ(options.dataDirectory, "../game");
    EXPECT_EQ(options.configDirectory, "cfg");
    EXPECT_EQ(options.quality, RyRenderQuality::Medium);
    EXPECT_TRUE(options.qualityGiven);
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.version);

    // The last --quality counts.
    ASSERT_TRUE(
        Parse({"--fullscreen", "--fullscreen", "--seed", "0", "--frames", "0", "--quality", "low", "--quality", "high"},
              options, error));
    // Repeating the same screen mode is accepted, unlike giving both modes; zero is accepted both
    // as seed and as frame limit.
    EXPECT_EQ(options.quality, RyRenderQuality::High);
    EXPECT_EQ(options.screenMode, CommandLineOptions::ScreenMode::Fullscreen);
    EXPECT_EQ(options.seed, 0u);
    EXPECT_EQ(options.frameLimit, 0);
}

TEST(CommandLineOptions, RejectsBadOptionsWithAMessageNamingThem)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string mentioned;
    };
    // The message names the option when its value is missing or empty. It names the value itself
    // when the value is malformed: a seed outside 0 to 4294967295 or with trailing characters, a
    // negative or too large frame count, a screenshot without digits before the colon or without a
    // path after it, or a quality spelled in another case.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"windowed"}, "windowed"},
        {{"--windowed", "--fullscreen"}, "--fullscreen"},
        {{"--seed"}, "--seed"},
        {{"--seed", "abc"}, "abc"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--seed", "12x"}, "12x"},
        {{"--frames", "-3"}, "-3"},
        {{"--frames", "99999999999"}, "99999999999"},
        {{"--frames"}, "--frames"},
        {{"--screenshot", "out.png"}, "out.png"},
        {{"--screenshot", "2:"}, "2:"},
        {{"--screenshot", ":out.png"}, ":out.png"},
        {{"--screenshot", "x:out.png"}, "x:out.png"},
        {{"--screenshot"}, "--screenshot"},
        {{"--data"}, "--data"},
        {{"--data", ""}, "--data"},
        {{"--config"}, "--config"},
        {{"--config", ""}, "--config"},
        {{"--quality"}, "--quality"},
        {{"--quality", "ultra"}, "ultra"},
        {{"--quality", "High"}, "High"},
    };
    for (const Case& c : cases) {
        CommandLineOptions options;
        std::string error;
        // Fresh options for each case, so no earlier case's fields carry over.
        EXPECT_FALSE(Parse(c.arguments, options, error)) << c.arguments[0];
        EXPECT_NE(error.find(c.mentioned), std::string::npos) << "message: " << error;
    }
}

TEST(CommandLineOptions, UsageListsEveryOption)
{
    // Only checks that each option's name appears somewhere in the text, not its description or
    // order.
    const std::string usage = CommandLineOptions::Usage();
    for (const char* option : {"--windowed", "--fullscreen", "--seed", "--frames", "--no-sleep", "--no-draw",
                               "--screenshot", "--data", "--config", "--quality", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}
