// The planet data file builder's parts: the head's layout, the Moon's and Pluto's tables byte
// for byte, the refresh interval, refused inputs, and the real VSOP87D series carried into the
// file exactly (check values and truncation totals).

#include "bodies/builder/PlanetDataBuilder.h"
#include "bodies/builder/SeriesTables.h"
#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/planets/TStaticVSOP87Planet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LHandleStream.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "BuildPaths.h"

namespace {

std::vector<uint8_t> StreamBytes(LStream& stream)
{
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    if (!bytes.empty())
        stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

int32_t SInt32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return int32_t(uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                   uint32_t(bytes[at + 2]) << 8 | bytes[at + 3]);
}

int16_t SInt16At(const std::vector<uint8_t>& bytes, size_t at)
{
    return int16_t(uint16_t(bytes[at] << 8 | bytes[at + 1]));
}

double DoubleAt(const std::vector<uint8_t>& bytes, size_t at)
{
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i)
        bits = bits << 8 | bytes[at + i];
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<uint8_t> ReadWhole(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path << " is missing: run scripts/setup-deps and build";
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(PlanetDataBuilder, HeadLayoutFollowsTheTermFile)
{
    const struct {
        size_t termBytes;
        int32_t pluto, moon, count;
    } cases[] = {{240, 249, 2571, 4971}, {0, 9, 2331, 4731}, {24, 33, 2355, 4755}};
    for (const auto& c : cases) {
        LHandleStream stream;
        std::vector<uint8_t> terms(c.termBytes, 0x3F);
        const PlanetDataFileLayout layout = WritePlanetDataFileHead(stream, terms, 34);
        EXPECT_EQ(layout.termsPosition, 9);
        EXPECT_EQ(layout.plutoPosition, c.pluto);
        EXPECT_EQ(layout.moonPosition, c.moon);
        EXPECT_EQ(layout.bodyCountPosition, c.count);
        EXPECT_EQ(stream.GetMarker(), c.count + 4);
        const std::vector<uint8_t> bytes = StreamBytes(stream);
        ASSERT_EQ(bytes.size(), size_t(c.count + 4));
        EXPECT_EQ(bytes[0], 2);
        EXPECT_EQ(SInt32At(bytes, 1), 1);
        EXPECT_EQ(SInt32At(bytes, 5), int32_t(c.termBytes) + 4722);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 9, bytes.begin() + 9 + long(c.termBytes)),
                  terms);
        EXPECT_EQ(SInt32At(bytes, size_t(c.count)), 34);
    }
}

TEST(PlanetDataBuilder, MoonAndPlutoTablesHoldTheirTerms)
{
    LHandleStream moonStream;
    WriteMoonSeriesTables(moonStream);
    const std::vector<uint8_t> moon = StreamBytes(moonStream);
    ASSERT_EQ(moon.size(), 2400u);
    EXPECT_EQ(std::vector<uint8_t>(moon.begin(), moon.begin() + 24),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 0x40, 0xFA, 0xCB, 0xFC, 0xFE, 0xD3,
                                    0xE9, 0x7F, 0xC1, 0x73, 0xEF, 0xD8, 0xB0, 0, 0, 0}));
    EXPECT_EQ(DoubleAt(moon, 8), 109759.81221381387);
    EXPECT_EQ(DoubleAt(moon, 16), -20905355.0);
    EXPECT_EQ(DoubleAt(moon, 24 * 59 + 8), 0.0);
    EXPECT_EQ(DoubleAt(moon, 24 * 59 + 16), 8752.0);
    const struct {
        size_t at;
        std::vector<int16_t> multipliers;
        double coefficient;
    } latitude[] = {
        {1440, {0, 0, 0, 1}, 89502.61334395665},
        {1440 + 58 * 16, {4, -1, 0, 1}, 115 * 0.017453292519943295},
    };
    for (const auto& row : latitude) {
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(SInt16At(moon, row.at + 2 * k), row.multipliers[k]) << row.at;
        EXPECT_EQ(DoubleAt(moon, row.at + 8), row.coefficient) << row.at;
    }

    LHandleStream plutoStream;
    WritePlutoSeriesTable(plutoStream);
    const std::vector<uint8_t> pluto = StreamBytes(plutoStream);
    ASSERT_EQ(pluto.size(), 2322u);
    EXPECT_EQ(std::vector<uint8_t>(pluto.begin(), pluto.begin() + 6),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(DoubleAt(pluto, 258), -19798886.0);
    EXPECT_EQ(SInt16At(pluto, 6 * 42), 3);          // term 43: 3, 0, 0
    EXPECT_EQ(DoubleAt(pluto, 258 + 48 * 42 + 40), 3.0); // its radius cosine coefficient
}

