// The constellation data item on the built resources and figure files: the lookup's answers for
// real stars and either side of boundaries, the poles and label points, the names, the handler
// and its maker, and the figure sets with their ids, look-ups and bad files.

#include "guides/constellations/ConstellationLog.h"
#include "guides/constellations/TConstellationDI.h"
#include "guides/constellations/TConstellationLH.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "layers/framework/TLayer.h"
#include "layers/handlers/TDataFolderScan.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/Menus.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace cl = constellations;
namespace fs = std::filesystem;

namespace {

TCartesian FromDegrees(double raDegrees, double decDegrees)
{
    const double a = raDegrees * M_PI / 180.0, d = decDegrees * M_PI / 180.0;
    return TCartesian(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d));
}

// A place given in the boundary frame (RA hours, Dec degrees), as a J2000 direction.
TCartesian FromB1875(double raHours, double decDegrees)
{
    return cl::FromBoundaryFrame(FromDegrees(raHours * 15.0, decDegrees));
}

std::string Text(const LString& s)
{
    return std::string(s.Chars(), s.Length());
}

// The program's resource file for one test, closed again after it.
class WithResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr"), &mResources), 0);
        Handle boundaries = GetResource(FourCharCode(0x436F4432), 0);
        ASSERT_NE(boundaries, nullptr)
            << "build the constellation data (target nc_constellation_data) first";
        ReleaseResource(boundaries);
    }
    void TearDown() override { CloseResFile(mResources); }
    int16_t mResources = 0;
};

class ConstellationData : public WithResources
{
protected:
    void SetUp() override
    {
        WithResources::SetUp();
        item = std::make_unique<TConstellationDI>();
    }
    void TearDown() override
    {
        item.reset();
        WithResources::TearDown();
    }
    std::unique_ptr<TConstellationDI> item;
};

fs::path TempFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("nocturo-constellations-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The record text of a star at the place: its direction words, magnitude code 128, the rest 0.
std::string RecordText(double raDegrees, double decDegrees)
{
    uint8_t bytes[28] = {};
    cl::WriteFixedVector(FromDegrees(raDegrees, decDegrees), bytes);
    bytes[15] = 128;
    static const char digits[] = "0123456789abcdef";
    std::string out = "HTS:";
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A figure-set file of one figure between Betelgeuse and Rigel, given by their records.
std::string SetFile(const std::string& setName, const std::string& figureName, int number = 59)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NocturoValues>\n"
           "<Value key=\"SetName\" value=\"" +
           setName +
           "\">\n"
           "<Value key=\"1Name\" value=\"" +
           figureName +
           "\">\n"
           "<Value key=\"1Constellation\" value=\"" +
           std::to_string(number) +
           "\">\n"
           "<Value key=\"1Line1\" value=\"0, " +
           RecordText(88.79294, 7.40706) + " Betelgeuse, " + RecordText(78.63423, -8.20164) +
           " Rigel\">\n"
           "</NocturoValues>\n";
}

} // namespace

TEST_F(ConstellationData, RealStarsFallInTheirConstellations)
{
    const struct
    {
        const char* star;
        double ra, dec;
        int number;
    } stars[] = {
        {"Sirius", 101.28716, -16.71612, 13},    {"Polaris", 37.95456, 89.26411, 84},
        {"Betelgeuse", 88.79294, 7.40706, 59},   {"Vega", 279.23473, 38.78369, 51},
        {"alpha Cen", 219.90206, -60.83399, 18}, {"Acrux", 186.64956, -63.09909, 29},
        {"Antares", 247.35192, -26.43200, 72},   {"Alpheratz", 2.09653, 29.09043, 0},
        {"Unukalhai", 236.06698, 6.42563, 75},   {"eta Ser", 275.32750, -2.89883, 76},
        {"theta Ser", 284.05496, 4.20360, 76},   {"sigma Oct", 317.195, -88.956, 57},
    };
    for (const auto& s : stars)
        EXPECT_EQ(item->FindConstellationAt(FromDegrees(s.ra, s.dec)), s.number) << s.star;
    int column = 0, row = 0;
    cl::GridCellOf(cl::ToBoundaryFrame(FromDegrees(37.95456, 89.26411)), column, row);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 0);
}

