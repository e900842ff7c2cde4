// The themes: description files, the normal and alternate colours, the search of the themes
// folder with its menu items, the choice of the current theme and the interface images.
#include "ui/themes/InterfaceImages.h"
#include "ui/themes/TTheme.h"
#include "ui/themes/ThemeColours.h"
#include "ui/themes/ThemeHost.h"
#include "ui/themes/ThemeList.h"
#include "ui/themes/ThemeSelection.h"

#include "cmake/TestPaths.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/ThemeImages.h"
#include "framework/menus/LMenu.h"
#include "framework/panes/ButtonImage.h"
#include "framework/product/TProduct.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinMenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- The application's answers, set by each test ----
bool sRedMode = false;
bool sStartingUp = false;
int16_t sPreference = 2;
int sRefreshes = 0;
const SThemeHost kHost{[] { return true; }, [] { return sRedMode; }, [] { return sStartingUp; },
                       [] { return sPreference; }, [] { ++sRefreshes; }};

// ---- Images that load when their file exists ----
std::vector<std::string> sLoads;
class FakeImage : public TButtonImage {
public:
    bool LoadByName(const LString&) override { return false; }
    bool IsValid() const override { return mLoaded; }
    TPoint16 GetOriginalSize() const override { return TPoint16{1, 1}; }
    void DrawInRect(const TRect16&, int32_t, float) override {}
    bool IsLoaded() const override { return mLoaded; }
    void Purge() override { mLoaded = false; }
    bool LoadFileIfNeeded(const FSSpec& file) override
    {
        mFile.assign(reinterpret_cast<const char*>(file.name + 1), file.name[0]);
        sLoads.push_back(mFile);
        mLoaded = fs::is_regular_file(mFile);
        return mLoaded;
    }
    bool mLoaded = false;
    std::string mFile;
};
std::unique_ptr<TButtonImage> MakeFake() { return std::make_unique<FakeImage>(); }

std::string Key(int16_t item) { return std::string(LStr255(kThemeKeyList, item).Chars(), LStr255(kThemeKeyList, item).Length()); }

void WriteValues(const fs::path& file, const std::map<int16_t, std::string>& values)
{
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NocturoValues>\n";
    for (const auto& [item, value] : values)
        out << "<Value key=\"" << Key(item) << "\" value=\"" << value << "\">\n";
    out << "</NocturoValues>\n";
}

std::string Text(const LString& s) { return std::string(s.Chars(), s.Length()); }

const int16_t kAllNumbers[27] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                 21, 22, 23, 24, 25, 26, 27, 28};

class ThemesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        ASSERT_EQ(opened, 0) << "build nc_resources first";
        mRoot = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                ("themes-" + std::to_string(++sCount));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        ResetThemeListForTesting();
        DisposeInterfaceImagesForTesting();
        SetButtonImageFactory(&MakeFake);
        SetThemeHost(&kHost);
        sRedMode = sStartingUp = false;
        sPreference = 2;
        sRefreshes = 0;
        sLoads.clear();
    }
    void TearDown() override
    {
        ResetThemeListForTesting();
        DisposeInterfaceImagesForTesting();
        SetButtonImageFactory(nullptr);
        SetThemeHost(nullptr);
        SetInterfaceImageProvider(nullptr);
    }
    // A theme folder with its description file and, unless left out, every image.
    fs::path MakeTheme(const std::string& folder, const std::string& name,
                       const std::vector<int16_t>& missingItems = {})
    {
        const fs::path dir = mRoot / folder;
        fs::create_directories(dir);
        WriteValues(dir / "Theme.txt", {{93, name}});
        for (int16_t item : {6, 7, 24, 30, 32, 33, 34, 35, 44, 51, 59, 60, 61, 62, 63, 64, 65, 66,
                             67, 68, 69, 70, 71, 72, 73, 74, 75}) {
            if (std::find(missingItems.begin(), missingItems.end(), item) == missingItems.end())
                std::ofstream(dir / Text(LStr255(10174, item))) << "x";
        }
        return dir;
    }
    std::string Folder() const { return mRoot.string() + "/"; }

    fs::path mRoot;
    static int sCount;
};
int ThemesTest::sCount = 0;

} // namespace

