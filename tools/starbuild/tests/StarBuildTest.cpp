// The bright-star builder: reading its sources, the file it writes as the program reads it (the
// pass rules over a small written file, the draw actions, damaged headers) and the real stars of
// the built data folder.

#include "tools/starbuild/BrightStarWriter.h"
#include "tools/starbuild/StarBuild.h"
#include "tools/starbuild/StarSources.h"

#include "stars/catalogue/StarCatalogueLog.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/StarSkyHost.h"
#include "stars/layer/TStarLH.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TDataFolderScan.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include "foundation/files/FileTypes.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "math/TCartesian.h"
#include "platform/quicktime/MacResources.h"
#include "render/chunker/TChunker.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

using namespace starbuild;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

void UseResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0);
}

std::filesystem::path TempDir()
{
    static std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("nc-starbuild-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(std::rand()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The data item of a file held in memory.
std::unique_ptr<THTStarsDI> OpenItem(std::vector<uint8_t>& bytes)
{
    LDataStream headerStream(bytes.data(), int32_t(bytes.size()));
    THTHeader header(headerStream);
    return std::make_unique<THTStarsDI>(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())),
        std::string(), header);
}

class Sky : public StarSkyHost {
public:
    double GetCenturiesTT() const override { return centuries; }
    TCartesian GetObserverPosition() const override { return observer; }
    double centuries = 0.0;
    TCartesian observer;
};

// A star layer that records what the catalogue's actions hand it.
class RecordingLayer : public TStarLayer {
public:
    RecordingLayer() : TStarLayer(nullptr, nullptr)
    {
        SetSkyHost(&sky);
        GetStarOptions().GetEnabled().SetImmediately(true);
    }
    bool ProjectStar(const TCartesian& d, FPoint& p) override
    {
        p = FPoint{float(d.z), float(d.y)};
        return true;
    }
    void DrawStar(float, float, int16_t magnitude, const TGLColour*, int32_t, int32_t, int32_t, int32_t,
        const TCartesian& direction) override
    {
        drawn.push_back(magnitude);
        directions.push_back(direction);
    }
    bool DrawPrintStar(const TCartesian& direction, int16_t magnitude, FPoint& p, bool& outDrawn, int32_t, int32_t,
        int32_t, int32_t) override
    {
        p = FPoint{float(direction.z), float(direction.y)};
        outDrawn = true;
        printed.push_back(magnitude);
        return false;
    }
    Sky sky;
    std::vector<int16_t> drawn, printed;
    std::vector<TCartesian> directions;
};

StarEntry Star(double raDeg, double decDeg, double magnitude, uint32_t hip)
{
    StarEntry s;
    s.rightAscension = raDeg * kDeg;
    s.declination = decDeg * kDeg;
    s.magnitude = magnitude;
    s.hip = hip;
    return s;
}

// A few dozen stars over the whole sky: some with parallaxes, some fast, some named.
std::vector<StarEntry> SyntheticStars()
{
    std::vector<StarEntry> stars;
    for (int i = 0; i < 40; ++i) {
        StarEntry s = Star(i * 37.3, -88.0 + i * 4.4, -1.0 + i * 0.2, uint32_t(1000 + i));
        s.parallax = i % 3 == 0 ? 0.0 : 5.0 + i * 13.0;
        s.pmRA = i % 4 == 0 ? 450.0 + i * 10 : 3.0 * i;
        s.pmDec = i % 5 == 0 ? -300.0 : -1.0 * i;
        s.hasColour = i % 2 == 0;
        s.colourIndex = 0.1 * i;
        if (i % 6 == 0) {
            s.properName = "Star" + std::to_string(i);
            s.constellation = 1 + i;
        }
        stars.push_back(s);
    }
    return stars;
}

std::filesystem::path WriteSynthetic()
{
    static std::filesystem::path path = [] {
        auto p = TempDir() / "Synthetic.ncd";
        WriteCounts counts;
        std::string error;
        EXPECT_TRUE(WriteBrightStarFile(SyntheticStars(), p.string(), counts, error)) << error;
        EXPECT_EQ(counts.stars, 40);
        return p;
    }();
    return path;
}

