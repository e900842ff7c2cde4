// The solar-system handler: its settings in the preferences, the files it takes from the data
// folder's scan and the start-up without a readable catalogue.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "foundation/files/FileTypes.h"
#include "foundation/valuelist/TValuePair.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "bodies/planets/TStaticPlanet.h"
#include "layers/catalogue/tests/TempFolder.h"
#include "layers/framework/LayerServices.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/selection/SearchScopes.h"
#include "render/planet/ToneTable.h"
#include "solarsystem/layer/PlanetHandlerSettingKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace solarsystem_test;

namespace {

class LetterEdition : public TProduct {
public:
    explicit LetterEdition(char letter) : TProduct(false), mLetter(letter) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 2980;
        return false;
    }
    char GetEditionLetter() const override { return mLetter; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }

private:
    char mLetter;
};

std::vector<std::string> Keys(const TValueList& values)
{
    std::vector<std::string> keys;
    for (int32_t index = 1; index <= values.GetCount(); ++index) {
        LStr255 key;
        values.GetPairAt(index)->GetKey(key);
        keys.push_back(key.ToStdString());
    }
    return keys;
}

std::string Text(int16_t list, int16_t item)
{
    return LStr255(list, item).ToStdString();
}

class PlanetLHTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        ForgetReportedPlanetSettings();
        handler.InitDefaults();
    }
    layer_test::StProgramResources resources;
    TPlanetLH handler;
};

} // namespace

TEST_F(PlanetLHTest, TheSmallBodyLimitsAreSmallOnlyInTheOutsetEdition)
{
    struct Case {
        char letter;
        int32_t satellites, comets, asteroids;
    };
    for (const Case& c : {Case{'d', 20, 10, 10}, Case{'g', 600, 600, 600}, Case{'l', 600, 600, 600}}) {
        LetterEdition edition(c.letter);
        handler.InitDefaults();
        EXPECT_EQ(c.satellites, handler.GetSettings().satelliteLimit) << c.letter;
        EXPECT_EQ(c.comets, handler.GetSettings().cometLimit) << c.letter;
        EXPECT_EQ(c.asteroids, handler.GetSettings().asteroidLimit) << c.letter;
    }
    handler.InitDefaults(); // no edition profile
    EXPECT_EQ(600, handler.GetSettings().satelliteLimit);
    EXPECT_EQ(20, handler.GetSettings().missionLimit);
}

TEST_F(PlanetLHTest, EverySettingIsWrittenAndReadBack)
{
    TValueList written;
    handler.WriteToValueList(written);
    std::vector<std::string> expected;
    for (int16_t item : {30, 31, 32, 38, 13, 21, 14, 24, 25, 10, 9, 22, 15, 26, 27, 11, 23, 16, 28, 29, 12, 42, 43,
                         44, 45, 46, 17, 20, 18, 19, 5, 6, 1, 2, 3, 4, 33, 34, 35})
        expected.push_back(Text(10122, item));
    expected.push_back(Text(10108, 24));
    expected.push_back(Text(10122, 36));
    for (int16_t item : {14, 15, 16, 17})
        expected.push_back(Text(10105, item));
    expected.push_back(Text(10122, 40));
    expected.push_back(Text(10105, 18));
    expected.push_back(Text(10122, 41));
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> keys = Keys(written);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(expected, keys); // the list keeps its entries sorted: the writing order is not seen

    LStr255 text;
    ASSERT_TRUE(written.GetStringRes(10108, 24, text));
    EXPECT_EQ("0.03226", text.ToStdString());
    ASSERT_TRUE(written.GetStringRes(10122, 24, text));
    EXPECT_EQ("12288, 16384, 48059", text.ToStdString());

    TPlanetLH other;
    other.InitDefaults();
    SPlanetHandlerSettings& changed = other.GetSettings();
    changed.orbitPenWidth = 3.5f;
    changed.cometLimit = 7;
    changed.labelsOnTop = true;
    changed.asteroidOrbitColour = RGBColor{1, 2, 3};
    changed.altitudeStepKilometres = 12.25;
    other.ReadFromValueList(written);
    const SPlanetHandlerSettings& back = other.GetSettings();
    EXPECT_EQ(1.0f, back.orbitPenWidth);
    EXPECT_EQ(600, back.cometLimit);
    EXPECT_FALSE(back.labelsOnTop);
    EXPECT_EQ((RGBColor{0x9999, 0xCCCC, 0xAAAA}), back.asteroidOrbitColour);
    EXPECT_EQ(250.0, back.altitudeStepKilometres);
    EXPECT_EQ(49152, back.orbitLightness);
    EXPECT_EQ(0.03226, GetShadingAmbient());
    EXPECT_EQ(0.4, GetToneStrength());
}

