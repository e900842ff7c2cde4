// The start-up build of the handler list over fixture data folders: the built-in handlers, one
// handler or data item per usable file, the alerts, and the files that end only their own
// handling.

#include "layers/handlers/TDataFolderScan.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/catalogue/ChunkedHeader.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/tests/TempFolder.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/handlers/TCustomStandInLH.h"
#include "layers/handlers/TPlanetStandInLH.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/handlers/TStarStandInLH.h"
#include "layers/tests/LayerFakes.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> CustomFile(int32_t handlerId, int32_t drawOrder = 8000, bool allowed = true)
{
    CustomHeader h;
    h.version = 11;
    h.handlerId = handlerId;
    h.drawOrder = drawOrder;
    h.extensionFlag = allowed;
    h.SetName("User " + std::to_string(handlerId));
    std::vector<uint8_t> bytes(CustomHeader::kSize);
    h.WriteToBytes(bytes.data());
    return bytes;
}

std::vector<uint8_t> MetaFile(uint8_t kind, int32_t extra = 0)
{
    std::vector<uint8_t> bytes(std::size_t(104 + extra), 0);
    bytes[0] = kind;
    return bytes;
}

struct Alert {
    std::string message, explanation, button;
};

class DataFolderScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        LoadFileTypeExtensions();
        TLayerHandler::ResetFileCommandsForTesting();
        hooks.dataFolder = folder.Root() + "/";
        hooks.alert = [this](const std::string& m, const std::string& e, const std::string& b) {
            alerts.push_back({m, e, b});
        };
        hooks.exitProgram = [this](int code) { exitCode = code; };
        hooks.makePanorama = [](TValueList&) { return new TStandInLH(0, 2000, "Panorama"); };
        hooks.makeDatasetFromData = [](std::unique_ptr<LStream>& stream, int32_t drawOrder) {
            return new TStandInLH(-99999, drawOrder, "Dataset", std::move(stream));
        };
    }
    void WritePlanets() { folder.Write("Planets.ncd", MetaFile(2)); }
    void WriteValueList(const std::string& name, const char* type)
    {
        TValueList values;
        values.SetStringRes(10085, 1, LStr255(type), false);
        FSSpec spec{};
        PathToFSSpecAllowMissing(folder.Path(name).c_str(), spec);
        ASSERT_EQ(values.WriteFile(spec), 0);
    }
    void Run()
    {
        TValueList settings;
        list.Initialize(settings, hooks);
    }
    std::vector<int32_t> DrawOrders()
    {
        std::vector<int32_t> orders;
        list.StartIteration();
        while (TLayerHandler* h = list.NextHandler())
            orders.push_back(h->GetDrawOrder());
        return orders;
    }

    layer_test::StProgramResources resources;
    fixture::TempFolder folder;
    ScanHooks hooks;
    TLHList list;
    std::vector<Alert> alerts;
    int exitCode = -1;
};

TEST_F(DataFolderScanTest, BuiltInsComeFirstInTheirOrder)
{
    WritePlanets();
    Run();
    EXPECT_EQ(list.CountHandlers(), 12 - 1);
    EXPECT_EQ(exitCode, -1);
    EXPECT_TRUE(alerts.empty());
    for (int32_t id : {1000, 55000, 60000, 3000, 5000, 5500, 5600, 7000, 6000, 57000, 10000})
        EXPECT_NE(list.GetHandler(id), nullptr) << id;
    EXPECT_EQ(list.GetHandler(59000), nullptr);
    auto* planets = dynamic_cast<TPlanetStandInLH*>(list.GetHandler(10000));
    ASSERT_NE(planets, nullptr);
    EXPECT_TRUE(planets->HasPlanetData());
    EXPECT_TRUE(planets->IsFinished());

    TLHList withIndicators;
    hooks.editionSwitch = [](ScanHooks::Switch s) { return s == ScanHooks::Switch::FieldOfViewIndicators; };
    TValueList settings;
    withIndicators.Initialize(settings, hooks);
    EXPECT_EQ(withIndicators.CountHandlers(), 12);
    ASSERT_NE(withIndicators.GetHandler(59000), nullptr);
    EXPECT_EQ(withIndicators.GetHandler(59000)->GetDrawOrder(), 40000);
}