// One frame's drawing of the whole file: every chunk, then the extra tables.
void DrawWholeFile(THTStarsDI& item, RecordingLayer& layer)
{
    layer.drawn.clear();
    layer.directions.clear();
    TChunkGridTables tables;
    item.GetGridTables(tables);
    EveryChunk chunker(item, tables);
    ChunkAction action = item.GetDrawAction();
    item.ForEachVisibleChunk(&layer, chunker, action, &item);
    item.RunExtraTables(&layer, nullptr, action, &item);
}

TEST(StarSourcesTest, ReadsTheFixedColumnsOfStarsDat)
{
    auto sirius = ParseStarsDatLine(
        "064508.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0 1            , alp CMa, Sirius");
    ASSERT_TRUE(sirius.has_value());
    EXPECT_NEAR(sirius->entry.rightAscension / kDeg, 101.28717, 1e-5);
    EXPECT_NEAR(sirius->entry.declination / kDeg, -16.71611, 1e-5);
    EXPECT_DOUBLE_EQ(sirius->entry.pmRA, -546.0);
    EXPECT_DOUBLE_EQ(sirius->entry.pmDec, -1223.1);
    EXPECT_DOUBLE_EQ(sirius->entry.parallax, 379.2);
    EXPECT_DOUBLE_EQ(sirius->entry.magnitude, -1.44);
    EXPECT_DOUBLE_EQ(sirius->entry.colourIndex, 0.01);
    EXPECT_TRUE(sirius->entry.multiple);
    EXPECT_EQ(sirius->genitive, "alp CMa");
    EXPECT_EQ(sirius->longName, "Sirius");
    auto rigel = ParseStarsDatLine(
        "051432.27 -081205.9 +000001.9-000000.600004.2 00.18-0.03B8 0 0.05   2.07, bet Ori, Rigel");
    ASSERT_TRUE(rigel.has_value());
    EXPECT_EQ(rigel->entry.variability, 1);
    EXPECT_FALSE(rigel->entry.multiple);

    const char* bad[] = {
        "",
        "# a comment line that is long enough to be mistaken for a data line if unchecked",
        "064508.92 -164258.0 -000546.0-001223.1",
        "0645x8.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0 1",
        "064508.92 *164258.0 -000546.0-001223.100379.2 -1.4400.01A0 1",
        "064508.92 -164258.0 -000546.0-001223.100379.2 -x.4400.01A0 1",
        "256508.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0 1",
    };
    for (const char* line : bad)
        EXPECT_FALSE(ParseStarsDatLine(line).has_value()) << line;
}

TEST(StarSourcesTest, ReadsTheD3FilesAndSkipsBadEntries)
{
    int32_t bad = 0;
    auto stars = ParseCelestialStars(R"({"type":"FeatureCollection","features":[
        {"type":"Feature","id":32349,"properties":{"mag":-1.44,"bv":"0.009"},"geometry":{"type":"Point","coordinates":[101.2872,-16.7161]}},
        {"type":"Feature","id":"x","properties":{"mag":1},"geometry":{"type":"Point","coordinates":[1,2]}},
        {"type":"Feature","id":7,"properties":{"mag":5.0},"geometry":{"type":"Point","coordinates":[-10.5,95]}},
        {"type":"Feature","id":91262,"properties":{"mag":0.03},"geometry":{"type":"Point","coordinates":[-80.7653,38.7837]}}]})",
        bad);
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(bad, 2);
    EXPECT_EQ(stars[0].hip, 32349u);
    EXPECT_NEAR(stars[1].rightAscension / kDeg, 279.2347, 1e-9);
    auto names = ParseCelestialNames(
        R"({"32349":{"name":"Sirius","bayer":"\u03b1","flam":"9","c":"CMa"},"abc":{"name":"x"},"91262":{"name":"Vega","bayer":"α","flam":"3","c":"Lyr"}})",
        bad);
    EXPECT_EQ(bad, 1);
    ASSERT_EQ(names.count(32349), 1u);
    EXPECT_EQ(GreekIndex(names[32349].bayer), 1);
    EXPECT_EQ(GreekIndex(names[91262].bayer), 1);
    EXPECT_EQ(ConstellationIndex("Lyr"), 52);
    EXPECT_EQ(ConstellationIndex("And"), 1);
    EXPECT_EQ(ConstellationIndex("Vul"), 88);
    EXPECT_EQ(GreekIndex("ome"), 24);
}