TEST_F(ConstellationData, PointsEitherSideOfABoundaryAndThePoles)
{
    const struct
    {
        double ra, dec;
        int number;
    } places[] = {
        {4.641700, 0.01, 59},   {4.641700, -0.01, 35},  {4.667367, -2.0, 59}, {4.666033, -2.0, 35},
        {5.458300, -10.99, 59}, {5.458300, -11.01, 47}, {5.833972, -7.5, 54}, {5.832628, -7.5, 59},
    };
    for (const auto& p : places)
        EXPECT_EQ(item->FindConstellationAt(FromB1875(p.ra, p.dec)), p.number)
            << p.ra << " h " << p.dec;
    EXPECT_EQ(item->FindConstellationAt(TCartesian(0, 0, 1)), 84);
    EXPECT_EQ(item->FindConstellationAt(TCartesian(0, 0, -1)), 57);
    EXPECT_EQ(item->FindConstellationAt(cl::FromBoundaryFrame(TCartesian(0, 0, 1))), 84);
    EXPECT_EQ(item->FindConstellationAt(cl::FromBoundaryFrame(TCartesian(0, 0, -1))), 57);
    for (int n = 0; n < cl::kCount; ++n)
        EXPECT_EQ(item->FindConstellationAt(item->GetLabelPosition(uint8_t(n))), n);
    EXPECT_EQ(item->FindConstellationAt(TCartesian(0, 0, 0)), 100);
    EXPECT_TRUE(item->IsZodiac(6));               // Aries
    EXPECT_FALSE(item->IsZodiac(59));             // Orion
    EXPECT_EQ(item->GetGridCell(3, 37).count, 3); // Eri Hyi Phe Tuc
}

TEST_F(ConstellationData, NamesAndTheTranslatorRelease)
{
    LStr255 text;
    EXPECT_FALSE(item->GetConstellationName(88, text));
    EXPECT_EQ(Text(text), "Vulpecula");
    EXPECT_FALSE(item->GetConstellationSecondName(88, text));
    EXPECT_EQ(Text(text), "Vulpeculae");
    item->GetPlainConstellationName(75, text);
    EXPECT_EQ(Text(text), "Serpens Caput");
    item->GetConstellationSecondName(75, text);
    EXPECT_EQ(Text(text), "Serpentis");
    item->GetPlainConstellationName(8, text);
    EXPECT_EQ(Text(text), "Bo\xF6tes");
    for (uint8_t n : {uint8_t(89), uint8_t(100)}) {
        text = LStr255("x");
        EXPECT_FALSE(item->GetConstellationName(n, text));
        EXPECT_EQ(text.Length(), 0);
        text = LStr255("x");
        EXPECT_FALSE(item->GetConstellationSecondName(n, text));
        EXPECT_EQ(text.Length(), 0);
        text = LStr255("x");
        item->GetPlainConstellationName(n, text);
        EXPECT_EQ(text.Length(), 0);
    }
    item->ReleaseNameTranslator();
    text = LStr255("x");
    EXPECT_FALSE(item->TranslateName(LStr255("Orion"), LStr255("Orion"), text));
    EXPECT_EQ(text.Length(), 0);
}

// A data folder whose translation table of the constellation names is the given entries.
class WithTranslations : public WithResources
{
protected:
    void SetUp() override
    {
        WithResources::SetUp();
        mRoot = TempFolder("translations");
        fs::create_directories(mRoot / "home");
        fs::create_directories(mRoot / "program/Data/Translations/English");
        setenv("HOME", (mRoot / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (mRoot / "home/share").c_str(), 1);
        std::string table = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NocturoValues>\n";
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"Orion_Orion", "Orione"},
                 {"Orion_Orionis", "di Orione"},     // the second name under the name
                 {"Lyrae_Lyrae", "della Lira"},      // under the second name: not used
                 {"Vulpecula_Vulpecula", "Vulpecula"}, // the same text still counts
                 {"Cygnus_Cygnus", ""},              // an empty entry is none
                 {"FigureSet_Asterisms", "Asterismi"}})
            table += "<Value key=\"" + key + "\" value=\"" + value + "\">\n";
        table += "</NocturoValues>\n";
        // The base language's table stands in its own folder.
        WriteFile(mRoot / "program/Data/Translations/English/Constellation Names-en.txt", table);
        RecordProgramFolderPath((mRoot / "program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
    }
    void TearDown() override
    {
        ResetProgramFoldersForTesting();
        fs::remove_all(mRoot);
        WithResources::TearDown();
    }
    fs::path mRoot;
};