TEST_F(DataFolderScanTest, AnOwnersBuiltInHandlerTakesTheStandInsPlace)
{
    WritePlanets();
    std::vector<int32_t> asked;
    hooks.makeBuiltInHandler = [&asked](int32_t id) -> TLayerHandler* {
        asked.push_back(id);
        return id == 5000 ? new TStandInLH(5000, 5000, "Owned") : nullptr;
    };
    Run();
    EXPECT_EQ(asked, (std::vector<int32_t>{1000, 55000, 60000, 3000, 5000, 5500, 5600, 7000, 6000, 57000}));
    ASSERT_NE(list.GetHandler(5000), nullptr);
    LStr255 name;
    list.GetHandler(5000)->GetName(name);
    EXPECT_EQ(name.ToStdString(), "Owned");
    list.GetHandler(3000)->GetName(name);
    EXPECT_EQ(name.ToStdString(), "Local Guides");
}

TEST_F(DataFolderScanTest, NoPlanetDataEndsStartUpWithItsAlert)
{
    Run();
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, LStr255(10030, 1).ToStdString());
    EXPECT_EQ(alerts[0].button, "Quit");
}

TEST_F(DataFolderScanTest, NoPlanetDataExitsTheProgram)
{
    hooks.exitProgram = nullptr;
    EXPECT_EXIT(Run(), ::testing::ExitedWithCode(1), "");
}

TEST_F(DataFolderScanTest, EachFileMakesOneHandlerOrItem)
{
    WritePlanets();
    WriteValueList("a-panorama.txt", "panorama");
    WriteValueList("b-panorama.txt", "panorama");
    WriteValueList("C.TXT", "panorama");  // not ".txt" byte for byte: skipped
    folder.Write("d-stars.ncd", MetaFile(10, 20));
    folder.Write("e-guide.ncd", MetaFile(7, 100));
    folder.Write("f-guide-same.ncd", MetaFile(7, 101));  // within one byte: closed
    folder.Write("g-guide-other.ncd", MetaFile(7, 300));
    folder.Write("h-dataset.ncd", MetaFile(12));
    folder.Write("i-dataset.ncd", MetaFile(12));
    folder.Write("j-odd.ncd", MetaFile(13));
    folder.Write("k-user.ncd", CustomFile(4242, 8100));
    Run();
    EXPECT_TRUE(alerts.empty()) << alerts[0].message;
    auto* stars = dynamic_cast<TStarStandInLH*>(list.GetHandler(9000));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->CountCatalogues(), 3);
    ASSERT_NE(list.GetHandler(4242), nullptr);
    EXPECT_EQ(list.GetHandler(4242)->GetDrawOrder(), 8100);
    std::vector<int32_t> orders = DrawOrders();
    EXPECT_EQ(std::count(orders.begin(), orders.end(), 2000), 2);
    EXPECT_EQ(std::count(orders.begin(), orders.end(), 7300), 1);
    EXPECT_EQ(std::count(orders.begin(), orders.end(), 7301), 1);
    EXPECT_EQ(list.CountHandlers(), 11 + 2 + 1 + 2 + 1);
}

TEST_F(DataFolderScanTest, DamagedAndRefusedFilesEndOnlyTheirOwnHandling)
{
    WritePlanets();
    std::vector<uint8_t> shortCustom = CustomFile(4343);
    shortCustom.resize(2000);
    folder.Write("a-short-user.ncd", shortCustom);
    folder.Write("b-refused-kind.ncd", MetaFile(8));
    folder.Write("c-star-id.ncd", CustomFile(9000));  // before any star file
    folder.Write("d-not-allowed.ncd", CustomFile(4444, 8000, false));
    folder.Write("e-taken.ncd", CustomFile(4545));
    folder.Write("f-taken-again.ncd", CustomFile(4545, 9999));
    folder.Write("h-stars.ncd", MetaFile(10));
    folder.Write("i-user.ncd", CustomFile(4646));
    Run();
    // A file that cannot be opened (gone since the listing) gives its alert too.
    TDataFolderScan scan(list, hooks);
    FSSpec missing{};
    PathToFSSpecAllowMissing(folder.Path("g-gone.ncd").c_str(), missing);
    scan.OpenDataFile(missing);
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].message, LStr255(10109, 12).ToStdString());
    EXPECT_EQ(alerts[1].message, "The data file \"b-refused-kind.ncd\" is of a kind Nocturo no longer reads.");
    EXPECT_EQ(alerts[1].explanation, LStr255(10150, 4).ToStdString());
    EXPECT_EQ(alerts[2].message, LStr255(10109, 1).ToStdString());
    EXPECT_EQ(list.GetHandler(4343), nullptr);
    EXPECT_EQ(list.GetHandler(4444), nullptr);
    EXPECT_EQ(list.GetHandler(4545)->GetDrawOrder(), 8000);
    EXPECT_NE(dynamic_cast<TStarStandInLH*>(list.GetHandler(9000)), nullptr);
    EXPECT_NE(list.GetHandler(4646), nullptr);  // the scan went on
    EXPECT_EQ(exitCode, -1);
}