TEST(StarSourcesTest, CrossMatchTakesTheNearestWithinTwoArcsecondsAndHalfAMagnitude)
{
    std::vector<SourceStar> stars(3);
    stars[0].entry = Star(10.0, 20.0, 5.0, 0);
    stars[1].entry = Star(10.0 + 1.0 / 3600, 20.0, 5.1, 0); // also near the same d3 star, farther
    stars[2].entry = Star(50.0, 20.0, 5.0, 0);
    stars[0].genitive = "bet1Ori";
    std::vector<CelestialStar> celestial = {{111, 10.0 * kDeg + 0.2 / 3600 * kDeg, 20.0 * kDeg, 5.2},
        {222, 50.0 * kDeg, 20.0 * kDeg + 3.0 / 3600 * kDeg, 5.0}};
    std::map<uint32_t, CelestialNames> names = {{111, {"Name", "", "12", "Ori"}}};
    MatchCounts counts;
    CrossMatch(stars, celestial, names, counts);
    EXPECT_EQ(stars[0].entry.hip, 111u);
    EXPECT_EQ(stars[1].entry.hip, 0u);
    EXPECT_EQ(stars[2].entry.hip, 0u); // three arcseconds away
    EXPECT_EQ(counts.matched, 1);
    EXPECT_EQ(counts.ambiguous, 1);
    EXPECT_EQ(stars[0].entry.letter, "b1");
    EXPECT_EQ(stars[0].entry.flamsteed, "12");
    EXPECT_EQ(stars[0].entry.constellation, 60);
    EXPECT_EQ(stars[0].entry.properName, "Name");
}

TEST(StarFileTest, EveryStarIsDrawnExactlyOnceAtAnyTimeAndViewpoint)
{
    UseResources();
    std::vector<uint8_t> bytes = ReadBytes(WriteSynthetic());
    std::unique_ptr<THTStarsDI> item = OpenItem(bytes);
    ASSERT_GT(item->GetFastTableSize(), 0);
    ASSERT_GT(item->GetNearbyTableSize(), 0);
    const struct {
        double centuries;
        bool motion;
        int32_t threshold;
        TCartesian observer; // AU
        bool whileAway;
    } cases[] = {
        {0.0, false, 0, {}, false},
        {0.5, true, 10, {}, false},
        {-0.5, true, 600, {}, false},
        {20.0, true, 0, {}, false},
        {0.0, false, 0, {3e6, 0, 0}, true},     // 14.5 pc out
        {0.5, false, 0, {-1e5, 4e5, 2e5}, true}, // about 2 pc out
    };
    for (const auto& c : cases) {
        RecordingLayer layer;
        layer.sky.centuries = c.centuries;
        layer.sky.observer = c.observer;
        layer.mViewpointAway = c.observer.Length() > 0;
        layer.mMotionPass = c.motion;
        layer.mMotionThreshold = c.threshold;
        layer.mLimitingMagnitude = 3000;
        layer.mSizeMagnitude = 3000;
        layer.GetStarOptions().mCatalogueWhileAway = c.whileAway;
        layer.GetStarOptions().mNearbyMagnitudeLimit = 500;
        DrawWholeFile(*item, layer);
        EXPECT_EQ(layer.drawn.size(), 40u) << c.centuries << " " << c.observer.x;
        if (layer.mViewpointAway)
            continue;
        // Seen from the Sun each drawn place lies near its own star, and no star comes twice.
        std::vector<StarEntry> stars = SyntheticStars();
        std::vector<int> seen(stars.size(), 0);
        for (const TCartesian& d : layer.directions) {
            std::size_t nearest = 0;
            double best = 10.0;
            for (std::size_t i = 0; i < stars.size(); ++i) {
                TCartesian u(std::cos(stars[i].declination) * std::cos(stars[i].rightAscension),
                    std::cos(stars[i].declination) * std::sin(stars[i].rightAscension), std::sin(stars[i].declination));
                double angle = AngleBetween(u, d, false);
                if (angle < best) {
                    best = angle;
                    nearest = i;
                }
            }
            ++seen[nearest];
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], 1) << "star " << i << " at T = " << c.centuries;
    }
}