TEST_F(ThemesTest, DescriptionFileKeysAndTheirForms)
{
    TValueList empty;
    TTheme plain;
    plain.ReadFromValueList(empty);
    EXPECT_EQ(plain.GetID(), -1);
    LStr255 name;
    plain.GetName(name);
    EXPECT_EQ(Text(name), "Empty");
    RGBColor colour{1, 1, 1};
    plain.GetListTextColour(colour);
    EXPECT_EQ(colour, (RGBColor{0, 0, 0}));

    WriteValues(mRoot / "t.txt", {{92, "7"}, {93, ""}, {107, "yes"}, {95, "100, 200"},
                                  {99, " 1 ,2, 3 "}, {101, "5, x, 9"}, {108, "70000"}});
    FSSpec spec{};
    const std::string path = (mRoot / "t.txt").string();
    ASSERT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, false), noErr);
    std::unique_ptr<TValueList> values(TValueList::NewFromFile(spec, false));
    ASSERT_NE(values, nullptr);
    TTheme theme;
    theme.ReadFromValueList(*values);
    EXPECT_EQ(theme.GetID(), 7);
    theme.GetName(name);
    EXPECT_EQ(Text(name), "Empty"); // an empty name keeps the name
    EXPECT_FALSE(theme.UsesAlternateColours()); // only "Yes" is true
    theme.GetButtonTitleColour(colour);
    EXPECT_EQ(colour, (RGBColor{100, 200, 0}));
    theme.GetListTextColour(colour);
    EXPECT_EQ(colour, (RGBColor{1, 2, 3}));
    theme.GetFieldTextColour(colour);
    EXPECT_EQ(colour, (RGBColor{5, 0, 0})); // a malformed number ends the colour
    theme.GetAlternateTextColour(colour);
    EXPECT_EQ(colour, (RGBColor{0, 0, 0})); // out of range changes nothing
}

TEST_F(ThemesTest, NormalAndAlternateFormsFollowNightVisionAndTheTheme)
{
    struct Row {
        bool red;
        bool alternateFlag;
        bool pairIsAlternate;
        bool usesAlternate;
    };
    const Row rows[] = {{false, false, false, false}, {true, false, true, false},
                        {false, true, true, true}, {true, true, true, true}};
    class ThemeEdition : public TProduct {
    public:
        ThemeEdition() : TProduct(false) {}
        int16_t GetStringListID() const override { return 10000; }
        bool GetDocumentWindowIDs(int16_t& a, int16_t& b) const override { a = b = 2980; return false; }
        char GetEditionLetter() const override { return 'f'; }
        double GetFirstJulianDate() const override { return 0.0; }
        double GetLastJulianDate() const override { return 3000000.0; }
        bool HasThemes() const override { return true; }
    } edition;
    for (const Row& row : rows) {
        ResetThemeListForTesting();
        const fs::path dir = mRoot / (std::string("r") + char('0' + row.red) + char('0' + row.alternateFlag));
        fs::create_directories(dir);
        WriteValues(dir / "Theme.txt", {{99, "1, 1, 1"}, {100, "2, 2, 2"}, {101, "4, 4, 4"},
                                        {107, row.alternateFlag ? "Yes" : "No"},
                                        {108, "8, 8, 8"}, {109, "9, 9, 9"}});
        BuildThemeListFrom((mRoot.string() + "/").c_str(), nullptr, true);
        sRedMode = row.red;
        // every theme folder of the root is listed; take the one of this row
        for (int16_t i = 0; i < GetThemeCount(); ++i) {
            FSSpec folder{};
            GetThemeAt(i)->GetFolderSpec(folder);
            if (std::string(reinterpret_cast<const char*>(folder.name + 1), folder.name[0]).find(dir.filename().string()) != std::string::npos)
                sCurrentThemeIndex = uint8_t(i);
        }
        RGBColor colour{};
        GetThemeColour(colour);
        EXPECT_EQ(colour.red, row.pairIsAlternate ? 2 : 1) << row.red << row.alternateFlag;
        EXPECT_EQ(CurrentThemeUsesAlternateColours(), row.usesAlternate);
        GetThemeFieldTextColour(colour);
        EXPECT_EQ(colour.red, row.usesAlternate ? 8 : (row.pairIsAlternate ? 0 : 4));
        GetThemeAlternateFillColour(colour);
        EXPECT_EQ(colour.red, row.usesAlternate ? 9 : 65535);
        sStartingUp = true;
        EXPECT_FALSE(CurrentThemeUsesAlternateColours()); // never while starting up
        sStartingUp = false;
    }
}