TEST_F(WithTranslations, NamesSetsAndFiguresTakeTheTranslationsOfTheNamesTable)
{
    TConstellationDI item;
    ASSERT_TRUE(item.HasNameTranslator());
    LStr255 text;
    EXPECT_TRUE(item.GetConstellationName(59, text));
    EXPECT_EQ(Text(text), "Orione");
    EXPECT_TRUE(item.GetConstellationSecondName(59, text));
    EXPECT_EQ(Text(text), "di Orione");
    item.GetPlainConstellationName(59, text);
    EXPECT_EQ(Text(text), "Orion");
    EXPECT_FALSE(item.GetConstellationName(51, text));
    EXPECT_EQ(Text(text), "Lyra");
    EXPECT_FALSE(item.GetConstellationSecondName(51, text));
    EXPECT_EQ(Text(text), "Lyrae");
    EXPECT_TRUE(item.GetConstellationName(88, text));
    EXPECT_EQ(Text(text), "Vulpecula");
    EXPECT_FALSE(item.GetConstellationName(30, text));
    EXPECT_EQ(Text(text), "Cygnus");

    // The figure sets read while the translator lives: the set's display name and the figure's
    // names shown come from the table; after the release they stay.
    item.LoadFigureSets(TestProgramPath("/Data/Figures/"));
    item.ReleaseNameTranslator();
    LStr255 name, display;
    ASSERT_NE(item.GetFigureSetName(6013, name, &display), nullptr);
    EXPECT_EQ(Text(name), "Asterisms");
    EXPECT_EQ(Text(display), "Asterismi");
    const TAsterism* orion = item.FindFigure(LStr255("Constellation Figures"), LStr255("Orion"));
    ASSERT_NE(orion, nullptr);
    orion->GetDisplayName(text);
    EXPECT_EQ(Text(text), "Orione");
    orion->GetDisplaySecondName(text);
    EXPECT_EQ(Text(text), "di Orione");
    orion->GetName(text);
    EXPECT_EQ(Text(text), "Orion");
    EXPECT_FALSE(item.TranslateName(LStr255("Orion"), LStr255("Orion"), text));
}

TEST_F(WithResources, TheProgramPointerFollowsTheItemAndTheHandlerOwnsIt)
{
    EXPECT_EQ(TConstellationDI::GetProgramItem(), nullptr);
    {
        TConstellationLH handler;
        EXPECT_EQ(handler.GetID(), 6000);
        EXPECT_EQ(handler.GetDrawOrder(), 6000);
        LStr255 name;
        handler.GetName(name);
        EXPECT_EQ(Text(name), "Constellations");
        ASSERT_NE(handler.GetDataItem(), nullptr);
        EXPECT_EQ(TConstellationDI::GetProgramItem(), handler.GetDataItem());
        std::unique_ptr<TLayer> first(handler.MakeLayer(nullptr)),
            second(handler.MakeLayer(nullptr));
        EXPECT_NE(first.get(), second.get());
    }
    EXPECT_EQ(TConstellationDI::GetProgramItem(), nullptr);
}

// The program's resource file without its 'CoD2' resources, or with the grid one byte short.
std::vector<uint8_t> ResourcesWithout(bool damageInstead)
{
    std::ifstream in(TestProgramPath("/Win32Data.qtr"), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
               uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    std::vector<ResourceFileEntry> entries;
    const uint32_t count = be32(8), table = be32(12);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = table + 16 * size_t(i);
        ResourceFileEntry entry;
        entry.type = be32(at);
        entry.id = int16_t((bytes[at + 4] << 8) | bytes[at + 5]);
        const uint32_t offset = be32(at + 8), length = be32(at + 12);
        entry.data.assign(bytes.begin() + offset, bytes.begin() + offset + length);
        if (entry.type == FourCC("CoD2")) {
            if (!damageInstead)
                continue;
            if (entry.id == 2)
                entry.data.pop_back();
        }
        entries.push_back(std::move(entry));
    }
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(BuildResourceFile(entries, out, error)) << error;
    return out;
}