TEST(StarFileTest, PassRulesAtTheCuts)
{
    UseResources();
    std::vector<uint8_t> bytes = ReadBytes(WriteSynthetic());
    std::unique_ptr<THTStarsDI> item = OpenItem(bytes);
    auto record = [](uint32_t magnitudeCode, uint16_t parallaxWord, int16_t pmRA) {
        HTStarRecord r{};
        StoreBE32(r.head, 0x7FFFFFFF);
        StoreBE32(r.head + 12, magnitudeCode);
        StoreBE16(r.tail, parallaxWord);
        StoreBE16(r.tail + 6, uint16_t(pmRA));
        return r;
    };
    RecordingLayer layer;
    TStarOptions& options = layer.GetStarOptions();
    options.mDistanceCutOn = true;
    EXPECT_TRUE(item->IsRecordShown(record(200, 0x4000 | 218, 0), layer));
    EXPECT_FALSE(item->IsRecordShown(record(200, 0x4000 | 217, 0), layer));
    EXPECT_FALSE(item->IsRecordShown(record(200, 0, 0), layer));
    options.mDistanceCutOn = false;
    options.SetCutOn(true);
    EXPECT_FALSE(item->IsRecordShown(record(63, 0, 0), layer));
    EXPECT_TRUE(item->IsRecordShown(record(64, 0, 0), layer));
    options.SetCutOn(false);
    // Away from the Sun, after the nearby list was made with limit 500.
    layer.mViewpointAway = true;
    options.mNearbyMagnitudeLimit = 500;
    layer.sky.observer = TCartesian(1e6, 0, 0);
    item->RunExtraTables(&layer, nullptr, nullptr, item.get()); // a null action changes nothing
    EXPECT_TRUE(item->UpdateNearbyList(layer));
    EXPECT_FALSE(item->IsRecordShown(record(287, 0x4000 | 100, 0), layer));
    EXPECT_TRUE(item->IsRecordShown(record(288, 0x4000 | 100, 0), layer));
    EXPECT_TRUE(item->IsRecordShown(record(200, 100, 0), layer)); // no known parallax
    layer.mViewpointAway = false;
    // The fast pass takes what moves by more than the larger threshold.
    layer.mMotionPass = true;
    layer.mMotionThreshold = 10;
    item->SetTablesForTest(nullptr, 0, nullptr, 0, 25);
    EXPECT_TRUE(item->IsRecordShown(record(200, 0, 26), layer)); // no fast table: every star in the chunks
    std::vector<uint8_t> fast(28, 0);
    item->SetTablesForTest(fast.data(), 28, nullptr, 0, 25);
    EXPECT_TRUE(item->IsRecordShown(record(200, 0, 25), layer));
    EXPECT_FALSE(item->IsRecordShown(record(200, 0, 26), layer));
}

TEST(StarFileTest, DrawActionLimitsAndOffsets)
{
    UseResources();
    std::vector<uint8_t> bytes = ReadBytes(WriteSynthetic());
    std::unique_ptr<THTStarsDI> item = OpenItem(bytes);
    auto cell = [](std::vector<int16_t> hundredths) {
        std::vector<uint8_t> records;
        for (int16_t m : hundredths) {
            HTStarRecord r{};
            StoreBE32(r.head, 0x7FFFFFFF);
            StoreBE32(r.head + 12, MagnitudeCode(m / 100.0));
            StoreBE16(r.tail + 2, uint16_t(HTStarRecord::kNoColourIndex));
            records.insert(records.end(), reinterpret_cast<uint8_t*>(&r), reinterpret_cast<uint8_t*>(&r) + 28);
        }
        return records;
    };
    const struct {
        int16_t limit, sizeMagnitude;
        std::vector<int16_t> cell, screen, print;
    } cases[] = {
        {550, 3000, {400}, {412}, {400}},
        {597, 3000, {400}, {400}, {400}},
        {480, 450, {431, 440}, {450, 450}, {431, 440}},
        {600, 3000, {300, 450, 700}, {300, 450}, {300, 450}},
    };
    for (const auto& c : cases) {
        RecordingLayer layer;
        layer.mLimitingMagnitude = c.limit;
        layer.mSizeMagnitude = c.sizeMagnitude;
        std::vector<uint8_t> records = cell(c.cell);
        (item.get()->*item->GetDrawAction())(records.data(), int32_t(records.size()), &layer);
        (item.get()->*item->GetPrintAction())(records.data(), int32_t(records.size()), &layer);
        EXPECT_EQ(layer.drawn, c.screen) << c.limit;
        EXPECT_EQ(layer.printed, c.print) << c.limit;
    }
    EXPECT_EQ(item->GetDrawAction(), item->GetDrawAction());
    EXPECT_EQ(item->GetChunkAction4(), item->GetDrawAction());
    EXPECT_EQ(item->GetChunkAction2(), item->GetPrintAction());
}

