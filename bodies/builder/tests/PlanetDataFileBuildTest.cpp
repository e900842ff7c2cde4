// Building a whole planet data file from small inputs: the records behind the head, the words
// the records carry, their blocks read back by the database, and failures that leave the
// target as it was.

#include "bodies/builder/PlanetDataBuilder.h"
#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/planets/TStaticChaprontPlanet.h"
#include "bodies/planets/TStaticGoffinPlanet.h"
#include "bodies/planets/TStaticSunPlanet.h"
#include "bodies/planets/TStaticVSOP87Planet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int32_t SInt32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return int32_t(uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                   uint32_t(bytes[at + 2]) << 8 | bytes[at + 3]);
}

FSSpec SpecOf(const fs::path& path)
{
    FSSpec spec{};
    EXPECT_EQ(PathToFSSpecAllowMissing(path.string().c_str(), spec), 0);
    return spec;
}

std::unique_ptr<TKeplerianElements> Elements(OSType classId, int doubles)
{
    std::vector<uint8_t> bytes;
    AppendDouble(bytes, 0.0);
    bytes.push_back(4);
    for (int i = 0; i < doubles; ++i)
        AppendDouble(bytes, i == 0 ? 0.4 : 0.0);
    return ReadElements(classId, bytes);
}

class PlanetDataFileBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
        InitSeriesLevelTables();
        mFolder = fs::path(::testing::TempDir()) /
                  (std::string("nocturo-build-test-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        // Mercury: L0 of two terms, then a term of L1; the other planets empty. Ten terms in
        // all (240 bytes), so that Mercury's block starts at term 4.
        std::vector<uint8_t> index(648, 0);
        auto put = [&](int slot, int n, int first, int count) {
            uint8_t* p = index.data() + 72 * slot + 4 * n;
            p[0] = uint8_t(first), p[1] = uint8_t(first >> 8);
            p[2] = uint8_t(count), p[3] = uint8_t(count >> 8);
        };
        for (int n = 0; n < 18; ++n)
            put(1, n, n == 0 ? 4 : n == 1 ? 6 : 7, n == 0 ? 2 : n == 1 ? 1 : 0);
        for (int slot = 2; slot <= 8; ++slot)
            for (int n = 0; n < 18; ++n)
                put(slot, n, 7, 0);
        std::vector<uint8_t> terms;
        for (int t = 0; t < 10; ++t)
            for (double value : {1e-3 / (t + 1), 0.5 * t, 10.0 * t})
                AppendDouble(terms, value);
        WriteBytes(mFolder / "index.dat", index);
        WriteBytes(mFolder / "terms.dat", terms);
    }
    void TearDown() override { fs::remove_all(mFolder); }

    static std::vector<BuiltInBody> Bodies()
    {
        std::vector<BuiltInBody> bodies;
        bodies.push_back({[](const PlanetDataFileLayout&, const std::vector<uint8_t>&) {
                              auto sun = std::make_unique<TStaticSunPlanet>();
                              sun->SetIdentifiers(1, 0);
                              sun->AdoptElements(new TKeplerianElements(0.0, 4));
                              return std::unique_ptr<TStaticPlanet>(sun.release());
                          },
                          true});
        bodies.push_back({[](const PlanetDataFileLayout& layout, const std::vector<uint8_t>& index) {
                              auto mercury = std::make_unique<TStaticVSOP87Planet>();
                              mercury->SetIdentifiers(2, 1);
                              mercury->AdoptElements(Elements(FourCC("KEMP"), 39).release());
                              mercury->SetSeriesIndex(1, layout.termsPosition, index.data());
                              return std::unique_ptr<TStaticPlanet>(mercury.release());
                          },
                          true});
        bodies.push_back({[](const PlanetDataFileLayout& layout, const std::vector<uint8_t>&) {
                              auto moon = std::make_unique<TStaticChaprontPlanet>();
                              moon->SetIdentifiers(5, 4);
                              moon->AdoptElements(Elements(FourCC("KESS"), 14).release());
                              moon->SetDataBlock(layout.moonPosition, 2400);
                              return std::unique_ptr<TStaticPlanet>(moon.release());
                          },
                          true});
        bodies.push_back({[](const PlanetDataFileLayout&, const std::vector<uint8_t>&) {
                              auto phobos = std::make_unique<TStaticPlanet>(7, 6);
                              phobos->AdoptElements(Elements(FourCC("KEDS"), 20).release());
                              return phobos;
                          },
                          false});
        bodies.push_back({[](const PlanetDataFileLayout& layout, const std::vector<uint8_t>&) {
                              auto pluto = std::make_unique<TStaticGoffinPlanet>();
                              pluto->SetIdentifiers(37, 1);
                              pluto->AdoptElements(Elements(FourCC("KESS"), 14).release());
                              pluto->SetDataBlock(layout.plutoPosition, 2322);
                              return std::unique_ptr<TStaticPlanet>(pluto.release());
                          },
                          true});
        return bodies;
    }

    void Build(const std::vector<BuiltInBody>& bodies)
    {
        BuildPlanetDataFile(SpecOf(mFolder / "index.dat"), SpecOf(mFolder / "terms.dat"),
                            SpecOf(mFolder / "Planets.ncd"), bodies);
    }
    size_t FilesInFolder() const
    {
        return size_t(std::distance(fs::directory_iterator(mFolder), fs::directory_iterator()));
    }

    fs::path mFolder;
};

