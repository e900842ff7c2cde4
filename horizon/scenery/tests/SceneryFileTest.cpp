// Scenery text files read into a drawer and written back: the records and their values, the
// failures reported with their line, bad numbers and long lines skipped, the safe write, the
// edition that cannot save, and the finder of the scenery folder.
#include "horizon/scenery/tests/SceneryTestSupport.h"

#include "foundation/files/LFile.h"
#include "horizon/HorizonServices.h"
#include "horizon/scenery/T3DHorizonDrawer.h"
#include "horizon/scenery/TFarHorizonProfile.h"
#include "horizon/scenery/THorizonPict.h"
#include "horizon/scenery/THorizonProfile.h"
#include "horizon/scenery/TScenery3File.h"
#include "horizon/scenery/UScenery.h"

#include <filesystem>

using namespace scenery_test;

namespace {

const std::string kCRLF = "\r\n";

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + kCRLF;
    return text;
}

const THorizonProfile* ProfileAt(const T3DHorizonDrawer& drawer, size_t index)
{
    return index < drawer.GetElements().size() ? dynamic_cast<const THorizonProfile*>(drawer.GetElements()[index].get())
                                              : nullptr;
}

class SceneryFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.resources.IsOpen());
        ASSERT_TRUE(folders.located);
    }
    std::unique_ptr<T3DHorizonDrawer> Read(const std::string& name, const std::string& text)
    {
        folders.WriteScenery(name, text);
        const FSSpec spec = folders.Spec(name);
        return std::make_unique<T3DHorizonDrawer>(&spec);
    }
    StSceneryFolders folders;
};

} // namespace

TEST_F(SceneryFileTest, RecordsReadIntoProfilesPicturesAndTheFarHorizon)
{
    auto drawer = Read("Alps.txt", Lines({"// a comment", "", "FarHorizon : 1, 2, 3 : 4, 5, 70000 : ",
                                          "Profile : 10, 20, 30 : 40, 50, 60 : 8000 : Stepped", "Point : 45, 100",
                                          "Picture : Hut.png, 12, 300, 7, 1, 3", "Point : 200, 7",
                                          "profile : 1, 1, 1 : 1, 1, 1 : 900 :", "Profile : 0, 0, 0 : 0, 0, 0 : 9000",
                                          "Point : 10.0, 1", "Point : 10.2, 2", "Point : 100, 1", "Point : 200, 1",
                                          "Point : 300, 1"}));
    EXPECT_TRUE(drawer->ReadSucceeded());
    EXPECT_TRUE(folders.alerts.empty());
    EXPECT_EQ(4464, drawer->GetFarProfile().GetNightColour().blue); // low 16 bits of 70000
    EXPECT_EQ(1, drawer->GetFarProfile().GetDayColour().red);
    ASSERT_EQ(3u, drawer->GetElements().size());
    // Farthest first: 9000, 8000, then the picture at 300 m.
    const THorizonProfile* smooth = ProfileAt(*drawer, 0);
    const THorizonProfile* stepped = ProfileAt(*drawer, 1);
    ASSERT_NE(nullptr, smooth);
    ASSERT_NE(nullptr, stepped);
    EXPECT_TRUE(smooth->IsSmooth()); // no last field
    EXPECT_EQ(4u, smooth->GetPoints().size()); // 10.0 and 10.2 thinned to one
    EXPECT_FALSE(stepped->IsSmooth());
    // The point after the picture still went to the profile above it: 45, 200 and four pads.
    EXPECT_EQ(6u, stepped->GetPoints().size());
    EXPECT_EQ(30, stepped->GetDayColour().blue);
    const auto* picture = dynamic_cast<const THorizonPict*>(drawer->GetElements()[2].get());
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ("Hut.png", picture->GetName().ToStdString());
    EXPECT_EQ(3, picture->GetFlags());
    EXPECT_EQ(fnfErr, picture->GetSpecError()); // not in the folder: kept, never drawn
}