TEST(StarFileTest, MotionThresholdAndWidening)
{
    const double arcsecond = 4.84813681109536e-06;
    EXPECT_EQ(THTStarsDI::GetProperMotionThreshold(arcsecond, 0.5), 25);
    EXPECT_EQ(THTStarsDI::GetProperMotionThreshold(arcsecond, -0.5), 25);
    EXPECT_EQ(THTStarsDI::GetProperMotionThreshold(arcsecond, 0.0), 2147483647);
    EXPECT_EQ(THTStarsDI::GetProperMotionThreshold(arcsecond, 1e-15), 2147483647);
    EXPECT_EQ(THTStarsDI::GetProperMotionThreshold(1e6, 1e-9), 2147483647);
    EXPECT_NEAR(THTStarsDI::MotionWidening(206264.8, 10.0, 100.0), 30.0, 1e-4);
    EXPECT_NEAR(THTStarsDI::MotionWidening(206264.8, -10.0, 100.0), 30.0, 1e-4);
    EXPECT_EQ(THTStarsDI::MotionWidening(206264.8, 9.99, 100.0), 0.0);
    EXPECT_NEAR(THTStarsDI::MotionWidening(1000.0, 1e6, 100.0), 500.0, 1e-9); // held at half a radian
}

TEST(StarFileTest, DamagedTablesAreLeftOutWithALogLine)
{
    UseResources();
    std::vector<uint8_t> good = ReadBytes(WriteSynthetic());
    const struct {
        int offset;    // of the header field
        int32_t value; // written big-endian
        bool fast;     // the fast table is the one damaged
    } cases[] = {
        {140, int32_t(good.size()) + 100, true}, // fast table outside the file
        {136, -28, true},                        // negative size
        {136, 0x7FFFFFF0, true},                 // runs past the end: cut, still whole records only
        {116, -5, false},                        // nearby table before the file
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        StoreBE32(bytes.data() + c.offset, uint32_t(c.value));
        std::vector<std::string> lines;
        SetStarCatalogueLogSink([&](const std::string& line) { lines.push_back(line); });
        std::unique_ptr<THTStarsDI> item = OpenItem(bytes);
        SetStarCatalogueLogSink(nullptr);
        EXPECT_EQ(lines.size(), 1u) << c.offset;
        int32_t size = c.fast ? item->GetFastTableSize() : item->GetNearbyTableSize();
        EXPECT_EQ(size % 28, 0) << c.offset;
        if (c.value < 0 || c.value > int32_t(good.size())) {
            EXPECT_LE(size, c.value > 0 ? int32_t(good.size()) : 0) << c.offset;
        }
    }
    // NaN and huge doubles give thresholds that stay in range.
    std::vector<uint8_t> bytes = good;
    const uint8_t nan[8] = {0x7F, 0xF8, 0, 0, 0, 0, 0, 0};
    std::memcpy(bytes.data() + 144, nan, 8);
    const uint8_t huge[8] = {0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(bytes.data() + 152, huge, 8);
    std::unique_ptr<THTStarsDI> item = OpenItem(bytes);
    EXPECT_EQ(item->GetFastMotionThreshold(), 0);
    EXPECT_EQ(item->GetProperMotionMargin(), 2147483647 * 0.4);
}

TEST(StarFileTest, TheDataFolderScanGivesTheStarHandlerItsCatalogue)
{
    UseResources();
    auto folder = TempDir() / "datafolder";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(WriteSynthetic(), folder / "Stars.ncd",
        std::filesystem::copy_options::overwrite_existing);
    // A damaged bright-star file beside it is refused; the scan goes on.
    std::vector<uint8_t> damaged = ReadBytes(WriteSynthetic());
    damaged.resize(600);
    std::ofstream(folder / "Broken.ncd", std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()),
        std::streamsize(damaged.size()));
    LoadFileTypeExtensions();
    TLHList list;
    ScanHooks hooks;
    hooks.dataFolder = folder.string() + "/";
    InstallStarHandlerMaker(hooks);
    std::vector<std::string> lines;
    SetStarCatalogueLogSink([&](const std::string& line) { lines.push_back(line); });
    TDataFolderScan scan(list, hooks);
    scan.ScanDataFolder(folder.string() + "/");
    SetStarCatalogueLogSink(nullptr);
    auto* stars = dynamic_cast<TStarLH*>(list.GetHandler(9000));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->CountDataItems(), 1);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_NEAR(stars->GetProperMotionMargin(), stars->GetDataItem(0)->GetProperMotionMargin(), 1e-12);
    std::unique_ptr<TLayer> layer(stars->MakeLayer(nullptr));
    auto* starLayer = dynamic_cast<TStarLayer*>(layer.get());
    ASSERT_NE(starLayer, nullptr);
    EXPECT_EQ(starLayer->CountChunkers(), 1);
}