TEST_F(PlanetLHTest, AnEmptyListLeavesTheSettingsAndResetsTheRenderingValues)
{
    handler.GetSettings().pathLengthLimit = 77;
    BuildToneTable(0.9);
    SetShadingAmbient(0.5);
    TValueList empty;
    handler.ReadFromValueList(empty);
    EXPECT_EQ(77, handler.GetSettings().pathLengthLimit);
    EXPECT_EQ(0.4, GetToneStrength());
    EXPECT_EQ(1.0 / 31.0, GetShadingAmbient());
}

TEST_F(PlanetLHTest, UnusableStoredValuesKeepTheirSettings)
{
    struct Case {
        int16_t list, item;
        const char* text;
    };
    const Case refused[] = {
        {10122, 21, "100001"}, {10122, 23, "-1"},       {10122, 13, "1001"},       {10122, 14, "99999999999"},
        {10122, 2, "0"},       {10122, 1, "16.5"},      {10122, 4, "nan"},         {10122, 33, "0"},
        {10122, 33, "2147483646"}, {10122, 5, "0"},     {10122, 6, "1.5"},         {10122, 32, "4"},
        {10122, 32, "0"},      {10122, 18, "0"},        {10122, 19, "-2"},         {10122, 19, "inf"},
        {10122, 35, "inf"},    {10122, 17, "-inf"},     {10122, 41, "2"},          {10122, 36, "inf"},
        {10108, 24, "inf"},
    };
    TValueList written;
    handler.WriteToValueList(written);
    for (const Case& c : refused) {
        TValueList values;
        values.SetStringRes(c.list, c.item, LStr255(c.text), false);
        handler.ReadFromValueList(values);
        TValueList after;
        handler.WriteToValueList(after);
        for (int32_t index = 1; index <= written.GetCount(); ++index) {
            LStr255 key, before, now;
            written.GetPairAt(index)->GetKey(key);
            written.GetString(key, before);
            after.GetString(key, now);
            EXPECT_EQ(before.ToStdString(), now.ToStdString()) << key.ToStdString() << " after " << c.text;
        }
    }

    TValueList accepted;
    accepted.SetStringRes(10122, 21, LStr255("100000"), false);
    accepted.SetStringRes(10122, 2, LStr255("16"), false);
    accepted.SetStringRes(10122, 33, LStr255("2147483645"), false);
    accepted.SetStringRes(10122, 5, LStr255("1"), false);
    accepted.SetStringRes(10105, 17, LStr255("70000"), false);
    handler.ReadFromValueList(accepted);
    EXPECT_EQ(100000, handler.GetSettings().satelliteLimit);
    EXPECT_EQ(16.0f, handler.GetSettings().orbitPenWidth);
    EXPECT_EQ(2147483645, handler.GetSettings().pathLengthLimit);
    EXPECT_EQ(1.0, handler.GetSettings().onSurfaceRatio);
    EXPECT_EQ(65536, handler.GetSettings().orbitLightness); // clamped, not refused
    accepted.SetStringRes(10105, 17, LStr255("-5"), false);
    handler.ReadFromValueList(accepted);
    EXPECT_EQ(0, handler.GetSettings().orbitLightness);
}

// ---------------------------------------------------------------------------------------------
// The data folder's scan

namespace {

class PlanetScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        RegisterBodyClassesOnce();
        LoadFileTypeExtensions();
        TLayerHandler::ResetFileCommandsForTesting();
        hooks.dataFolder = folder.Root() + "/";
        hooks.alert = [this](const std::string& m, const std::string&, const std::string&) { alerts.push_back(m); };
        hooks.exitProgram = [this](int code) { exitCode = code; };
        InstallPlanetHandlerMaker(hooks);
    }
    void Run()
    {
        TValueList settings;
        Run(settings);
    }
    void Run(TValueList& settings) { list.Initialize(settings, hooks); }
    TPlanetLH* Planets() { return dynamic_cast<TPlanetLH*>(list.GetHandler(10000)); }

    layer_test::StProgramResources resources;
    fixture::TempFolder folder;
    ScanHooks hooks;
    TLHList list;
    std::vector<std::string> alerts;
    int exitCode = -1;
};

} // namespace

