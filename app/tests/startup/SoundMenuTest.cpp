// The sound menu's folder scan: sound files become items, the chosen one is opened read-only.

#include "app/startup/SoundMenu.h"
#include "app/tests/startup/StartupTestSupport.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SoundMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = fs::path(testing::TempDir()) /
                  (std::string("nocturo-sounds-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        mMenu = NewMenu(714, nullptr);
    }
    void TearDown() override
    {
        DisposeMenu(mMenu);
        fs::remove_all(mFolder);
    }
    // Any valid resource file stands for a sound file here: the program's own.
    void AddSoundFile(const std::string& name)
    {
        fs::copy_file(TestProgramPath("/Win32Data.qtr"), mFolder / name);
    }
    void AddTextFile(const std::string& name, const std::string& text = "not a sound")
    {
        std::ofstream(mFolder / name) << text;
    }
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        for (int16_t i = 1; i <= CountMenuItems(mMenu); ++i) {
            Str255 text;
            GetMenuItemText(mMenu, i, text);
            items.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
        }
        return items;
    }
    std::string FolderPath() const { return mFolder.string() + "/"; }

    fs::path mFolder;
    MenuHandle mMenu = nullptr;
};

TEST_F(SoundMenuTest, ASoundFileAndATextFileGiveOneItemAndTheChosenSoundIsOpened)
{
    AddSoundFile("Rain.sss.qtr");
    AddTextFile("Read Me.txt");
    int32_t chosen = 1;
    const SSoundScan scan = ScanSoundFolder(FolderPath(), mMenu, chosen);
    EXPECT_EQ(Items(), std::vector<std::string>{"Rain"});
    EXPECT_TRUE(scan.found);
    EXPECT_TRUE(scan.opened);
    EXPECT_NE(scan.resources, 0);
    EXPECT_EQ(chosen, 1);
    CloseResFile(scan.resources);
}

TEST_F(SoundMenuTest, AChosenSoundBeyondTheListOpensNothingAndBecomesOne)
{
    AddSoundFile("Rain.sss.qtr");
    AddSoundFile("Wind.sss.qtr");
    int32_t chosen = 3;
    const SSoundScan scan = ScanSoundFolder(FolderPath(), mMenu, chosen);
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_FALSE(scan.opened);
    EXPECT_EQ(scan.resources, 0);
    EXPECT_EQ(chosen, 1);
}

TEST_F(SoundMenuTest, NamesGoInLiterallyAndADamagedFileIsNotOpened)
{
    AddTextFile("Storm & (Thunder).sss.qtr", "damaged");
    int32_t chosen = 1;
    const SSoundScan scan = ScanSoundFolder(FolderPath(), mMenu, chosen);
    EXPECT_EQ(Items(), std::vector<std::string>{"Storm & (Thunder)"});
    EXPECT_FALSE(scan.opened);
    EXPECT_EQ(chosen, 1);
}

TEST_F(SoundMenuTest, AnEmptyOrMissingFolderLeavesTheChoice)
{
    int32_t chosen = 4;
    SSoundScan scan = ScanSoundFolder(FolderPath(), mMenu, chosen);
    EXPECT_FALSE(scan.found);
    EXPECT_EQ(chosen, 4);
    scan = ScanSoundFolder(FolderPath() + "missing/", mMenu, chosen);
    EXPECT_FALSE(scan.found);
    EXPECT_EQ(chosen, 4);
    EXPECT_TRUE(Items().empty());
}

} // namespace
