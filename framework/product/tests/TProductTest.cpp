// The edition profile's base class: its texts (product name markers, build identifier, splash
// line, window titles), the profile file, the program-wide pointer and what it installs behind
// the foundation, and the answers it takes from the application object.

#include "framework/product/TProduct.h"

#include "foundation/folders/ProductServices.h"
#include "foundation/folders/tests/FoldersTestSupport.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/ValueListProduct.h"
#include "framework/product/ProductAppState.h"
#include "framework/shell/ShellGlobals.h"

#include "framework/shell/WinMain.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The program's entry may be linked in; this test program has no application to run.
bool RunApplication()
{
    return false;
}

namespace {

constexpr int16_t kTestList = 5016;

// A profile with the least an edition must give.
class TTestEdition : public TProduct {
public:
    explicit TTestEdition(char letter = 'l', bool variant = false)
        : TProduct(variant), mLetter(letter) {}
    int16_t GetStringListID() const override { return kTestList; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1067;
        return false;
    }
    char GetEditionLetter() const override { return mLetter; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 1.0; }

private:
    char mLetter;
};

std::string Text(const LString& text) { return text.ToStdString(); }

std::vector<std::string> EditionList(const std::string& titleTemplate)
{
    return {"", "Nocturo Test 6 ", "Test", "Data", "Nocturo Test", "NOCTURO", titleTemplate,
            "Default View.NCF"};
}

class ProductTest : public nc_test::ProgramLayout {
protected:
    void SetUp() override
    {
        ProgramLayout::SetUp();
        // The program's own resource file (the value-list words, the folder names) under the
        // lists that these tests vary.
        CloseAllResourceFiles();
        ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), noErr)
            << "build the resource file (target nc_resources) first";
        nc_test::OpenStringLists({
            {kTestList, EditionList("Nocturo - *")},
            {5004, {"L"}},
            {5020, {"", "Version @1.@2.@3 (@4@1@2@3@5-@6@7)"}},
            {5022, {"en", "English"}},
            {10040, {"Profiles"}},
            {10063, {".nco", ".mov", ".NCF", ".ncd"}},
            {10108, std::vector<std::string>(148)},
        });
        // Only the two profile keys matter here.
        std::vector<std::string> keys(148);
        keys[43] = "Profile Version";
        keys[147] = "Product Name";
        nc_test::OpenStringLists({{10108, keys}});
        GetStringListCache().Flush();
        mTree.MakeFolder("program/Data");
        mPreviousHandler = SetAlertHandler([this](const AlertRequest& request) {
            mShownAlerts.push_back(Text(request.message) + "|" + Text(request.explanation));
            return kAlertAnswerCancel;
        });
    }
    void TearDown() override
    {
        SetAlertHandler(mPreviousHandler);
        GetStringListCache().Flush();
        ProgramLayout::TearDown();
    }

    // Another window-title template for the edition's list.
    void UseTitleTemplate(const std::string& titleTemplate)
    {
        nc_test::OpenStringLists({{kTestList, EditionList(titleTemplate)}});
        GetStringListCache().Flush();
    }
    void UseSplashTemplate(const std::string& splashTemplate)
    {
        nc_test::OpenStringLists({{5020, {"", splashTemplate}}});
        GetStringListCache().Flush();
    }

    // Lays a profile file into the data folder's profile sub-folder and locates the data folder.
    void WriteProfileFile(const std::string& name, const std::string& bytes)
    {
        mTree.Write("program/Data/Profiles/" + name, bytes);
        ASSERT_TRUE(LocateDataFolder());
    }
    static std::string ProfileText(const std::string& entries)
    {
        return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n" + entries
            + "</NocturoValues>\r\n";
    }

    AlertHandler mPreviousHandler;
    std::vector<std::string> mShownAlerts;
};

std::string Substituted(const TProduct& product, const std::string& text)
{
    LStr255 value(text.c_str());
    product.SubstituteProductName(value);
    return Text(value);
}