TEST_F(PlanetScanTest, TheScanMakesTheHandlerWhichLoadsTheCatalogueAndClaimsElementFilesByExactName)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlanetFilePath()));
    std::filesystem::copy_file(BuiltPlanetFilePath(), folder.Path("Planets.ncd"));
    // A comet line: the name in columns 6-33, e in 49-57, q in 59-69.
    const auto line = [](const std::string& name) {
        std::string text(164, ' ');
        text.replace(5, name.size(), name);
        text.replace(48, 3, "0.5");
        text.replace(58, 3, "1.0");
        text += "\n";
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    folder.Write(Text(10049, 9), line("Claimed"));
    folder.Write(Text(10049, 14), line("Also Claimed"));
    folder.Write("comets.txt", line("Not Claimed")); // another letter case: not claimed
    Run();
    EXPECT_EQ(-1, exitCode);
    EXPECT_TRUE(alerts.empty());
    TPlanetLH* planets = Planets();
    ASSERT_NE(nullptr, planets);
    ASSERT_NE(nullptr, planets->GetBodyDatabase()->GetRoot());
    EXPECT_EQ(1, planets->GetBodyDatabase()->GetRoot()->GetIdentifier());
    // Both comet files were claimed and read.
    EXPECT_EQ(nullptr, planets->GetBodyDatabase()->GetElementFile(kCometFile1));
    EXPECT_EQ(nullptr, planets->GetBodyDatabase()->GetElementFile(kCometFile2));
    EXPECT_EQ(nullptr, planets->GetBodyDatabase()->GetElementFile(kSatelliteFile1));
    for (const char* name : {"Claimed", "Also Claimed", "Not Claimed"}) {
        LStr255 text(name);
        const bool found =
            planets->GetBodyDatabase()->GetRoot()->FindByNameAndKind(text, kBodyComet) != nullptr;
        EXPECT_EQ(found, std::string(name) != "Not Claimed") << name;
    }
    EXPECT_EQ(LStr255(10010, 7).ToStdString(), [&] {
        LStr255 name;
        planets->GetName(name);
        return name.ToStdString();
    }());
}

TEST_F(PlanetScanTest, TheImportsTakeTheLimitsAndColoursReadFromThePreferences)
{
    std::filesystem::copy_file(BuiltPlanetFilePath(), folder.Path("Planets.ncd"));
    TValueList preferences;
    {
        TPlanetLH written;
        written.InitDefaults();
        written.GetSettings().cometLimit = 7;
        written.GetSettings().satelliteLimit = 33;
        written.GetSettings().asteroidPrintOrbitColour = RGBColor{1, 2, 3};
        written.GetSettings().missionOrbitColour = RGBColor{4, 5, 6};
        written.GetSettings().satelliteMagnitude = 12.5;
        written.WriteToValueList(preferences);
    }
    Run(preferences);
    TPlanetLH* planets = Planets();
    ASSERT_NE(nullptr, planets);
    const SBodyImportSettings& import = planets->GetBodyDatabase()->GetImportSettings();
    EXPECT_EQ(7, import.cometLimit);
    EXPECT_EQ(33, import.satelliteLimit);
    EXPECT_EQ(600, import.asteroidLimit);
    EXPECT_EQ((RGBColor{1, 2, 3}), import.asteroidColours.printOrbit);
    EXPECT_EQ((RGBColor{0x9666, 0xD888, 0x8777}), import.asteroidColours.body);
    EXPECT_EQ((RGBColor{4, 5, 6}), import.spacecraftColours.orbit);
    EXPECT_DOUBLE_EQ(12.5, import.satelliteMagnitude);
    EXPECT_DOUBLE_EQ(12.5, import.spacecraftMagnitude);
}

namespace {

// The bodies of a kind in the catalogue's tree (any kind when `kind` is negative).
int32_t CountBodies(TFamilyObject* body, int32_t kind)
{
    int32_t count = 0;
    auto* planet = dynamic_cast<TStaticPlanet*>(body);
    if (planet != nullptr && (kind < 0 || planet->GetKind() == kind))
        ++count;
    for (int32_t n = 1; n <= body->CountChildren(); ++n)
        count += CountBodies(body->GetChild(n), kind);
    return count;
}

} // namespace

