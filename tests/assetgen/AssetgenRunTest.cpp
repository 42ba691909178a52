#include "GeneratedData.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(AssetgenRun, WritesTheDataFolderAndReportsSuccess)
{
    EXPECT_EQ(GeneratedDataStatus(), 0);
    std::vector<std::string> files = ListFiles(GeneratedData());
    EXPECT_GT(files.size(), 50u);
    // Nothing is left behind by the write-then-rename of each file.
    for (const std::string& file : files)
        EXPECT_EQ(file.find(".tmp"), std::string::npos) << file;
}

TEST(AssetgenRun, SecondRunWritesTheSameBytes)
{
    std::string second = MakeTempFolder("again");
    ASSERT_EQ(RunAssetgen("\"" + second + "\""), GeneratedDataStatus());
    std::vector<std::string> first = ListFiles(GeneratedData());
    ASSERT_EQ(ListFiles(second), first);
    for (const std::string& file : first) {
        EXPECT_TRUE(ReadBytes(GeneratedData() + "/" + file) == ReadBytes(second + "/" + file)) << file << " differs";
    }
}

TEST(AssetgenRun, BadCommandLinesAndUnwritableFoldersFail)
{
    EXPECT_NE(RunAssetgen(""), 0);
    EXPECT_NE(RunAssetgen("\"\""), 0);
    EXPECT_NE(RunAssetgen("one two"), 0);
    EXPECT_NE(RunAssetgen("--icons"), 0);
    EXPECT_NE(RunAssetgen("--icons \"\""), 0);
    // A data folder below a plain file cannot be created: that must not count as success.
    std::string folder = MakeTempFolder("blocked");
    std::ofstream(folder + "/file") << "x";
    EXPECT_NE(RunAssetgen("\"" + folder + "/file/Data\""), 0);
}