TEST_F(SceneryFileTest, FailuresAreReportedWithTheirLine)
{
    struct Case {
        const char* name;
        std::string text;
        int16_t explanation;
        const char* line;
    };
    const Case cases[] = {
        {"First.txt", Lines({"// header", "", "Point : 10, 10", "Profile : 0, 0, 0 : 0, 0, 0 : 900"}), 1, "3"},
        {"Comments.txt", Lines({"// only", "", "// comments"}), 2, nullptr},
        {"Empty.txt", "", 2, nullptr},
    };
    for (const Case& c : cases) {
        folders.alerts.clear();
        auto drawer = Read(c.name, c.text);
        EXPECT_FALSE(drawer->ReadSucceeded()) << c.name;
        ASSERT_EQ(1u, folders.alerts.size()) << c.name;
        EXPECT_EQ(Item(10269, 6), folders.alerts[0].message);
        std::string expected = Item(10069, c.explanation);
        if (c.line != nullptr && expected.find('*') != std::string::npos)
            expected.replace(expected.find('*'), 1, c.line);
        EXPECT_EQ(expected, folders.alerts[0].explanation) << c.name;
        EXPECT_TRUE(drawer->GetElements().empty()) << c.name;
        EXPECT_EQ(0x4444, drawer->GetFarProfile().GetDayColour().green);
    }
    // A missing file, or no file at all, is no failure.
    folders.alerts.clear();
    const FSSpec missing = folders.Spec("Missing.txt");
    EXPECT_TRUE(T3DHorizonDrawer(&missing).ReadSucceeded());
    EXPECT_TRUE(T3DHorizonDrawer(nullptr).ReadSucceeded());
    EXPECT_TRUE(folders.alerts.empty());
}

TEST_F(SceneryFileTest, BadNumbersAndOverlongLinesSkipTheirRecords)
{
    const std::string longName(300, 'x');
    auto drawer = Read("Odd.txt", Lines({"Profile : 0, 0, 0 : 0, 0, 0 : 1e300", "Point : 10, 10",
                                         "Profile : 0, 0, 0 : 0, 0, 0 : 700", "Point : nan, 10", "Point : 5, 1e12",
                                         "Point : forty, 3", "Point : 45, 20", "Picture : " + longName + ", 1, 2, 3, 4, 0",
                                         "Picture : Tree.png, inf, 2, 3, 4, 0"}));
    EXPECT_TRUE(drawer->ReadSucceeded());
    EXPECT_TRUE(folders.alerts.empty());
    ASSERT_EQ(1u, drawer->GetElements().size()); // the 700 m profile alone
    const THorizonProfile* profile = ProfileAt(*drawer, 0);
    ASSERT_NE(nullptr, profile);
    EXPECT_EQ(700.0, profile->GetDistance(nullptr));
    EXPECT_EQ(5u, profile->GetPoints().size()); // 45 and the four padding points
}

TEST_F(SceneryFileTest, ARoundTripKeepsEveryFieldInWholeNumbers)
{
    SavingEdition edition(true);
    auto drawer = Read("Trip.txt", Lines({"FarHorizon : 0, 17476, 0 : 0, 4369, 0 : ",
                                          "Profile : 0, 17476, 0 : 0, 4369, 0 : 5000 : Smooth", "Point : 0, 0",
                                          "Point : 90, 120.2", "Point : 180, 0", "Point : 270, 0",
                                          "Picture : Tree.png, 12.4, 60, 7.6, -0.4, 1027"}));
    ASSERT_TRUE(drawer->ReadSucceeded());
    drawer->MarkProfileChanged();
    drawer->SaveProfile();
    EXPECT_FALSE(drawer->HasUnsavedChanges());
    const std::string expected = Item(10269, 7) + "\r\n\r\n" + "FarHorizon : 0, 17476, 0 : 0, 4369, 0 : \r\n\r\n\r\n" +
                                 "\r\n\r\nProfile : 0, 17476, 0 : 0, 4369, 0 : 5000 : Smooth\r\n" +
                                 "Point : 0, 0\r\nPoint : 90, 120\r\nPoint : 180, 0\r\nPoint : 270, 0\r\n\r\n\r\n" +
                                 "Picture : Tree.png, 12, 60, 8, -0, 1027\r\n";
    EXPECT_EQ(expected, folders.ReadScenery("Trip.txt"));
    // Nothing is left beside the file.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folders.tree.Path("program/Data/Scenery")))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(1u, files);
    // Read back, the file gives the same text again.
    auto again = Read("Trip.txt", folders.ReadScenery("Trip.txt"));
    again->MarkProfileChanged();
    again->SaveProfile();
    EXPECT_EQ(expected, folders.ReadScenery("Trip.txt"));
}