TEST(PlanetDataBuilder, OrbitRefreshInterval)
{
    const struct {
        double rate;
        double interval;
        double tolerance;
    } cases[] = {
        {0.0, 1.0, 0.0},        {1e-8, 1.0, 0.0},          {1.5564775, 0.0128495, 5e-8},
        {73.0, 0.000273973, 5e-10}, {73.1, 0.001, 0.0},    {-2.0, 0.01, 1e-15},
        {2.0, 0.01, 1e-15},     {-0.09052, 0.2209456473707468, 1e-15},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ComputeOrbitRefreshInterval(c.rate), c.interval, c.tolerance) << c.rate;
}

// A planet slot of the index: (first, count) pairs, little-endian.
void PutSlot(std::vector<uint8_t>& index, int slot, const std::vector<std::pair<int, int>>& pairs)
{
    for (size_t n = 0; n < pairs.size(); ++n) {
        const int values[2] = {pairs[n].first, pairs[n].second};
        for (int k = 0; k < 2; ++k) {
            index[size_t(72 * slot) + 4 * n + size_t(2 * k)] = uint8_t(values[k]);
            index[size_t(72 * slot) + 4 * n + size_t(2 * k) + 1] = uint8_t(values[k] >> 8);
        }
    }
}

TEST(PlanetDataBuilder, InputsThatDoNotFitTogetherAreRefused)
{
    // Mercury: L0 two terms, L1 one; every other series empty after them.
    std::vector<uint8_t> good(648, 0);
    std::vector<std::pair<int, int>> mercury(18, {3, 0});
    mercury[0] = {0, 2};
    mercury[1] = {2, 1};
    PutSlot(good, 1, mercury);
    for (int slot = 2; slot <= 8; ++slot)
        PutSlot(good, slot, std::vector<std::pair<int, int>>(18, {3, 0}));
    std::vector<uint8_t> terms;
    for (double value : {1.0, 0.0, 0.0, 0.5, 1.0, 2.0, 0.25, 3.0, 4.0})
        AppendDouble(terms, value);
    EXPECT_NO_THROW(CheckSeriesInputs(good, terms));

    auto withIndex = [&](int slot, std::vector<std::pair<int, int>> pairs) {
        std::vector<uint8_t> index = good;
        PutSlot(index, slot, pairs);
        return index;
    };
    auto withTerm = [&](size_t at, double value) {
        std::vector<uint8_t> bytes = terms;
        std::vector<uint8_t> number;
        AppendDouble(number, value);
        std::copy(number.begin(), number.end(), bytes.begin() + long(at));
        return bytes;
    };
    std::vector<std::pair<int, int>> negative = mercury;
    negative[4] = {3, -1};
    std::vector<std::pair<int, int>> gap = mercury;
    gap[1] = {3, 0};
    std::vector<std::pair<int, int>> outside(18, {3, 0});
    outside[17] = {3, 1};
    const struct {
        const char* what;
        std::vector<uint8_t> index;
        std::vector<uint8_t> terms;
        const char* named;
    } cases[] = {
        {"short index", std::vector<uint8_t>(good.begin(), good.end() - 1), terms, "648"},
        {"part of a term", good, std::vector<uint8_t>(terms.begin(), terms.end() - 1), "24"},
        {"negative count", withIndex(1, negative), terms, "Mercury L4"},
        {"gap between series", withIndex(1, gap), terms, "Mercury L1"},
        {"run outside the file", withIndex(8, outside), terms, "Neptune R5"},
        {"NaN phase", good, withTerm(24 + 8, std::numeric_limits<double>::quiet_NaN()),
         "Mercury L0"},
        {"infinite frequency", good, withTerm(48 + 16, -HUGE_VAL), "Mercury L1"},
        {"negative amplitude", good, withTerm(24, -0.5), "Mercury L0"},
    };
    for (const auto& c : cases) {
        try {
            CheckSeriesInputs(c.index, c.terms);
            ADD_FAILURE() << c.what;
        } catch (const LException& error) {
            EXPECT_EQ(error.GetErrorCode(), kBadSeriesInputError) << c.what;
            EXPECT_NE(error.GetErrorMessage().find(c.named), std::string::npos)
                << c.what << ": " << error.GetErrorMessage();
        }
    }
}