TEST(StarBuildTest, DamagedSourcesFailAndKeepTheOldFile)
{
    auto dir = TempDir() / "damaged";
    std::filesystem::create_directories(dir);
    std::string good = "064508.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0 1            , alp CMa, Sirius\n";
    std::string dat;
    for (int i = 0; i < 99; ++i)
        dat += good;
    dat += "garbage line that is long enough but has no fields at all in it, none at all..\n";
    std::ofstream(dir / "ok.dat") << dat;
    std::ofstream(dir / "bad.dat") << dat << "more garbage line that is long enough but has no fields at all in it\n";
    std::ofstream(dir / "stars.json")
        << R"({"features":[{"id":32349,"properties":{"mag":-1.44},"geometry":{"coordinates":[101.2872,-16.7161]}}]})";
    std::ofstream(dir / "names.json") << R"({"32349":{"name":"Sirius","bayer":"α","flam":"9","c":"CMa"}})";
    std::ofstream(dir / "broken.json") << R"({"features":[{"id":)";
    std::string output = (dir / "Stars.ncd").string();
    std::ostringstream report;
    ASSERT_EQ(BuildStarFile({(dir / "ok.dat").string(), (dir / "stars.json").string(), (dir / "names.json").string(),
                                output},
                  report),
        0)
        << report.str();
    EXPECT_NE(report.str().find("100 lines read, 1 skipped"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("matched"), std::string::npos);
    auto before = ReadBytes(output);
    std::ostringstream failed;
    EXPECT_EQ(BuildStarFile({(dir / "bad.dat").string(), (dir / "stars.json").string(), (dir / "names.json").string(),
                                output},
                  failed),
        1);
    EXPECT_EQ(BuildStarFile({(dir / "ok.dat").string(), (dir / "broken.json").string(),
                                (dir / "names.json").string(), output},
                  failed),
        1);
    EXPECT_EQ(ReadBytes(output), before);
    EXPECT_FALSE(std::filesystem::exists(output + ".tmp"));
}

// The built file of the data folder.
class RealStars : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bytes = new std::vector<uint8_t>(ReadBytes(TestProgramPath("/Data/Stars.ncd")));
    }
    static void TearDownTestSuite() { delete bytes; }
    static std::vector<uint8_t>* bytes;

    // The record of the named star and its auxiliary text.
    static bool Find(THTStarsDI& item, const std::string& name, HTStarRecord& outRecord, LStr255& outText)
    {
        TAuxillaryData* aux = item.GetAuxData();
        if (aux == nullptr || aux->Open() != 0)
            return false;
        // Every named star has its record in a chunk: search the chunks for the one whose
        // auxiliary text begins with the name.
        class Finder : public TChunkActionMixin {
        public:
            void Look(const uint8_t* records, int32_t length, TChunkedLayer*)
            {
                for (int32_t i = 0; i + 28 <= length; i += 28) {
                    HTStarRecord r;
                    std::memcpy(&r, records + i, 28);
                    LStr255 text;
                    r.GetAuxiliaryText(text, *item);
                    std::string s = text.ToStdString();
                    if (!found && s.rfind(name + "\t", 0) == 0) {
                        record = r;
                        auxText = text;
                        found = true;
                    }
                }
            }
            THTStarsDI* item = nullptr;
            std::string name;
            HTStarRecord record{};
            LStr255 auxText;
            bool found = false;
        } finder;
        finder.item = &item;
        finder.name = name;
        TChunkGridTables tables;
        item.GetGridTables(tables);
        EveryChunk chunker(item, tables);
        item.ForEachVisibleChunk(nullptr, chunker, static_cast<ChunkAction>(&Finder::Look), &finder);
        outRecord = finder.record;
        outText = finder.auxText;
        return finder.found;
    }
};
std::vector<uint8_t>* RealStars::bytes = nullptr;