TEST_F(ThemesTest, ThemeFoldersBecomeMenuItemsWithoutGaps)
{
    MakeTheme("a", "Alpha");
    fs::create_directories(mRoot / "b"); // no description file
    MakeTheme("c", "Gamma");
    fs::create_directories(mRoot / "d");
    fs::create_directories(mRoot / "elsewhere");
    fs::create_symlink(mRoot / "elsewhere", mRoot / "d" / "Theme.txt"); // a link to a folder
    MakeTheme("e", "-(Epsilon");
    std::ofstream(mRoot / "plain.txt") << "a plain file";

    LMenu menu(CreatePopupMenu(), nullptr, 0);
    menu.InsertItem(LStr255("-("), 0, 0); // the placeholder separator
    BuildThemeListFrom(Folder().c_str(), &menu, true);
    ASSERT_EQ(GetThemeCount(), 3);
    ASSERT_EQ(menu.CountItems(), 3);
    const char* names[] = {"Alpha", "Gamma", "-(Epsilon"};
    for (int16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(menu.GetItemCommand(int16_t(i + 1)), 6151 + i);
        LStr255 text;
        GetThemeAt(i)->GetName(text);
        EXPECT_EQ(Text(text), names[i]);
    }
    LStr255 third;
    menu.GetItemText(3, third);
    EXPECT_NE(third.Length(), 0) << "a theme's name never becomes a separator";

    ResetThemeListForTesting();
    BuildThemeListFrom(Folder().c_str(), nullptr, false);
    EXPECT_EQ(GetThemeCount(), 1) << "an edition without themes lists the first valid folder";
}

TEST_F(ThemesTest, AtMostTenThemeItemsAndNoLimitWithoutAMenu)
{
    for (int i = 0; i < 12; ++i)
        MakeTheme("t" + std::to_string(10 + i), "T" + std::to_string(i));
    LMenu menu(CreatePopupMenu(), nullptr, 0);
    menu.InsertItem(LStr255("-("), 0, 0);
    BuildThemeListFrom(Folder().c_str(), &menu, true);
    EXPECT_EQ(GetThemeCount(), 10);
    EXPECT_EQ(menu.CountItems(), 10);
    EXPECT_EQ(menu.GetItemCommand(10), 6160);
    ResetThemeListForTesting();
    BuildThemeListFrom(Folder().c_str(), nullptr, true);
    EXPECT_EQ(GetThemeCount(), 12);
}

TEST_F(ThemesTest, ThePreferenceIsClampedToTheLastTheme)
{
    struct Row {
        int16_t preference;
        int themes;
        uint8_t current;
    };
    for (const Row& row : {Row{2, 2, 1}, Row{258, 4, 2}, Row{-1, 3, 2}, Row{0, 3, 0}}) {
        ResetThemeListForTesting();
        for (int i = 0; i < row.themes; ++i)
            AddThemeToList(new TTheme());
        sPreference = row.preference;
        EnsureThemeLoaded();
        EXPECT_EQ(sCurrentThemeIndex, row.current) << row.preference;
        EXPECT_TRUE(sThemeImagesLoaded);
    }
}