TEST_F(ProductTest, BuildIdentifierAndVersionText)
{
    const TTestEdition standard('l', false);
    LStr255 id;
    standard.GetBuildID(id, true);
    EXPECT_EQ(Text(id), "l601c-enL");
    standard.GetBuildID(id, false);
    EXPECT_EQ(Text(id), "l6xxc-enL");
    standard.GetVersionText(id);
    EXPECT_EQ(Text(id), "Nocturo Test 6 l601c-enL");

    const TTestEdition variant('k', true);
    variant.GetBuildID(id, false);
    EXPECT_EQ(Text(id), "k6xxe-enL");
    EXPECT_TRUE(variant.GetVariantFlag());
}

TEST_F(ProductTest, SubstitutesTheFirstMarkerOfEachKind)
{
    const TTestEdition product;
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"@NC@NC", "Nocturo Test@NC"},
        {"Quit @NC @V?", "Quit Nocturo Test Nocturo Test 6 l601c-enL?"},
        {"@V and @V", "Nocturo Test 6 l601c-enL and @V"},
        {"no markers @N C", "no markers @N C"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Substituted(product, c.text), c.expected) << c.text;

    // A replacement past 255 characters loses its tail.
    const std::string longText = std::string(250, 'x') + "@NC";
    const std::string result = Substituted(product, longText);
    EXPECT_EQ(result, std::string(250, 'x') + "Noctu");
}

TEST_F(ProductTest, ANameHoldingTheVersionMarkerGetsTheVersion)
{
    TTestEdition product;
    std::unique_ptr<TValueList> list(new TValueList());
    list->SetStringRes(10108, 148, LStr255("Star @V"), false);
    product.ReadProfileList(*list);
    EXPECT_EQ(Substituted(product, "@NC"), "Star Nocturo Test 6 l601c-enL");
}

TEST_F(ProductTest, SplashLineReplacesEachMarkerOnce)
{
    const TTestEdition product('d', true);
    EXPECT_EQ(Text(product.GetSplashVersionText()), "Version 6.0.1 (d@1@2@3e-enL)");
    UseSplashTemplate("plain text");
    EXPECT_EQ(Text(product.GetSplashVersionText()), "plain text");
    UseSplashTemplate("@7@6@5@4@3@2@1");
    EXPECT_EQ(Text(product.GetSplashVersionText()), "Lened106");
}

TEST_F(ProductTest, WindowTitlesAndDocumentNames)
{
    const TTestEdition product;
    LStr255 title, name;
    product.MakeWindowTitle(LStr255("Orion"), title);
    EXPECT_EQ(Text(title), "Nocturo - Orion");
    product.GetDocumentNameFromTitle(title, name);
    EXPECT_EQ(Text(name), "Orion");
    // A title equal to the fixed part, or one not beginning with it, comes back whole.
    product.GetDocumentNameFromTitle(LStr255("Nocturo - "), name);
    EXPECT_EQ(Text(name), "Nocturo - ");
    product.GetDocumentNameFromTitle(LStr255("Orion"), name);
    EXPECT_EQ(Text(name), "Orion");

    // With the "*" first the fixed part stands at the end, so the whole title comes back.
    UseTitleTemplate("* - Nocturo");
    product.MakeWindowTitle(LStr255("Orion"), title);
    EXPECT_EQ(Text(title), "Orion - Nocturo");
    product.GetDocumentNameFromTitle(title, name);
    EXPECT_EQ(Text(name), "Orion - Nocturo");

    // A long file name makes a title cut at 255 characters, and its name stays within them.
    UseTitleTemplate("Nocturo - *");
    const LStr255 longName(std::string(255, 'n').c_str());
    product.MakeWindowTitle(longName, title);
    EXPECT_EQ(title.Length(), 255);
    product.GetDocumentNameFromTitle(title, name);
    EXPECT_EQ(Text(name), std::string(245, 'n'));
}

TEST_F(ProductTest, ATemplateWithoutStarGivesTheNameOverrideAsEveryTitle)
{
    UseTitleTemplate("Nocturo");
    TTestEdition product;
    LStr255 title, name;
    product.MakeWindowTitle(LStr255("Orion"), title);
    EXPECT_EQ(Text(title), "Nocturo");

    WriteProfileFile("l.ncd", ProfileText("<Value key=\"Product Name\" value=\"Planetarium One\">\r\n"));
    product.ReadProfileFile();
    product.MakeWindowTitle(LStr255("Orion"), title);
    EXPECT_EQ(Text(title), "Planetarium One");
    product.GetDocumentNameFromTitle(LStr255("Nocturo Orion"), name);
    EXPECT_EQ(Text(name), " Orion");
    product.GetDocumentNameFromTitle(LStr255("Planetarium One"), name);
    EXPECT_EQ(Text(name), "Planetarium One");
}