TEST_F(RealStars, SiriusHasItsNumberMagnitudeAndLabels)
{
    UseResources();
    ASSERT_GT(bytes->size(), 1000000u) << "build the bright-star file (target nc_star_file) first";
    std::unique_ptr<THTStarsDI> item = OpenItem(*bytes);
    HTStarRecord sirius{};
    LStr255 text;
    ASSERT_TRUE(Find(*item, "Sirius", sirius, text));
    int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
    sirius.GetIdentifiers(text, catalogue, region, inRegion, component);
    EXPECT_EQ(catalogue, 32349);
    EXPECT_EQ(component, 1);
    EXPECT_NEAR(sirius.GetMagnitude(), -144, 2);
    EXPECT_EQ(sirius.GetPMRACode(), -1365);
    EXPECT_EQ(sirius.GetPMDecCode(), -3058);
    EXPECT_EQ(sirius.GetParallaxCode(), 7584);
    LStr255 label;
    sirius.BuildLabel(label, 1, text, false, true);
    EXPECT_EQ(label.ToStdString(), "Sirius");
    EXPECT_TRUE(sirius.BuildLabel(label, 5, text, false, true));
    EXPECT_EQ(label.ToStdString(), "a CMa");
}

TEST_F(RealStars, PlacesFiftyYearsAwayAgreeWithTheRigorousOnes)
{
    UseResources();
    ASSERT_GT(bytes->size(), 1000000u) << "build the bright-star file (target nc_star_file) first";
    std::unique_ptr<THTStarsDI> item = OpenItem(*bytes);
    // From tools/starbuild/tests/MakeRealStarTable.py (erfa pmsafe of the stars.dat values).
    const struct {
        const char* name;
        double centuries, ra, dec;
    } cases[] = {
        {"Sirius", +0.5, 101.279248030, -16.733098460},
        {"Sirius", -0.5, 101.295083894, -16.699123461},
        {"Vega", +0.5, 279.238331481, 38.787687445},
        {"Vega", -0.5, 279.231168920, 38.779701334},
        {"Polaris", +0.5, 38.002329365, 89.263948355},
        {"Polaris", -0.5, 37.906732860, 89.264273355},
    };
    for (const auto& c : cases) {
        HTStarRecord r{};
        LStr255 text;
        ASSERT_TRUE(Find(*item, c.name, r, text)) << c.name;
        TCartesian at;
        r.GetDirectionAt(at, 0, c.centuries);
        TCartesian expected(std::cos(c.dec * kDeg) * std::cos(c.ra * kDeg), std::cos(c.dec * kDeg) * std::sin(c.ra * kDeg),
            std::sin(c.dec * kDeg));
        double mas = AngleBetween(at, expected, false) / kDeg * 3600000.0;
        EXPECT_LT(mas, 20.0) << c.name << " " << c.centuries;
    }
}

} // namespace