// The real series: the head and the eight planets' records written into a file, read back and
// evaluated from their blocks.
class RealSeries : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
        InitSeriesLevelTables();
        mIndex = ReadWhole(NC_VSOP87_INDEX);
        mTerms = ReadWhole(NC_VSOP87_TERMS);
        ASSERT_EQ(mTerms.size(), 757848u);
        ASSERT_NO_THROW(CheckSeriesInputs(mIndex, mTerms));

        // One file per test: ctest runs the tests of this fixture side by side.
        mPath = ::testing::TempDir() + "/nocturo-real-series-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ncd";
        std::ofstream(mPath, std::ios::binary | std::ios::trunc).flush();
        FSSpec spec{};
        ASSERT_EQ(PathToFSSpec(mPath.c_str(), spec), 0);
        mFile = std::make_unique<LFileStream>(spec);
        mFile->OpenDataFork(fsRdWrPerm);
        const PlanetDataFileLayout layout = WritePlanetDataFileHead(*mFile, mTerms, 8);
        const double axes[8] = {0.38709831,  0.72332982,  1.000001018,  1.523679342,
                                5.202603191, 9.554909596, 19.218446062, 30.110386869};
        for (int slot = 1; slot <= 8; ++slot) {
            TStaticVSOP87Planet planet;
            planet.SetIdentifiers(slot + 1, 1);
            std::vector<uint8_t> elements;
            AppendDouble(elements, 0.0);
            elements.push_back(4);
            for (int n = 0; n < 39; ++n)
                AppendDouble(elements, n == 0 ? axes[slot - 1] : 0.0);
            planet.AdoptElements(ReadElements(FourCC("KEMP"), elements).release());
            planet.SetSeriesIndex(slot, layout.termsPosition, mIndex.data());
            mFile->WriteUInt8(7);
            const int32_t lengthPosition = mFile->GetMarker();
            mFile->WriteSInt32(0);
            planet.WriteToStream(*mFile, layout.bodyCountPosition, 0);
            TPlanetDI::PatchRecordLength(*mFile, lengthPosition);
        }
        mFile->SetMarker(layout.bodyCountPosition + 4, streamFrom_Start);
        for (int slot = 1; slot <= 8; ++slot) {
            mPlanets.emplace_back(
                dynamic_cast<TStaticVSOP87Planet*>(TPlanetDI::ReadBodyRecord(*mFile, mFile.get())));
            ASSERT_NE(mPlanets.back(), nullptr);
        }
    }
    void TearDown() override
    {
        mPlanets.clear();
        mFile.reset();
        std::remove(mPath.c_str());
    }

    // Variable v of planet p (0 Mercury) at the Julian date, from the full series of its block.
    double Evaluate(int planet, int variable, double julianDate)
    {
        TStaticVSOP87Planet& body = *mPlanets[size_t(planet)];
        const auto* terms = reinterpret_cast<const double*>(*body.GetSeriesData());
        const double tau = (julianDate - 2451545.0) / 365250.0;
        double sum = 0.0;
        for (int power = 5; power >= 0; --power) {
            const VSOP87SeriesEntry entry = body.GetSeries(variable, power);
            double series = 0.0;
            for (int32_t n = entry.first; n < entry.first + entry.count; ++n)
                series += terms[3 * n] * std::cos(terms[3 * n + 1] + terms[3 * n + 2] * tau);
            sum = sum * tau + series;
        }
        return sum;
    }

    std::vector<uint8_t> mIndex;
    std::vector<uint8_t> mTerms;
    std::string mPath;
    std::unique_ptr<LFileStream> mFile;
    std::vector<std::unique_ptr<TStaticVSOP87Planet>> mPlanets;
};