TEST(ConstellationHandlerMaker, WithoutTheResourcesTheStandInStaysAndOneLineIsWritten)
{
    for (bool damaged : {false, true}) {
        const std::vector<uint8_t> file = ResourcesWithout(damaged);
        int16_t reference = 0;
        ASSERT_EQ(OpenResourceFileFromMemory(file.data(), file.size(), &reference), 0);
        std::vector<std::string> lines;
        SetConstellationLogSink([&](const std::string& line) { lines.push_back(line); });
        ScanHooks hooks;
        int asked = 0;
        hooks.makeBuiltInHandler = [&asked](int32_t) -> TLayerHandler* {
            ++asked;
            return nullptr;
        };
        InstallConstellationHandlerMaker(hooks);
        EXPECT_EQ(hooks.makeBuiltInHandler(6000), nullptr);
        EXPECT_EQ(hooks.makeBuiltInHandler(1000), nullptr); // another id goes to the maker before
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(TConstellationDI::GetProgramItem(), nullptr);
        SetConstellationLogSink(nullptr);
        CloseResFile(reference);
        ASSERT_EQ(lines.size(), 1u) << damaged;
        EXPECT_NE(lines[0].find("constellations"), std::string::npos);
    }
}

TEST_F(ConstellationData, TheBuiltFigureSetsLoadWithTheirIds)
{
    item->LoadFigureSets(TestProgramPath("/Data/Figures/"));
    ASSERT_EQ(item->GetFigureSets().size(), 2u);
    LStr255 name;
    ASSERT_NE(item->GetFigureSetName(6013, name), nullptr);
    EXPECT_EQ(Text(name), "Asterisms");
    ASSERT_NE(item->GetFigureSetName(6014, name), nullptr);
    EXPECT_EQ(Text(name), "Constellation Figures");
    EXPECT_EQ(item->GetStandardSetID(), 6014);
    EXPECT_EQ(item->GetFirstAlternativeSetID(), 0);
    EXPECT_EQ(item->GetSecondAlternativeSetID(), 0);
    name = LStr255("x");
    EXPECT_EQ(item->GetFigureSetName(0, name), nullptr);
    EXPECT_EQ(name.Length(), 0);

    const TAsterismGroup& asterisms = *item->GetFigureSets()[0];
    const TAsterismGroup& figures = *item->GetFigureSets()[1];
    auto lineCount = [](const TAsterismGroup& set) {
        size_t lines = 0;
        for (const auto& a : set.GetAsterisms())
            lines += a->GetLines().size();
        return lines;
    };
    EXPECT_EQ(figures.GetAsterisms().size(), 89u);
    EXPECT_EQ(lineCount(figures), 743u);
    EXPECT_EQ(asterisms.GetAsterisms().size(), 51u);
    EXPECT_EQ(lineCount(asterisms), 260u);
    EXPECT_TRUE(figures.IsSearchable());

    const TAsterism* orion = item->FindFigure(LStr255("Constellation Figures"), LStr255("Orion"));
    ASSERT_NE(orion, nullptr);
    EXPECT_EQ(orion->GetConstellationNumber(), 59);
    EXPECT_EQ(item->FindFigure(LStr255(""), LStr255("Orion")), nullptr);
    EXPECT_EQ(item->FindFigure(LStr255("Constellation Figures"), LStr255("")), nullptr);
    // Hydra's stars reach 65 degrees from its centre: the extent is not capped.
    const TAsterism* hydra = figures.FindAsterismByConstellation(41);
    ASSERT_NE(hydra, nullptr);
    EXPECT_GT(hydra->GetExtent() * 180.0 / M_PI, 65.0);
    LStr255 setName, figureName;
    item->FindFigureByConstellation(59, setName, figureName);
    EXPECT_EQ(Text(setName), "Constellation Figures");
    EXPECT_EQ(Text(figureName), "Orion");
    item->FindFigureByConstellation(100, setName, figureName);
    EXPECT_EQ(Text(setName), "Asterisms");
}