TEST_F(DataFolderScanTest, TheUsersOwnDataFolderAddsUserDataFilesOnly)
{
    WritePlanets();
    fixture::TempFolder own;
    hooks.userDataFolder = own.Root() + "/";
    own.Write("a-built.ncd", CustomFile(4747, 8200));
    own.Write("b-reserved.ncd", CustomFile(9000));       // an id of the handler table
    own.Write("c-stars.ncd", MetaFile(10, 20));          // not a user data file: not read
    own.Write("d-not-allowed.ncd", CustomFile(4848, 8000, false));
    Run();
    EXPECT_TRUE(alerts.empty());
    ASSERT_NE(list.GetHandler(4747), nullptr);
    EXPECT_EQ(list.GetHandler(4747)->GetDrawOrder(), 8200);
    EXPECT_EQ(list.GetHandler(4848), nullptr);
    // Neither the star file nor the file with the stars' id made a handler.
    EXPECT_EQ(list.GetHandler(9000), nullptr);
}

TEST_F(DataFolderScanTest, TheSixtyFirstUserFileMakesNoHandler)
{
    WritePlanets();
    for (int32_t i = 0; i < 61; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "user-%02d.ncd", i);
        folder.Write(name, CustomFile(20000 + i));
    }
    Run();
    EXPECT_NE(list.GetHandler(20000 + 59), nullptr);
    EXPECT_EQ(list.GetHandler(20000 + 60), nullptr);
    EXPECT_EQ(TLayerHandler::PeekNextFileCommand(), 5400);
}

// A description of a catalogue kept as a folder of chunk files.
struct Description {
    std::string file;
    bool header = true;
    const char* name = nullptr;  // no name key when null
    int cache = -1;              // no cache key when negative
};

class ChunkFolderScanTest : public DataFolderScanTest {
protected:
    void SetUp() override
    {
        DataFolderScanTest::SetUp();
        sub = LStr255(10170, 10).ToStdString();
        std::filesystem::create_directories(folder.Path(sub));
    }
    void Describe(const Description& d)
    {
        TValueList values;
        if (d.header) {
            ChunkedHeader header;
            header.version = 3;
            header.indexKind = 2000;
            header.brightestMagnitude = 1200;
            header.faintMagnitude = 1450;
            header.rowCount = 180;
            header.columnCount = 360;
            header.SetName("Zones");
            header.WriteToValueList(values);
        }
        if (d.name != nullptr)
            values.SetStringRes(10171, 1, LStr255(d.name), false);
        if (d.cache >= 0)
            values.SetBoolRes(10171, 4, d.cache != 0, false);
        FSSpec spec{};
        PathToFSSpecAllowMissing(folder.Path(sub + "/" + d.file).c_str(), spec);
        ASSERT_EQ(values.WriteFile(spec), 0);
    }
    std::string sub;
};