TEST_F(SceneryFileTest, ASaveThatCannotBeWholeLeavesTheFileAndTheEditsAlone)
{
    const std::string original = Lines({"Profile : 0, 0, 0 : 0, 0, 0 : 900", "Point : 10, 10"});
    auto drawer = Read("Keep.txt", original);
    // An edition that cannot save: nothing written, the edits stay unsaved.
    {
        SavingEdition edition(false);
        drawer->MarkProfileChanged();
        drawer->SaveProfile();
        EXPECT_TRUE(drawer->HasUnsavedChanges());
        EXPECT_EQ(original, folders.ReadScenery("Keep.txt"));
    }
    // A picture whose line would pass 255 characters: an alert naming it, the file untouched.
    SavingEdition edition(true);
    const std::string longName(250, 'p');
    drawer->AddElement(std::make_unique<THorizonPict>(LStr255(longName.c_str()), 1, 20, 3, 0, 0));
    folders.alerts.clear();
    EXPECT_ANY_THROW(drawer->SaveProfile());
    EXPECT_TRUE(drawer->HasUnsavedChanges());
    EXPECT_EQ(original, folders.ReadScenery("Keep.txt"));
    ASSERT_EQ(1u, folders.alerts.size());
    EXPECT_NE(std::string::npos, folders.alerts[0].message.find(longName.substr(0, 40)));
}

TEST_F(SceneryFileTest, PictureNamesStayInsideTheSceneryFolder)
{
    folders.WriteScenery("Tree.png", "not really a picture");
    FSSpec spec{};
    EXPECT_EQ(noErr, MakeSceneryFileSpec(LStr255("Tree.png"), spec));
    EXPECT_EQ(fnfErr, MakeSceneryFileSpec(LStr255("Bush.png"), spec));
    for (const char* name : {"../Secret.txt", "sub/Tree.png", "sub\\Tree.png", "/etc/passwd", "..", ""}) {
        FSSpec untouched{};
        untouched.name[0] = 0;
        EXPECT_EQ(fnfErr, MakeSceneryFileSpec(LStr255(name), untouched)) << name;
        EXPECT_EQ(0, untouched.name[0]) << name;
    }
    // Such a picture is kept and written back.
    THorizonPict outside(LStr255("../x.png"), 0, 10, 1, 0, 0);
    EXPECT_EQ(fnfErr, outside.GetSpecError());
    EXPECT_EQ(Item(10068, 6) + " : ../x.png, 0, 10, 1, 0, 0", outside.MakeLine());
}

