// Folder copy: skip rules, existing destinations, alerts, loops.

#include "foundation/files/FolderCopy.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"

using nc_test::TempFolder;
namespace fs = std::filesystem;

namespace {

class FolderCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPrevious = SetAlertHandler([this](const AlertRequest& request) {
            mAlerts.push_back(request.message.ToStdString());
            return kAlertAnswerOK;
        });
    }
    void TearDown() override { SetAlertHandler(mPrevious); }

    AlertHandler mPrevious;
    std::vector<std::string> mAlerts;
};

}  // namespace

TEST_F(FolderCopyTest, CopiesTreesWithTheSkipRules)
{
    TempFolder source, destination;
    source.Write("readme.txt", "r");
    source.Write("Icon", "i");
    source.Write("ICON1", "i");
    source.Write("icon.ico", "i");
    source.Write("Icons.txt", "i");
    source.Write("MyIcon.ico", "m");
    source.Write(".hidden", "h");
    source.Write("CVS/Entries", "c");
    source.Write("cvs/kept", "c");
    source.Write("CVS2/kept", "c");
    source.Write("Sub/Deeper/file.dat", "d");
    destination.Write("Sub/file.dat", "old");
    destination.Write("readme.txt", "old");

    CopyFolderContents(source.Spec(""), destination.Spec(""), false, true);
    EXPECT_TRUE(mAlerts.empty()) << mAlerts.front();
    EXPECT_EQ(destination.Read("readme.txt"), "r");
    EXPECT_EQ(destination.Read("MyIcon.ico"), "m");
    for (const char* left : {"Icon", "ICON1", "icon.ico", "Icons.txt", ".hidden", "CVS"})
        EXPECT_FALSE(fs::exists(destination.Path(left))) << left;
    EXPECT_TRUE(fs::exists(destination.Path("cvs/kept")));
    EXPECT_TRUE(fs::exists(destination.Path("CVS2/kept")));
    EXPECT_EQ(destination.Read("Sub/Deeper/file.dat"), "d");
    EXPECT_EQ(destination.Read("Sub/file.dat"), "old");  // an existing sub-folder keeps its other files

    TempFolder withIcons;
    CopyFolderContents(source.Spec(""), withIcons.Spec(""), true, false);
    EXPECT_TRUE(fs::exists(withIcons.Path("Icon")));
    EXPECT_TRUE(fs::exists(withIcons.Path("CVS/Entries")));
}

TEST_F(FolderCopyTest, RefusesDestinationsInsideTheSourceAndLinkLoops)
{
    TempFolder source;
    source.Write("a.txt", "a");
    source.MakeFolder("Inner");
    EXPECT_THROW(CopyFolderContents(source.Spec(""), source.Spec("Inner"), false, false), LException);
    EXPECT_FALSE(fs::exists(source.Path("Inner/a.txt")));

    fs::create_symlink(source.Root(), source.Path("Inner/loop"));
    TempFolder destination;
    CopyFolderContents(source.Spec(""), destination.Spec(""), false, false);
    EXPECT_EQ(destination.Read("a.txt"), "a");
    EXPECT_TRUE(fs::is_directory(destination.Path("Inner")));
    EXPECT_FALSE(fs::exists(destination.Path("Inner/loop/a.txt")));
}

TEST_F(FolderCopyTest, MissingFoldersThrowAndFailedCopiesAlert)
{
    TempFolder source, destination;
    EXPECT_THROW(CopyFolderContents(source.Spec("none"), destination.Spec(""), false, false), LException);
    source.Write("blocked/file", "x");
    destination.Write("blocked", "a file where the folder should go");
    CopyFolderContents(source.Spec(""), destination.Spec(""), false, false);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].rfind("Error making destination folder: " + destination.Path("blocked/"), 0), 0u) << mAlerts[0];
}

TEST(IsIconFileName, ShortIconNames)
{
    TempFolder folder;
    for (const char* name : {"Icon", "ICON1", "icon.ico", "Icons.txt"})
        EXPECT_TRUE(IsIconFileName(folder.Spec(name))) << name;
    for (const char* name : {"MyIcon.ico", "Iconic", "readme"})
        EXPECT_FALSE(IsIconFileName(folder.Spec(name))) << name;
}