TEST_F(ThemesTest, ImagesLoadFromTheCurrentThemeAndStayTheSameObjects)
{
    const fs::path first = MakeTheme("a", "A", {30}); // no button face
    const fs::path second = MakeTheme("b", "B");
    BuildThemeListFrom(Folder().c_str(), nullptr, true);
    sPreference = 0;
    InstallThemeInterfaceImages();
    EnsureThemeLoaded();
    ASSERT_EQ(sLoads.size(), 27u);
    EXPECT_EQ(fs::path(sLoads[0]).filename(), "DividerHorizontal.png"); // image 3 loads first
    EXPECT_EQ(fs::path(sLoads[11]).filename(), "ButtonFace.png");       // image 0 twelfth
    LStr255 name;
    std::vector<TButtonImage*> images;
    for (int16_t number : kAllNumbers) {
        images.push_back(GetInterfaceImageTexture(number, name));
        ASSERT_NE(images.back(), nullptr) << number;
        EXPECT_EQ(images.back()->IsLoaded(), number != 0) << number;
    }
    EXPECT_EQ(Text(name), "ToolIconsAlt.png"); // the name comes on every call
    EXPECT_EQ(sLoads.size(), 27u) << "loaded and failed images are not tried again";
    for (int16_t number : {1, 2, 29, -1})
        EXPECT_EQ(GetInterfaceImageTexture(number, name), nullptr);

    SelectTheme(1);
    EXPECT_EQ(sRefreshes, 1);
    EXPECT_EQ(sLoads.size(), 54u);
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(GetInterfaceImageTexture(kAllNumbers[i], name), images[i]);
        EXPECT_TRUE(images[i]->IsLoaded());
        EXPECT_EQ(static_cast<FakeImage*>(images[i])->mFile.rfind(second.string(), 0), 0u);
    }
    SelectTheme(1);  // the current theme: nothing
    SelectTheme(2);  // not a theme: nothing
    EXPECT_EQ(sRefreshes, 1);
    EXPECT_EQ(sLoads.size(), 54u);
    SelectTheme(0);
    EXPECT_FALSE(images[0]->IsLoaded()); // the switch back tried the missing face again
    EXPECT_EQ(sLoads.size(), 81u);
    EXPECT_EQ(static_cast<FakeImage*>(images[1])->mFile.rfind(first.string(), 0), 0u);

    ReleaseThemeImagesIfLoaded();
    EXPECT_FALSE(images[1]->IsLoaded());
    EnsureThemeLoaded(); // already ran: nothing
    EXPECT_EQ(sLoads.size(), 81u);
    EXPECT_NE(GetInterfaceImageTexture(3, name), nullptr);
    EXPECT_TRUE(images[1]->IsLoaded()) << "asked for again, it loads on demand";
}

TEST_F(ThemesTest, WithoutAnyThemeTheFallbackAnswers)
{
    BuildThemeListFrom((mRoot.string() + "/none/").c_str(), nullptr, true);
    EXPECT_EQ(GetThemeCount(), 0);
    sPreference = 5;
    EnsureThemeLoaded();
    EXPECT_EQ(sCurrentThemeIndex, 0);
    RGBColor colour{1, 1, 1};
    GetThemeTextBoxColour(colour);
    EXPECT_EQ(colour, (RGBColor{0, 0, 0}));
    LStr255 name;
    TButtonImage* image = GetThemeInterfaceImage(13, name);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->IsLoaded());
    EXPECT_TRUE(sLoads.empty()) << "no theme names no file";
    SelectTheme(0);
    EXPECT_EQ(sRefreshes, 0);
}

TEST_F(ThemesTest, ImageFilesLieInTheThemeFolder)
{
    TTheme* theme = new TTheme();
    FSSpec folder{};
    folder.name[0] = 10;
    std::memcpy(folder.name + 1, "/x/themes/", 10);
    theme->SetFolderSpec(folder);
    AddThemeToList(theme);
    FSSpec file{};
    ASSERT_TRUE(ResolveThemeImageFile(LStr255("A.png"), file));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.name + 1), file.name[0]), "/x/themes/A.png");
    folder.name[0] = 9;
    theme->SetFolderSpec(folder);
    ASSERT_TRUE(ResolveThemeImageFile(LStr255("A.png"), file));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.name + 1), file.name[0]), "/x/themes/A.png");
    std::string longName(250, 'n');
    EXPECT_FALSE(ResolveThemeImageFile(LStr255(longName.c_str()), file)) << "never cut into another path";
    EXPECT_EQ(file.name[0], 0);
}