TEST_F(SceneryFileTest, TheFinderListsUsableSceneriesAndTheOtherFiles)
{
    folders.WriteScenery("Alps.txt", Lines({"Profile : 0, 0, 0 : 0, 0, 0 : 900", "Point : 10, 10"}));
    folders.WriteScenery("notes.txt", Lines({"Some notes about the hills", "nothing here is a record"}));
    folders.WriteScenery("old.scen", "binary");
    folders.WriteScenery("sky.jpg", "jpeg");
    folders.WriteScenery(Item(10068, 3) + ".txt", Lines({"FarHorizon : 0, 1, 0 : 0, 1, 0 : "}));
    UScenery finder;
    UScenery::SetProgramFinder(&finder);
    std::vector<std::string> names;
    for (const auto& file : finder.GetSceneryFiles()) {
        LStr255 name;
        file->GetDisplayName(name, true);
        names.push_back(name.ToStdString());
    }
    EXPECT_EQ((std::vector<std::string>{"Alps", Item(10068, 3)}), names);
    // Menu 709 lists Alps alone: its placeholder went, the default scenery is never in it.
    ASSERT_EQ(1, CountMenuItems(finder.GetSceneryMenu()));
    Str255 item;
    GetMenuItemText(finder.GetSceneryMenu(), 1, item);
    EXPECT_EQ("Alps", std::string(reinterpret_cast<const char*>(item + 1), item[0]));
    ASSERT_EQ(1u, finder.GetOtherFiles().size());
    ASSERT_EQ(1, CountMenuItems(finder.GetOtherMenu()));
    GetMenuItemText(finder.GetOtherMenu(), 1, item);
    EXPECT_EQ("sky", std::string(reinterpret_cast<const char*>(item + 1), item[0]));
    // Look-ups are exact and without the extension.
    EXPECT_NE(nullptr, UScenery::FindFileByName(LStr255("Alps"), nullptr));
    EXPECT_EQ(nullptr, UScenery::FindFileByName(LStr255("alps"), nullptr));
    EXPECT_EQ(nullptr, UScenery::FindFileByName(LStr255("Alps.txt"), nullptr));
    EXPECT_NE(nullptr, dynamic_cast<TScenery3File*>(finder.FindFileByName(LStr255(Item(10068, 3).c_str()))));
    EXPECT_TRUE(folders.alerts.empty());
    UScenery::SetProgramFinder(nullptr);
}

TEST_F(SceneryFileTest, WithoutASceneryFolderTheMenuKeepsItsItems)
{
    std::filesystem::remove_all(folders.tree.Path("program/Data/Scenery"));
    UScenery finder;
    EXPECT_TRUE(finder.GetSceneryFiles().empty());
    EXPECT_EQ(nullptr, finder.GetOtherMenu());
    EXPECT_EQ(1, CountMenuItems(finder.GetSceneryMenu())); // the resource's own item
    EXPECT_EQ(nullptr, finder.FindFileByName(LStr255("Alps")));
}

TEST_F(SceneryFileTest, AResetOfThePreferencesReadsOnlyTheRestoredDefaultSceneryAgain)
{
    const std::string profile = "Profile : 0, 0, 0 : 0, 0, 0 : 900";
    folders.WriteScenery("Alps.txt", Lines({profile, "Point : 10, 10"}));
    folders.WriteScenery(Item(10068, 3) + ".txt", Lines({"FarHorizon : 0, 1, 0 : 0, 1, 0 : "}));
    MakeSceneryFinder();
    auto drawerOf = [](const std::string& name) {
        auto* file = dynamic_cast<TScenery3File*>(UScenery::FindFileByName(LStr255(name.c_str()), nullptr));
        return file != nullptr ? file->GetDrawer() : nullptr;
    };
    T3DHorizonDrawer* alps = drawerOf("Alps");
    T3DHorizonDrawer* standard = drawerOf(Item(10068, 3));
    ASSERT_NE(nullptr, alps);
    ASSERT_NE(nullptr, standard);
    const size_t alpsCount = alps->GetElements().size();
    const size_t standardCount = standard->GetElements().size();
    // Both files change on disk; the factory copy of the default one is what a reset restores.
    folders.WriteScenery("Alps.txt", Lines({profile, "Point : 10, 10", profile, "Point : 20, 20"}));
    folders.WriteScenery(Item(10068, 3) + ".txt",
                         Lines({"FarHorizon : 0, 1, 0 : 0, 1, 0 : ", profile, "Point : 10, 10"}));
    ResetSceneries(false); // nothing was restored
    EXPECT_EQ(standardCount, standard->GetElements().size());
    ResetSceneries(true);
    EXPECT_EQ(standardCount + 1, standard->GetElements().size());
    EXPECT_EQ(alpsCount, alps->GetElements().size()); // its edits are its own
    RemoveHorizonServices();
    EXPECT_EQ(nullptr, UScenery::GetProgramFinder());
}