TEST_F(ProductTest, AProfileFileRenamesTheProductInTitlesAlertsAndHeaders)
{
    UseTitleTemplate("@NC - *");
    TTestEdition product;
    WriteProfileFile("l.ncd", ProfileText("<Value key=\"Product Name\" value=\"Sky Lab\">\r\n"
                                          "<Value key=\"Profile Version\" value=\"2.5\">\r\n"));
    product.ReadProfileFile();

    LStr255 text;
    product.GetProductName(text);
    EXPECT_EQ(Text(text), "Sky Lab");
    GetProductServices().GetProductName(text);
    EXPECT_EQ(Text(text), "Sky Lab");
    product.GetProfileVersion(text);
    EXPECT_EQ(Text(text), "2.5");
    DoAlert(0, 0, LStr255("@NC could not open it."), LStr255("Update @V."));
    ASSERT_EQ(mShownAlerts.size(), 1u);
    EXPECT_EQ(mShownAlerts[0], "Sky Lab could not open it.|Update Nocturo Test 6 l601c-enL.");
    GetValueListProduct().GetVersionCode(text, true);
    EXPECT_EQ(Text(text), "l601c-enL");
}

TEST_F(ProductTest, ProfileFilesThatChangeNothing)
{
    const std::string longName(300, 'z');
    const struct {
        const char* what;
        std::string file; // "" writes no file
        const char* name;
        const char* version;
    } cases[] = {
        {"no file", "", "Nocturo Test", ""},
        {"empty name key", ProfileText("<Value key=\"Product Name\" value=\"\">\r\n"), "Nocturo Test", ""},
        {"cut text", ProfileText("<Value key=\"Product Name\" value=\"Sky\">\r\n<Value key=\"Profile"),
         "Nocturo Test", ""},
        {"not a value list", "\x01\x02 binary", "Nocturo Test", ""},
        {"control characters",
         ProfileText("<Value key=\"Product Name\" value=\"Sky\x07Lab\">\r\n"
                     "<Value key=\"Profile Version\" value=\"3\tbeta\">\r\n"),
         "Nocturo Test", ""},
        {"only a version", ProfileText("<Value key=\"Profile Version\" value=\"7\">\r\n"), "Nocturo Test", "7"},
        {"another edition's file", "k.ncd", "Nocturo Test", ""},
    };
    for (const auto& c : cases) {
        TTestEdition product;
        if (c.file == "k.ncd")
            WriteProfileFile("k.ncd", ProfileText("<Value key=\"Product Name\" value=\"Other\">\r\n"));
        else if (!c.file.empty())
            WriteProfileFile("l.ncd", c.file);
        else
            ASSERT_TRUE(LocateDataFolder());
        product.ReadProfileFile();
        LStr255 text;
        product.GetProductName(text);
        EXPECT_EQ(Text(text), c.name) << c.what;
        product.GetProfileVersion(text);
        EXPECT_EQ(Text(text), c.version) << c.what;
        std::filesystem::remove_all(mTree.Path("program/Data/Profiles"));
    }

    // A text longer than 255 characters (only a block holds one) is cut.
    TTestEdition product;
    WriteProfileFile("l.ncd", ProfileText("<Block key=\"Product Name\" size=\"300\">" + longName + "</Block>\r\n"));
    product.ReadProfileFile();
    LStr255 text;
    product.GetProductName(text);
    EXPECT_EQ(Text(text), std::string(255, 'z'));
}

TEST_F(ProductTest, TheSolarWeatherFileIsFoundByItsExactNameOnly)
{
    std::vector<std::string> folders(25);
    folders[1] = ".txt";
    folders[6] = "Defaults";
    folders[21] = "Weather";
    folders[24] = "Set Aside";
    std::vector<std::string> names(15);
    names[14] = "Solar Weather";
    nc_test::OpenStringLists({{5001, folders}, {10000, names}});
    GetStringListCache().Flush();
    ASSERT_TRUE(LocateDataFolder());
    TTestEdition product;
    EXPECT_FALSE(product.HasSolarWeatherFile()) << "no folder";
    mTree.MakeFolder("program/Data/Weather");
    mTree.Write("program/Data/Weather/solar weather.txt", "x");
    mTree.Write("program/Data/Weather/Solar Weather.txt.qtr", "x");
    mTree.Write("program/Data/Weather/Solar Weather.htm", "x");
    EXPECT_FALSE(product.HasSolarWeatherFile()) << "another case, a side file, another ending";
    mTree.Write("program/Data/Weather/Solar Weather.txt", "x");
    EXPECT_TRUE(product.HasSolarWeatherFile());
}