TEST_F(ChunkFolderScanTest, DescriptionsInTheCatalogueFolderJoinTheStarHandlerAtStartUp)
{
    WritePlanets();
    folder.Write("stars.ncd", MetaFile(10));  // reuses the handler the folder made
    const Description descriptions[] = {
        {"a-bright.TXT", true, "Bright", 1},
        {"b-faint.txt", true, "Faint", -1},       // no cache key: not cached
        {"c-no-name.txt", true, nullptr, 0},       // skipped
        {"d-empty-name.txt", true, "", 0},         // skipped
        {"e-escape.txt", true, "../Out", 0},       // never a folder outside its own
        {"f-dots.txt", true, "..", 0},
        {"g-back.txt", true, "a\\b", 0},
        {"h-no-header.txt", false, "Headless", 0}, // the first header key is missing
        {"i-not-text.dat", true, "Other", 0},      // not a description
        {".j-hidden.txt", true, "Hidden", 0},
    };
    for (const Description& d : descriptions)
        Describe(d);
    // A description cut short stops only itself.
    Describe({"k-broken.txt", true, "Broken", 1});
    std::vector<uint8_t> text = fixture::ReadAll(folder.Path(sub + "/k-broken.txt"));
    text.resize(text.size() / 2);
    folder.Write(sub + "/k-broken.txt", text);
    std::filesystem::create_directories(folder.Path(sub + "/Bright"));  // a chunk folder
    Run();

    EXPECT_TRUE(alerts.empty()) << alerts[0].message;
    auto* stars = dynamic_cast<TStarStandInLH*>(list.GetHandler(9000));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->CountCatalogues(), 1);
    EXPECT_EQ(list.CountHandlers(), 11 + 1);
    std::vector<TStarStandInLH::FolderCatalogue> found = stars->GetFolderCatalogues();
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "Bright");
    EXPECT_TRUE(found[0].cached);
    EXPECT_EQ(found[1].name, "Faint");
    EXPECT_FALSE(found[1].cached);
    for (const auto& c : found) {
        EXPECT_EQ(c.subFolder, sub);
        EXPECT_EQ(c.header.version, 3);
        EXPECT_EQ(c.header.indexKind, 2000);
        EXPECT_EQ(c.header.brightestMagnitude, 1200);
        EXPECT_EQ(c.header.faintMagnitude, 1450);
        EXPECT_EQ(c.header.rowCount, 180);
        EXPECT_EQ(c.header.columnCount, 360);
        EXPECT_EQ(c.header.NameText(), "Zones");
    }
}

TEST_F(ChunkFolderScanTest, AFolderWithoutDescriptionsAddsNoStarHandler)
{
    WritePlanets();
    std::filesystem::create_directories(folder.Path(sub + "/Bright"));
    Describe({"no-header.txt", false, "Bright", 1});
    Run();
    EXPECT_EQ(list.GetHandler(9000), nullptr);
    EXPECT_EQ(list.CountHandlers(), 11);

    // Nor does a catalogue folder name that leaves the data folder, or a missing folder.
    Describe({"../escape.txt", true, "Escaped", 0});
    TDataFolderScan scan(list, hooks);
    for (const char* name : {"..", "../" , "Missing", ""})
        scan.FindChunkFolderCatalogues(name);
    EXPECT_EQ(list.GetHandler(9000), nullptr);
}

TEST_F(DataFolderScanTest, HelpFilesJoinTheResourceChainAndDamagedOnesAreRefused)
{
    WritePlanets();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildResourceFile({{FourCC("HELP"), 128, {'h', 'e', 'l', 'p'}}}, bytes, error)) << error;
    std::string help = folder.Write("guide.help", bytes);
    bytes.resize(bytes.size() - 2);
    std::string damaged = folder.Write("damaged.help", bytes);

    TDataFolderScan scan(list, hooks);
    FSSpec spec{};
    struct Case {
        std::string path;
        OSType type;
        bool joins;
    };
    const Case cases[] = {
        {damaged, FourCC("xHLP"), false},
        {help, FourCC("PICT"), false},  // another type is skipped
        {help, FourCC("xHLP"), true},
    };
    for (const Case& c : cases) {
        PathToFSSpecAllowMissing(c.path.c_str(), spec);
        int16_t before = CurResFile();
        scan.OpenFileOfType(spec, c.type, true);
        Handle found = GetResource(FourCC("HELP"), 128);
        EXPECT_EQ(found != nullptr, c.joins) << c.path;
        if (found != nullptr) {
            EXPECT_EQ(GetHandleSize(found), 4);
            EXPECT_NE(CurResFile(), before);
        }
    }
    EXPECT_TRUE(alerts.empty());
    // The program's own strings are still found behind it.
    EXPECT_FALSE(LStr255(10170, 10).ToStdString().empty());
}

TEST(DataFolderScanIDs, TheHandlerTableIsReserved)
{
    for (int32_t id : {0, 1000, 2100, 2200, 3000, 5000, 5500, 5600, 6000, 7000, 9000, 10000, 55000, 57000,
             59000, 60000, 12345678, -99999})
        EXPECT_TRUE(TDataFolderScan::IsReservedID(id)) << id;
    EXPECT_FALSE(TDataFolderScan::IsReservedID(8000));
}

} // namespace
