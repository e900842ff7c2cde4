// The Go popup of an options group: its lines in the order of the names' numbers, the commands in
// the folder's order, separators, the title, and the choice handed to the opener.

#include "ui/options/TGoPopupHelper.h"

#include "layers/tests/LayerFakes.h"
#include "platform/powerplant/LException.h"
#include "ui/options/TOptionItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SGoPopupEntry Entry(const char* name, int32_t order)
{
    SGoPopupEntry entry;
    entry.name = LStr255(name);
    entry.order = order;
    entry.fileType = FourCC("xDOC");
    return entry;
}

class GoPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetGoPopupServices().listFolder = [this](const LString& name, std::vector<SGoPopupEntry>& out) {
            asked = name.ToStdString();
            out = listing;
            return folderExists;
        };
        GetGoPopupServices().open = [this](const SGoPopupEntry& entry, LayerSituation*) {
            opened.push_back(entry.name.ToStdString());
            if (failOpen)
                ThrowError(err_AssertFailed, "unreadable");
            return true;
        };
    }
    void TearDown() override { GetGoPopupServices() = GoPopupServices(); }
    std::vector<std::string> Lines(TGoPopupHelper& popup)
    {
        popup.MakeLines();
        std::vector<std::string> lines;
        for (const auto& line : popup.GetLines())
            lines.push_back(std::to_string(line.command) + " " + line.text.ToStdString());
        return lines;
    }

    layer_test::StProgramResources resources;
    std::vector<SGoPopupEntry> listing;
    bool folderExists = true;
    bool failOpen = false;
    std::string asked;
    std::vector<std::string> opened;
};

TEST_F(GoPopupTest, EntriesStandByTheirNumbersAndKeepTheFoldersCommands)
{
    listing = {Entry("Second", 2), Entry("Unnumbered", 2147483647), Entry("-", 3), Entry("First", 1),
               Entry("Winter ", 3)};
    TGroupItem stars(3000, nullptr, LStr255("Stars"), 3200);
    TGoPopupHelper popup(true, LStr255("Stars"), nullptr, stars);
    EXPECT_EQ(Lines(popup), (std::vector<std::string>{"878 Saved views of Stars", "10003     First",
                                                      "10000     Second", "0 -(", "10004     Winter ",
                                                      "10001     Unnumbered"}));
    EXPECT_EQ(asked, "3200_Stars");

    EXPECT_TRUE(popup.HandleChoice(10003));
    EXPECT_EQ(opened, std::vector<std::string>{"First"});
    EXPECT_FALSE(popup.HandleChoice(10005)); // no such entry
    EXPECT_FALSE(popup.HandleChoice(9999));
    // A file the reader refuses changes nothing and is still the handled choice.
    failOpen = true;
    EXPECT_TRUE(popup.HandleChoice(10000));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(GoPopupTest, AnEmptyFolderShowsTheTitleAndAMissingOneNothing)
{
    TGroupItem guides(1000, nullptr, LStr255("Guides"), 3000);
    TGoPopupHelper empty(true, LStr255("Guides"), nullptr, guides);
    EXPECT_EQ(Lines(empty), std::vector<std::string>{"878 Saved views of Guides"});
    folderExists = false;
    listing = {Entry("Stray", 1)};
    TGoPopupHelper missing(true, LStr255("Guides"), nullptr, guides);
    EXPECT_TRUE(Lines(missing).empty());
    EXPECT_FALSE(missing.HandleChoice(10000));
    // A long title is cut with the folder name at 255 bytes.
    EXPECT_EQ(TGoPopupHelper::MakeSubfolderName(3000, LStr255(std::string(300, 'g').c_str())).Length(), 255);
}

} // namespace