// The start-up scan over the planet data file and the comet and asteroid files the build makes:
// the handler claims the element files, takes the limits of the running edition and the catalogue
// holds the built-in bodies and the small bodies up to those limits.
TEST_F(PlanetScanTest, TheBuiltDataFolderGivesTheSmallBodiesUpToTheEditionsLimits)
{
    for (const char* name : {"Planets.ncd", "Comets.txt", "Asteroids.txt"}) {
        const std::string built = TestProgramPath((std::string("/Data/") + name).c_str());
        if (!std::filesystem::exists(built))
            GTEST_SKIP() << name << " is not built";
        std::filesystem::copy_file(built, folder.Path(name));
    }
    struct Case {
        const char* edition;
        char letter; // 0: no edition profile, the factory settings
        int32_t comets, asteroids;
    };
    for (const Case& c : {Case{"factory", 0, 601, 600}, Case{"Outset", 'd', 11, 10}}) {
        std::unique_ptr<LetterEdition> edition;
        if (c.letter != 0)
            edition = std::make_unique<LetterEdition>(c.letter);
        TLayerHandler::ResetFileCommandsForTesting();
        TLHList scanned;
        TValueList settings;
        scanned.Initialize(settings, hooks);
        ASSERT_EQ(-1, exitCode) << c.edition;
        auto* planets = dynamic_cast<TPlanetLH*>(scanned.GetHandler(10000));
        ASSERT_NE(nullptr, planets) << c.edition;
        TStaticPlanet* root = planets->GetBodyDatabase()->GetRoot();
        ASSERT_NE(nullptr, root) << c.edition;
        const int32_t comets = CountBodies(root, kBodyComet);
        const int32_t asteroids = CountBodies(root, kBodyAsteroid);
        EXPECT_EQ(c.comets, comets) << c.edition;
        EXPECT_EQ(c.asteroids, asteroids) << c.edition;
        EXPECT_EQ(34, CountBodies(root, -1) - comets - asteroids) << c.edition;
        EXPECT_EQ(nullptr, planets->GetBodyDatabase()->GetElementFile(kCometFile1)) << c.edition;
        EXPECT_EQ(nullptr, planets->GetBodyDatabase()->GetElementFile(kAsteroidFile1)) << c.edition;
        LStr255 ceres("Ceres");
        EXPECT_NE(nullptr, root->FindByNameAndKind(ceres, kBodyAsteroid)) << c.edition;
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PlanetScanTest, ACatalogueThatCannotBeReadEndsStartUpWithTheNoPlanetDataAlert)
{
    std::vector<uint8_t> damaged(104, 0);
    damaged[0] = 2;
    folder.Write("Planets.ncd", damaged);
    Run();
    EXPECT_EQ(1, exitCode);
    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ(Text(10030, 1), alerts.front());
}

namespace {
std::vector<OSType> sRegisteredTypes;
void RecordType(OSType code)
{
    sRegisteredTypes.push_back(code);
}
} // namespace

TEST_F(PlanetLHTest, TheFindScopeAndTheObjectTypesOfTheCatalogue)
{
    TArray<TDatabaseMenuItem*> scopes;
    handler.AddSearchScopes(scopes);
    ASSERT_EQ(1, scopes.GetCount());
    EXPECT_EQ(1009, scopes[1]->scopeID);
    EXPECT_EQ(2000, scopes[1]->group);
    EXPECT_EQ(&handler, scopes[1]->handler);
    EXPECT_EQ(Text(10004, 8), scopes[1]->name.ToStdString());
    delete scopes[1];

    SetObjectTypeRegistrar(&RecordType);
    sRegisteredTypes.clear();
    handler.RegisterObjectTypes(); // no catalogue: the all-types entry alone
    EXPECT_EQ(std::vector<OSType>{FourCC("xxxx")}, sRegisteredTypes);

    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded);
    sRegisteredTypes.clear();
    world.planets->RegisterObjectTypes();
    SetObjectTypeRegistrar(nullptr);
    ASSERT_FALSE(sRegisteredTypes.empty());
    EXPECT_EQ(FourCC("xxxx"), sRegisteredTypes.front());
    for (OSType code : {FourCC("sPxx"), FourCC("sMxx")})
        EXPECT_NE(sRegisteredTypes.end(), std::find(sRegisteredTypes.begin(), sRegisteredTypes.end(), code));
}