TEST_F(ConstellationData, FigureFilesAreEachGuardedAndIdsStopAt6043)
{
    std::vector<std::string> lines;
    SetConstellationLogSink([&](const std::string& line) { lines.push_back(line); });
    const fs::path folder = TempFolder("sets");
    WriteFile(folder / "a.txt", SetFile("Second Alternative Figures", "A"));
    WriteFile(folder / "b.TXT", SetFile("Alternative Constellation Figures", "B"));
    WriteFile(folder / "c.txt",
              SetFile("Alternative Constellation Figures", "C"));           // the same name again
    WriteFile(folder / "d.txt", "<NocturoValues>\n<Value key=\"SetName\""); // does not parse
    WriteFile(folder / "e.txt.bak", SetFile("Hidden", "E"));
    WriteFile(folder / "f.txt", SetFile("Constellation Figures", "F"));
    WriteFile(folder / "g.txt", std::string(4 * 1024 * 1024 + 1, ' '));
    for (int i = 0; i < 30; ++i)
        WriteFile(folder / ("h" + std::to_string(100 + i) + ".txt"),
                  SetFile("Set " + std::to_string(i), "H"));
    item->LoadFigureSets(folder.string() + "/");
    SetConstellationLogSink(nullptr);

    ASSERT_EQ(item->GetFigureSets().size(), 31u);
    EXPECT_EQ(item->GetFigureSets().front()->GetID(), 6013);
    EXPECT_EQ(item->GetFigureSets().back()->GetID(), 6043);
    EXPECT_EQ(item->GetSecondAlternativeSetID(), 6013);
    EXPECT_EQ(item->GetFirstAlternativeSetID(), 6014);
    EXPECT_EQ(item->GetStandardSetID(), 6015);
    EXPECT_EQ(item->FindFigureSetID(LStr255("Hidden")), 0);
    EXPECT_EQ(item->FindFigureSetID(LStr255("Set 27")), 6043);
    EXPECT_EQ(item->FindFigureSetID(LStr255("Set 28")), 0);
    // The file that does not parse, the one above 4 MB and the two past the 31st: one line each.
    EXPECT_EQ(lines.size(), 4u);
    // A figure only in an alternative set is not found by its constellation.
    LStr255 setName("keep"), figureName("keep");
    item->FindFigureByConstellation(59, setName, figureName);
    EXPECT_EQ(Text(setName), "Constellation Figures");
    EXPECT_EQ(Text(figureName), "F");
    fs::remove_all(folder);
}

TEST_F(ConstellationData, EachSetGetsItsMenuItemsWithItsIdAsCommand)
{
    LMenuBar bar(130);
    // The View menu's Constellations submenu is the popup whose first item is "Boundaries".
    LMenu* constellations = nullptr;
    for (LMenu* menu = nullptr; bar.NextMenu(menu) && menu != nullptr;) {
        LStr255 first;
        if (menu->CountItems() > 0)
            menu->GetItemText(1, first);
        if (Text(first) == "Boundaries")
            constellations = menu;
    }
    ASSERT_NE(constellations, nullptr);
    const int16_t saved = MenuRoleIDs[MenuRole::ViewConstellations];
    MenuRoleIDs[MenuRole::ViewConstellations] = constellations->GetMenuID();
    const int16_t before = constellations->CountItems();
    item->LoadFigureSets(TestProgramPath("/Data/Figures/"));
    MenuRoleIDs[MenuRole::ViewConstellations] = saved;

    ASSERT_EQ(constellations->CountItems(), before + 2);
    LStr255 text;
    constellations->GetItemText(before + 1, text);
    EXPECT_EQ(Text(text), "Asterisms");
    EXPECT_EQ(constellations->GetItemCommand(before + 1), 6013);
    constellations->GetItemText(before + 2, text);
    EXPECT_EQ(Text(text), "Constellation Figures");
    EXPECT_EQ(constellations->GetItemCommand(before + 2), 6014);
    ASSERT_EQ(item->GetFigureSetMenu()->CountItems(), 2);
    EXPECT_EQ(item->GetFigureSetMenu()->GetItemCommand(2), 6014);
    ASSERT_EQ(CountMenuItems(item->GetFigureSetMenuHandle()), 2);
    Str255 second;
    GetMenuItemText(item->GetFigureSetMenuHandle(), 2, second);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second + 1), second[0]),
              "Constellation Figures");
}