TEST_F(RealSeries, EvaluatedBlocksGiveTheCheckValues)
{
    const struct {
        int planet;
        double jd, l, b, r;
    } cases[] = {
        {0, 2451545.0, 4.4293481036, -0.0527573409, 0.4664714751},
        {0, 2415020.0, 3.4851161911, 0.0565906173, 0.4183426275},
        {0, 2122820.0, 5.0128397764, -0.1143275808, 0.4352063237},
        {1, 2451545.0, 3.1870221833, 0.0569782849, 0.7202129253},
        {1, 2415020.0, 5.9749622238, -0.0591260014, 0.7274719359},
        {1, 2122820.0, 3.3145399295, 0.0505016053, 0.7215819783},
        {2, 2451545.0, 1.7519238681, -0.0000039656, 0.9833276819},
        {2, 2415020.0, 1.7391225563, -0.0000005679, 0.9832689778},
        {2, 2122820.0, 1.6367193623, -0.0000031292, 0.9830331815},
        {3, 2451545.0, 6.2735389983, -0.0247779824, 1.3912076925},
        {3, 2415020.0, 4.9942005211, -0.0271965869, 1.4218777705},
        {3, 2122820.0, 2.7367104344, 0.0295522719, 1.6571002307},
        {4, 2451545.0, 0.6334614186, -0.0205001039, 4.9653813154},
        {4, 2415020.0, 4.0927527024, 0.0161446618, 5.3850276671},
        {4, 2122820.0, 1.2695066546, -0.0075335740, 5.1193587362},
        {5, 2451545.0, 0.7980038761, -0.0401984149, 9.1838483715},
        {5, 2415020.0, 4.6512836347, 0.0192701409, 10.0668531997},
        {5, 2122820.0, 3.5570108069, 0.0435371139, 9.8669939498},
        {6, 2451545.0, 5.5225485803, -0.0119527838, 19.9240482667},
        {6, 2415020.0, 4.3397761173, 0.0011570307, 18.9927163620},
        {6, 2122820.0, 0.7007226224, -0.0065610611, 19.5612078271},
        {7, 2451545.0, 5.3045629252, 0.0042236789, 30.1205328392},
        {7, 2415020.0, 1.4956195225, -0.0219610030, 29.8710345051},
        {7, 2122820.0, 2.2124988267, 0.0027498093, 30.0653693610},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.planet) + " " + std::to_string(c.jd));
        const double l = std::remainder(Evaluate(c.planet, kSeriesL, c.jd) - c.l,
                                        2.0 * 3.141592653589793);
        EXPECT_NEAR(l, 0.0, 1e-10);
        EXPECT_NEAR(Evaluate(c.planet, kSeriesB, c.jd), c.b, 1e-10);
        EXPECT_NEAR(Evaluate(c.planet, kSeriesR, c.jd), c.r, 1e-10);
    }
}

TEST_F(RealSeries, TruncationTotalsPerPlanet)
{
    // Terms kept, summed over the 18 series, for span s and level l at [planet][4 s + l].
    const int32_t totals[8][12] = {
        {11, 15, 22, 28, 12, 19, 27, 39, 15, 24, 38, 56},
        {5, 6, 10, 11, 5, 7, 13, 15, 6, 10, 16, 21},
        {5, 5, 6, 9, 5, 6, 9, 11, 6, 8, 11, 15},
        {7, 11, 16, 29, 8, 14, 21, 39, 11, 20, 34, 54},
        {6, 8, 21, 46, 6, 11, 28, 60, 8, 16, 42, 118},
        {7, 14, 26, 59, 9, 17, 37, 91, 14, 34, 80, 177},
        {7, 10, 25, 48, 7, 11, 29, 57, 7, 14, 34, 72},
        {7, 8, 12, 28, 7, 9, 14, 32, 7, 10, 17, 37},
    };
    for (int planet = 0; planet < 8; ++planet)
        for (int span = 0; span < 3; ++span)
            for (int level = 0; level < 4; ++level) {
                int32_t total = 0;
                for (int v = 0; v < 3; ++v)
                    for (int p = 0; p < 6; ++p)
                        total += mPlanets[size_t(planet)]->GetLevelCount(span, level, p, v);
                EXPECT_EQ(total, totals[planet][4 * span + level])
                    << planet << " span " << span << " level " << level;
            }
    // Single counts: Venus span 0 level 3, Mercury span 2 level 3 of L.
    const int32_t venusL[6] = {3, 2, 0, 0, 0, 0};
    const int32_t mercuryL[6] = {7, 7, 6, 2, 1, 0};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(mPlanets[1]->GetLevelCount(0, 3, p, kSeriesL), venusL[p]) << p;
        EXPECT_EQ(mPlanets[0]->GetLevelCount(2, 3, p, kSeriesL), mercuryL[p]) << p;
    }
    EXPECT_EQ(mPlanets[0]->GetLevelCount(0, 4, 0, kSeriesL), 1380);
}

} // namespace