TEST_F(PlanetDataFileBuild, RecordsFollowTheHeadAndReadBack)
{
    Build(Bodies());
    const std::vector<uint8_t> file = ReadBytes(mFolder / "Planets.ncd");
    ASSERT_GT(file.size(), 4975u);
    EXPECT_EQ(SInt32At(file, 5), 240 + 4722);
    EXPECT_EQ(SInt32At(file, 4971), 5);

    // Every length word reaches the next type byte; the last one the end of the file.
    const int32_t expectedPosition[5] = {4971, 4971, 4971, 0, 4971};
    const uint8_t expectedType[5] = {1, 7, 6, 0, 5};
    const int32_t expectedLength[5] = {193, 1737, 329, 353, 329};
    size_t at = 4975;
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(file[at], expectedType[n]);
        EXPECT_EQ(SInt32At(file, at + 1), expectedLength[n]);
        EXPECT_EQ(SInt32At(file, at + 5 + 8), expectedPosition[n]);
        EXPECT_EQ(SInt32At(file, at + 5 + 12), 0);
        at += 5 + size_t(SInt32At(file, at + 1));
    }
    EXPECT_EQ(at, file.size());

    LFileStream stream(SpecOf(mFolder / "Planets.ncd"));
    stream.OpenDataFork(fsRdPerm);
    TArray<TStaticPlanet*> list;
    TPlanetDI::ReadBodyFile(stream, list, false, "Planets.ncd", &stream);
    ASSERT_EQ(list.GetCount(), 5);
    auto* mercury = dynamic_cast<TStaticVSOP87Planet*>(list[2]);
    auto* moon = dynamic_cast<TStaticChaprontPlanet*>(list[3]);
    auto* pluto = dynamic_cast<TStaticGoffinPlanet*>(list[5]);
    ASSERT_TRUE(mercury != nullptr && moon != nullptr && pluto != nullptr);
    EXPECT_EQ(mercury->GetDataOffset(), 9 + 24 * 4);
    EXPECT_EQ(mercury->GetDataLength(), 72);
    EXPECT_EQ(mercury->GetSeries(kSeriesL, 1).first, 2);
    EXPECT_EQ(moon->GetDataOffset(), 9 + 240 + 2322);
    EXPECT_EQ(pluto->GetDataOffset(), 9 + 240);
    const auto* terms = reinterpret_cast<const double*>(*mercury->GetSeriesData());
    EXPECT_EQ(terms[0], 1e-3 / 5);
    EXPECT_EQ(terms[3 * 2 + 2], 60.0);
    const auto* plutoBlock = reinterpret_cast<const unsigned char*>(*pluto->GetSeriesData());
    double first = 0.0;
    std::memcpy(&first, plutoBlock + 258, sizeof first);
    EXPECT_EQ(first, -19798886.0);
    EXPECT_NO_THROW(moon->GetSeriesData());
    for (int32_t n = 1; n <= list.GetCount(); ++n)
        delete list[n];
    stream.CloseDataFork();
}

TEST_F(PlanetDataFileBuild, FailuresLeaveTheTargetAsItWas)
{
    const std::vector<uint8_t> old = {1, 2, 3};
    WriteBytes(mFolder / "Planets.ncd", old);
    const size_t files = FilesInFolder();

    std::vector<BuiltInBody> failing = Bodies();
    failing.insert(failing.begin() + 3,
                   BuiltInBody{[](const PlanetDataFileLayout&, const std::vector<uint8_t>&)
                                   -> std::unique_ptr<TStaticPlanet> {
                                   ThrowError(-34, "the disk is full");
                               },
                               false});
    EXPECT_THROW(Build(failing), LException);
    EXPECT_EQ(ReadBytes(mFolder / "Planets.ncd"), old);
    EXPECT_EQ(FilesInFolder(), files);

    std::vector<uint8_t> index = ReadBytes(mFolder / "index.dat");
    WriteBytes(mFolder / "index.dat", std::vector<uint8_t>(index.begin(), index.end() - 1));
    try {
        Build(Bodies());
        ADD_FAILURE() << "a short index was taken";
    } catch (const LException& error) {
        EXPECT_EQ(error.GetErrorCode(), kBadSeriesInputError);
    }
    EXPECT_EQ(ReadBytes(mFolder / "Planets.ncd"), old);
    WriteBytes(mFolder / "index.dat", index);

    fs::remove(mFolder / "terms.dat");
    EXPECT_THROW(Build(Bodies()), LException);
    EXPECT_EQ(ReadBytes(mFolder / "Planets.ncd"), old);
    EXPECT_EQ(FilesInFolder(), files - 1);

    // A complete build replaces the old file.
    WriteBytes(mFolder / "terms.dat", std::vector<uint8_t>(240, 0));
    Build({Bodies()[0]});
    EXPECT_EQ(ReadBytes(mFolder / "Planets.ncd").size(), 4975u + 5 + 193);
    EXPECT_EQ(FilesInFolder(), files);
}

} // namespace