namespace {

class FakeIllustrations : public IllustrationSet
{
public:
    explicit FakeIllustrations(int32_t images, std::vector<int32_t>& drawn)
        : mImages(images), mDrawn(drawn)
    {
    }
    int32_t CountImages() const override { return mImages; }
    bool DrawImage(int32_t n, TRenderScene*, int32_t opacity, int32_t limit, double) override
    {
        EXPECT_EQ(opacity, 32768);
        EXPECT_EQ(limit, 20000);
        mDrawn.push_back(n);
        return true;
    }

private:
    int32_t mImages;
    std::vector<int32_t>& mDrawn;
};

} // namespace

TEST_F(WithResources, IllustrationsComeFromTheCurrentSet)
{
    {
        TConstellationDI none;
        EXPECT_FALSE(none.DrawIllustration(0, nullptr, 32768, 1.0)); // no maker: no sets
        EXPECT_FALSE(none.SelectIllustrationSet(1));
    }
    std::vector<int32_t> first, second;
    std::vector<std::string> names;
    SetIllustrationSetMaker([&](const TValueList&, const std::string&, const std::string& name) {
        names.push_back(name);
        return std::make_unique<FakeIllustrations>(names.size() == 1 ? 89 : 3,
                                                   names.size() == 1 ? first : second);
    });
    TConstellationDI item;
    // The folder of the sets: two sub-folders (listed in byte order), a file and a hidden one.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "illustrations";
    std::filesystem::create_directories(folder / "B Art.old");
    std::filesystem::create_directories(folder / "Classic");
    std::filesystem::create_directories(folder / ".hidden");
    std::ofstream(folder / "notes.txt") << "x";
    const TValueList header(true, 2);
    names.clear();
    EXPECT_EQ(item.MakeIllustrationSets(header, "", folder.string()), 2);
    SetIllustrationSetMaker(nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"B Art", "Classic"}));
    ASSERT_TRUE(item.SelectIllustrationSet(1));
    EXPECT_TRUE(item.DrawIllustration(0, nullptr, 32768, 1.0));
    EXPECT_FALSE(item.DrawIllustration(100, nullptr, 32768, 1.0));
    for (int16_t bad : {int16_t(0), int16_t(-1), int16_t(3)})
        EXPECT_FALSE(item.SelectIllustrationSet(bad));
    EXPECT_TRUE(item.DrawIllustration(88, nullptr, 32768, 1.0));
    EXPECT_EQ(first, (std::vector<int32_t>{1, 89}));
    ASSERT_TRUE(item.SelectIllustrationSet(2));
    EXPECT_TRUE(item.DrawIllustration(88, nullptr, 32768, 1.0)); // a short set gives its last image
    EXPECT_EQ(second, (std::vector<int32_t>{3}));
}

TEST_F(WithResources, AnIllustrationFolderWithoutSubFoldersGivesOneUnnamedSetAndNoFolderNone)
{
    std::vector<std::string> names;
    SetIllustrationSetMaker([&](const TValueList&, const std::string&, const std::string& name) {
        names.push_back(name);
        static std::vector<int32_t> drawn;
        return std::make_unique<FakeIllustrations>(1, drawn);
    });
    TConstellationDI item;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "only-files";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "a.png") << "x";
    const TValueList header(true, 2);
    names.clear();
    EXPECT_EQ(item.MakeIllustrationSets(header, "", folder.string()), 1);
    EXPECT_EQ(names, (std::vector<std::string>{""}));
    EXPECT_EQ(item.MakeIllustrationSets(header, "", (folder / "missing").string()), 0);
    SetIllustrationSetMaker(nullptr);
}