TEST_F(ProductTest, TheProgramWideProfileAndWhatItInstalls)
{
    EXPECT_EQ(GetProduct(false), nullptr);
    SetProductMaker(nullptr);
    EXPECT_EQ(GetProduct(true), nullptr);
    auto first = std::make_unique<TTestEdition>('l');
    EXPECT_EQ(GetProduct(false), first.get());
    EXPECT_EQ(&GetProductServices(), first.get());
    auto second = std::make_unique<TTestEdition>('k');
    EXPECT_EQ(GetProduct(true), second.get());
    // Destroying a profile that is not the current one leaves the current one in place.
    first.reset();
    EXPECT_EQ(GetProduct(false), second.get());
    EXPECT_EQ(&GetValueListProduct(), second.get());
    second.reset();
    EXPECT_EQ(GetProduct(false), nullptr);
    LStr255 code;
    GetValueListProduct().GetVersionCode(code, false);
    EXPECT_EQ(Text(code).substr(0, 1), "N");
    // Without a profile alerts go out as written.
    DoAlert(0, 0, LStr255("@NC"), LStr255(""));
    EXPECT_EQ(mShownAlerts.back(), "@NC|");

    static TProduct* made = nullptr;
    SetProductMaker([]() -> TProduct* { return made = new TTestEdition('y'); });
    TProduct* product = GetProduct(true);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product, made);
    EXPECT_EQ(GetProduct(true), product);
    EXPECT_EQ(product->GetEditionLetter(), 'y');
    delete product;
    SetProductMaker(nullptr);
    EXPECT_EQ(GetProduct(false), nullptr);
}

TEST_F(ProductTest, TheUnattendedRendererShowsNoAlerts)
{
    const TTestEdition renderer('s');
    EXPECT_EQ(DoAlert(0, 0, LStr255("Question"), LStr255("")), kAlertAnswerOK);
    EXPECT_TRUE(mShownAlerts.empty());
}

class TFakeApplication : public TProductAppState {
public:
    int32_t GetFirstDomePort() const override { return 7001; }
    int32_t GetSecondDomePort() const override { return 7002; }
    bool IsDomeLinkSwitchOn() const override { return true; }
    bool GetDomeViewPreference() const override { return true; }
};

TEST_F(ProductTest, BaseAnswersAboutTheApplicationAndTheShell)
{
    const TTestEdition product;
    EXPECT_EQ(product.GetDomePort(), 0);
    TFakeApplication application;
    InstallProductAppState(&application);
    EXPECT_EQ(product.GetDomePort(), 7001);
    // The base profile takes no dome-link switch or dome-view preference.
    EXPECT_FALSE(product.IsDomeLinkOn());
    EXPECT_FALSE(product.GetDomeViewPreference());
    InstallProductAppState(nullptr);

    // The mouse-down flag is the shell's one flag.
    TTestEdition writer;
    writer.SetMouseDownInProgress(true);
    EXPECT_TRUE(IsMouseDownInProgress());
    EXPECT_TRUE(writer.IsMouseDownInProgress());
    SetMouseDownInProgress(false);
    EXPECT_FALSE(writer.IsMouseDownInProgress());
}

TEST_F(ProductTest, FineZoomAllowsAHundredAndTwentyTimesTheCoarseLimit)
{
    const TTestEdition product;
    const double ratio = product.GetMinFieldOfView(true) / product.GetMinFieldOfView(false);
    EXPECT_NEAR(ratio, 120.0, 120.0 * 1e-12);
    char tool = 5;
    product.AdjustMouseTool(tool);
    EXPECT_EQ(tool, 5);
    bool hover = true;
    product.AdjustHoverInfoDefault(hover);
    EXPECT_TRUE(hover);
}

} // namespace
