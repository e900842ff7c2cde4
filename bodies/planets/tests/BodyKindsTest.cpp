// The kinds of catalogue body: their record extensions written and read back, the series
// blocks loaded and converted once, damaged records and blocks, and the Moon's rotation.

#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/planets/BodyKinds.h"
#include "bodies/planets/TStaticChaprontPlanet.h"
#include "bodies/planets/TStaticGalileanMoon.h"
#include "bodies/planets/TStaticGoffinPlanet.h"
#include "bodies/planets/TStaticNeptune.h"
#include "bodies/planets/TStaticSaturn.h"
#include "bodies/planets/TStaticSunPlanet.h"
#include "bodies/planets/TStaticUranus.h"
#include "bodies/planets/TStaticUserPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TKeplerianElements> Elements(OSType classId, int doubles)
{
    std::vector<uint8_t> bytes;
    AppendDouble(bytes, 0.5);
    bytes.push_back(1);
    for (int i = 0; i < doubles; ++i)
        AppendDouble(bytes, 0.3 + 0.01 * i);
    return ReadElements(classId, bytes);
}

void AppendSInt16(std::vector<uint8_t>& bytes, int16_t value)
{
    bytes.push_back(uint8_t(uint16_t(value) >> 8));
    bytes.push_back(uint8_t(value));
}

double NativeDouble(const unsigned char* bytes)
{
    double value = 0.0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

int16_t NativeSInt16(const unsigned char* bytes)
{
    int16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A file of the test's own: created empty, written through the program's file stream.
class ScratchFile {
public:
    explicit ScratchFile(const char* name) : mPath(::testing::TempDir() + "/" + name)
    {
        std::ofstream(mPath, std::ios::binary | std::ios::trunc).flush();
        EXPECT_EQ(PathToFSSpec(mPath.c_str(), mSpec), 0);
        mStream = std::make_unique<LFileStream>(mSpec);
        mStream->OpenDataFork(fsRdWrPerm);
    }
    ~ScratchFile()
    {
        mStream.reset();
        std::remove(mPath.c_str());
    }
    LFileStream& Stream() { return *mStream; }
    void Append(const std::vector<uint8_t>& bytes)
    {
        mStream->SetMarker(0, streamFrom_End);
        mStream->WriteBlock(bytes.data(), int32_t(bytes.size()));
    }
    void Overwrite(int32_t position, const std::vector<uint8_t>& bytes)
    {
        if (mStream->GetLength() < position + int32_t(bytes.size()))
            mStream->SetLength(position + int32_t(bytes.size()));
        mStream->SetMarker(position, streamFrom_Start);
        mStream->WriteBlock(bytes.data(), int32_t(bytes.size()));
    }
    // Writes the body's record at the end (framing, fields, extension); returns its start.
    int32_t AppendRecord(const TStaticPlanet& body)
    {
        mStream->SetMarker(0, streamFrom_End);
        const int32_t start = mStream->GetMarker();
        mStream->WriteUInt8(GetBodyRecordType(body));
        const int32_t lengthPosition = mStream->GetMarker();
        mStream->WriteSInt32(0);
        body.WriteToStream(*mStream, 0, 0);
        TPlanetDI::PatchRecordLength(*mStream, lengthPosition);
        return start;
    }
    std::unique_ptr<TStaticPlanet> ReadRecord(int32_t start)
    {
        mStream->SetMarker(start, streamFrom_Start);
        return std::unique_ptr<TStaticPlanet>(TPlanetDI::ReadBodyRecord(*mStream, mStream.get()));
    }
    int32_t RecordLength(int32_t start)
    {
        mStream->SetMarker(start + 1, streamFrom_Start);
        return mStream->ReadSInt32();
    }

private:
    std::string mPath;
    FSSpec mSpec{};
    std::unique_ptr<LFileStream> mStream;
};

// 9 bytes of lead-in, then a VSOP87 block of 10 terms (term i: A = 1e-3 / (i + 1), B = i,
// C = 100 i), a Pluto block and a Moon block.
constexpr int32_t kVSOP87Position = 9;
constexpr int32_t kVSOP87Terms = 10;
constexpr int32_t kPlutoPosition = kVSOP87Position + 24 * kVSOP87Terms;
constexpr int32_t kMoonPosition = kPlutoPosition + kPlutoBlockBytes;

std::vector<uint8_t> SeriesBlocks()
{
    std::vector<uint8_t> bytes(kVSOP87Position, 0);
    for (int i = 0; i < kVSOP87Terms; ++i) {
        AppendDouble(bytes, 1e-3 / (i + 1));
        AppendDouble(bytes, i);
        AppendDouble(bytes, 100.0 * i);
    }
    for (int i = 0; i < kPlutoTermCount * 3; ++i)
        AppendSInt16(bytes, int16_t(i - 5));
    for (int i = 0; i < kPlutoTermCount * 6; ++i)
        AppendDouble(bytes, -19798886.0 + i);
    for (int i = 0; i < kMoonTermCount; ++i) {
        for (int k = 0; k < 4; ++k)
            AppendSInt16(bytes, int16_t(k - i));
        AppendDouble(bytes, 0.25 * i);
        AppendDouble(bytes, -1000.0 * i);
    }
    for (int i = 0; i < kMoonTermCount; ++i) {
        for (int k = 0; k < 4; ++k)
            AppendSInt16(bytes, int16_t(i + k));
        AppendDouble(bytes, 1.5 * i);
    }
    return bytes;
}

// A VSOP87 planet over the test block: L0 terms 0-3, L1 4-5, B0 6-7, R0 8-9.
template <class Kind> std::unique_ptr<Kind> MakeVSOP87(int32_t identifier)
{
    auto body = std::make_unique<Kind>();
    body->SetIdentifiers(identifier, kSunIdentifier);
    body->SetName(LStr255("Planet").ConstTextPtr());
    body->AdoptElements(Elements(FourCC("KEMP"), 39).release());
    body->SetDataBlock(kVSOP87Position, 24 * kVSOP87Terms);
    body->SetSeries(kSeriesL, 0, {0, 4});
    body->SetSeries(kSeriesL, 1, {4, 2});
    body->SetSeries(kSeriesB, 0, {6, 2});
    body->SetSeries(kSeriesR, 0, {8, 2});
    return body;
}

class BodyKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        RegisterElementSetClasses();
        InitSeriesLevelTables();
    }
};

TEST_F(BodyKinds, EveryKindWritesAndReadsItsRecord)
{
    ScratchFile file("nocturo-kinds.ncd");
    file.Append(SeriesBlocks());
    struct Case {
        uint8_t type;
        int32_t recordLength;
        std::function<std::unique_ptr<TStaticPlanet>()> make;
    };
    auto plain = [](TStaticPlanet* body, OSType classId, int doubles) {
        body->SetIdentifiers(40, kSunIdentifier);
        body->AdoptElements(Elements(classId, doubles).release());
        return std::unique_ptr<TStaticPlanet>(body);
    };
    auto withCounts = [&](TStaticDataPlanet* body, int32_t position, int32_t length) {
        body->SetDataBlock(position, length);
        return plain(body, FourCC("KESS"), 14);
    };
    const Case cases[] = {
        {0, 353, [&] { return plain(new TStaticPlanet(0, 0), FourCC("KEDS"), 20); }},
        {1, 193, [&] { return plain(new TStaticSunPlanet, FourCC("KEPL"), 0); }},
        {2, 1737, [] { return MakeVSOP87<TStaticSaturn>(17); }},
        {3, 1737, [] { return MakeVSOP87<TStaticUranus>(28); }},
        {4, 1737, [] { return MakeVSOP87<TStaticNeptune>(34); }},
        {5, 329, [&] { return withCounts(new TStaticGoffinPlanet, kPlutoPosition, 2322); }},
        {6, 329, [&] { return withCounts(new TStaticChaprontPlanet, kMoonPosition, 2400); }},
        {7, 1737, [] { return MakeVSOP87<TStaticVSOP87Planet>(6); }},
        {8, 305, [&] { return plain(new TStaticGalileanMoon, FourCC("KEGM"), 14); }},
        {9, 305, [&] { return plain(new TStaticUserPlanet(40, 1), FourCC("KESS"), 14); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const auto body = c.make();
        const int32_t start = file.AppendRecord(*body);
        EXPECT_EQ(file.RecordLength(start), c.recordLength);
        const auto read = file.ReadRecord(start);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(file.Stream().GetMarker(), start + 5 + c.recordLength);
        EXPECT_EQ(GetBodyRecordType(*read), c.type);
        EXPECT_EQ(read->GetIdentifier(), body->GetIdentifier());

        if (auto* data = dynamic_cast<TStaticDataPlanet*>(read.get())) {
            auto* written = dynamic_cast<TStaticDataPlanet*>(body.get());
            EXPECT_EQ(data->GetDataOffset(), written->GetDataOffset());
            EXPECT_EQ(data->GetDataLength(), written->GetDataLength());
        }
        if (auto* planet = dynamic_cast<TStaticVSOP87Planet*>(read.get())) {
            auto* written = dynamic_cast<TStaticVSOP87Planet*>(body.get());
            for (int32_t v = 0; v < kSeriesVariables; ++v)
                for (int32_t p = 0; p < kSeriesPowers; ++p) {
                    EXPECT_EQ(planet->GetSeries(v, p).first, written->GetSeries(v, p).first);
                    EXPECT_EQ(planet->GetSeries(v, p).count, written->GetSeries(v, p).count);
                    for (int32_t s = 0; s < kSeriesSpans; ++s)
                        for (int32_t k = 0; k < kSeriesLevels; ++k)
                            EXPECT_EQ(planet->GetLevelCount(s, k, p, v),
                                      written->GetLevelCount(s, k, p, v));
                }
            EXPECT_EQ(planet->GetLevelCount(0, 4, 0, kSeriesL), 4);
        }
        if (auto* pluto = dynamic_cast<TStaticGoffinPlanet*>(read.get())) {
            EXPECT_EQ((std::vector<int32_t>{pluto->GetLevelCount(0), pluto->GetLevelCount(1),
                                            pluto->GetLevelCount(2), pluto->GetLevelCount(3)}),
                      (std::vector<int32_t>{6, 14, 22, 43}));
        }
        if (auto* moon = dynamic_cast<TStaticChaprontPlanet*>(read.get())) {
            EXPECT_EQ((std::vector<int32_t>{moon->GetLevelCount(0), moon->GetLevelCount(1),
                                            moon->GetLevelCount(2), moon->GetLevelCount(3)}),
                      (std::vector<int32_t>{10, 21, 35, 60}));
        }
    }
}

TEST_F(BodyKinds, TruncationTableComesFromTheTermsInTheFile)
{
    ScratchFile file("nocturo-truncation.ncd");
    file.Append(SeriesBlocks());
    const auto body = MakeVSOP87<TStaticVSOP87Planet>(2);
    const int32_t start = file.AppendRecord(*body);
    const auto read = file.ReadRecord(start);
    auto* planet = dynamic_cast<TStaticVSOP87Planet*>(read.get());
    ASSERT_NE(planet, nullptr);
    for (int32_t s = 0; s < kSeriesSpans; ++s)
        for (int32_t v = 0; v < kSeriesVariables; ++v)
            for (int32_t p = 0; p < kSeriesPowers; ++p) {
                const VSOP87SeriesEntry entry = planet->GetSeries(v, p);
                std::vector<double> amplitudes;
                for (int32_t n = 0; n < entry.count; ++n)
                    amplitudes.push_back(1e-3 / (entry.first + n + 1));
                int32_t expected[5];
                CountSeriesLevels(amplitudes.data(), entry.count, s, p, expected);
                for (int32_t k = 0; k < kSeriesLevels; ++k) {
                    if (v != kSeriesR) { // R's amplitudes are scaled by the semi-major axis
                        EXPECT_EQ(planet->GetLevelCount(s, k, p, v), expected[k]);
                    }
                }
            }
    // 1e-3 rad is 206″: level 0 keeps one L0 term, level 3 all four.
    EXPECT_EQ(planet->GetLevelCount(0, 0, 0, kSeriesL), 0);
    EXPECT_EQ(planet->GetLevelCount(0, 3, 0, kSeriesL), 4);
}

TEST_F(BodyKinds, SeriesBlockIsReadAndConvertedOnce)
{
    ScratchFile file("nocturo-series-once.ncd");
    file.Append(SeriesBlocks());
    const auto body = MakeVSOP87<TStaticVSOP87Planet>(2);
    const auto read = file.ReadRecord(file.AppendRecord(*body));
    auto* planet = dynamic_cast<TStaticVSOP87Planet*>(read.get());
    ASSERT_NE(planet, nullptr);
    const Handle first = planet->GetSeriesData();
    ASSERT_EQ(GetHandleSize(first), 240);
    const auto* terms = reinterpret_cast<const unsigned char*>(*first);
    EXPECT_EQ(NativeDouble(terms + 24 * 3), 1e-3 / 4);
    EXPECT_EQ(NativeDouble(terms + 24 * 9 + 16), 900.0);

    // A second read of the file, or a second conversion, would change these numbers.
    std::vector<uint8_t> other;
    AppendDouble(other, 7.0);
    file.Overwrite(kVSOP87Position, other);
    const Handle second = planet->GetSeriesData();
    EXPECT_EQ(second, first);
    EXPECT_EQ(NativeDouble(reinterpret_cast<const unsigned char*>(*second)), 1e-3);
    EXPECT_EQ(NativeDouble(reinterpret_cast<const unsigned char*>(*second) + 24 * 3), 1e-3 / 4);
}

TEST_F(BodyKinds, BlockBeyondTheFileFailsOnFirstUseAndStaysLoadable)
{
    ScratchFile file("nocturo-series-late.ncd");
    file.Append(std::vector<uint8_t>(kVSOP87Position, 0));
    auto body = std::make_unique<TStaticGoffinPlanet>();
    body->SetIdentifiers(37, kSunIdentifier);
    body->SetName(LStr255("Pluto").ConstTextPtr());
    body->AdoptElements(Elements(FourCC("KESS"), 14).release());
    body->SetDataBlock(50000, kPlutoBlockBytes);
    const auto read = file.ReadRecord(file.AppendRecord(*body));
    auto* pluto = dynamic_cast<TStaticGoffinPlanet*>(read.get());
    ASSERT_NE(pluto, nullptr);
    try {
        pluto->GetSeriesData();
        ADD_FAILURE() << "a block outside the file was read";
    } catch (const LException& error) {
        EXPECT_NE(error.GetErrorMessage().find("Pluto"), std::string::npos);
        EXPECT_NE(error.GetErrorMessage().find("nocturo-series-late.ncd"), std::string::npos);
    }
    file.Overwrite(50000 + kPlutoCoefficientsOffset + 8 * 43 * 6 - 8, std::vector<uint8_t>(8, 0));
    std::vector<uint8_t> first = {0, 0, 0, 0, 0, 1};
    file.Overwrite(50000, first);
    const auto* bytes = reinterpret_cast<const unsigned char*>(*pluto->GetSeriesData());
    EXPECT_EQ(NativeSInt16(bytes + 4), 1);
}

TEST_F(BodyKinds, AfterWritingTheBodyReadsItsBlockFromTheNewFile)
{
    ScratchFile old("nocturo-series-old.ncd");
    old.Append(SeriesBlocks());
    const auto moon = old.ReadRecord(old.AppendRecord(*[] {
        auto body = std::make_unique<TStaticChaprontPlanet>();
        body->SetIdentifiers(5, kEarthIdentifier);
        body->AdoptElements(Elements(FourCC("KESS"), 14).release());
        body->SetDataBlock(kMoonPosition, kMoonBlockBytes);
        return body;
    }()));
    auto* data = dynamic_cast<TStaticChaprontPlanet*>(moon.get());
    ASSERT_NE(data, nullptr);

    ScratchFile fresh("nocturo-series-new.ncd");
    std::vector<uint8_t> blocks = SeriesBlocks();
    std::vector<uint8_t> marked;
    AppendDouble(marked, 42.0);
    std::copy(marked.begin(), marked.end(), blocks.begin() + kMoonPosition + 8);
    fresh.Append(blocks);
    fresh.AppendRecord(*data);
    EXPECT_EQ(NativeDouble(reinterpret_cast<const unsigned char*>(*data->GetSeriesData()) + 8),
              42.0);
}

// Each kind's conversion on a block made by hand.
TEST_F(BodyKinds, ConversionFollowsEachLayout)
{
    auto handleOf = [](const std::vector<uint8_t>& bytes) {
        Handle h = NewHandle(Size(bytes.size()));
        if (!bytes.empty())
            std::memcpy(*h, bytes.data(), bytes.size());
        return h;
    };
    const std::vector<uint8_t> all = SeriesBlocks();

    TStaticVSOP87Planet planet;
    Handle empty = handleOf({});
    planet.ConvertSeriesData(empty);
    DisposeHandle(empty);
    std::vector<uint8_t> fifty(all.begin() + kVSOP87Position, all.begin() + kVSOP87Position + 50);
    Handle h50 = handleOf(fifty);
    planet.ConvertSeriesData(h50);
    const auto* b50 = reinterpret_cast<const unsigned char*>(*h50);
    EXPECT_EQ(NativeDouble(b50 + 24 + 16), 100.0);
    EXPECT_EQ(std::vector<uint8_t>(b50 + 48, b50 + 50),
              std::vector<uint8_t>(fifty.begin() + 48, fifty.end()));
    DisposeHandle(h50);

    TStaticGoffinPlanet pluto;
    std::vector<uint8_t> plutoBytes(all.begin() + kPlutoPosition, all.begin() + kMoonPosition);
    plutoBytes[0] = plutoBytes[1] = plutoBytes[2] = plutoBytes[3] = plutoBytes[4] = 0;
    plutoBytes[5] = 1;
    Handle hp = handleOf(plutoBytes);
    pluto.ConvertSeriesData(hp);
    const auto* bp = reinterpret_cast<const unsigned char*>(*hp);
    EXPECT_EQ(NativeSInt16(bp) , 0);
    EXPECT_EQ(NativeSInt16(bp + 4), 1);
    EXPECT_EQ(NativeSInt16(bp + 6), -2);
    EXPECT_EQ(NativeDouble(bp + 258), -19798886.0);
    EXPECT_EQ(NativeDouble(bp + 2314), -19798886.0 + 257);
    DisposeHandle(hp);

    TStaticChaprontPlanet moon;
    std::vector<uint8_t> moonBytes(all.begin() + kMoonPosition, all.end());
    moonBytes.insert(moonBytes.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    Handle hm = handleOf(moonBytes);
    moon.ConvertSeriesData(hm);
    const auto* bm = reinterpret_cast<const unsigned char*>(*hm);
    EXPECT_EQ(NativeSInt16(bm + 24 * 59 + 6), 3 - 59);
    EXPECT_EQ(NativeDouble(bm + 24 * 59 + 16), -59000.0);
    EXPECT_EQ(NativeDouble(bm + 1440 + 16 * 59 + 8), 1.5 * 59);
    EXPECT_EQ(std::vector<uint8_t>(bm + 2400, bm + 2408),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    DisposeHandle(hm);
}

TEST_F(BodyKinds, NonFiniteNumbersInABlockAreRefused)
{
    const std::vector<uint8_t> all = SeriesBlocks();
    std::vector<uint8_t> nan;
    AppendDouble(nan, std::numeric_limits<double>::quiet_NaN());
    std::vector<uint8_t> inf;
    AppendDouble(inf, -std::numeric_limits<double>::infinity());
    struct Case {
        const char* what;
        std::unique_ptr<TStaticDataPlanet> body;
        std::vector<uint8_t> bytes;
        size_t position;
        const std::vector<uint8_t>* number;
    };
    Case cases[3] = {
        {"VSOP87 phase", std::make_unique<TStaticVSOP87Planet>(),
         {all.begin() + kVSOP87Position, all.begin() + kPlutoPosition}, 24 * 9 + 8, &nan},
        {"Pluto coefficient", std::make_unique<TStaticGoffinPlanet>(),
         {all.begin() + kPlutoPosition, all.begin() + kMoonPosition}, 2314, &inf},
        {"Moon latitude", std::make_unique<TStaticChaprontPlanet>(),
         {all.begin() + kMoonPosition, all.end()}, 2392, &nan},
    };
    for (Case& c : cases) {
        std::copy(c.number->begin(), c.number->end(), c.bytes.begin() + long(c.position));
        Handle h = NewHandle(Size(c.bytes.size()));
        std::memcpy(*h, c.bytes.data(), c.bytes.size());
        try {
            c.body->ConvertSeriesData(h);
            ADD_FAILURE() << c.what;
        } catch (const LException& error) {
            EXPECT_EQ(error.GetErrorCode(), kDamagedSeriesBlockError) << c.what;
        }
        DisposeHandle(h);
    }
}

// Good records with one number changed: a block length, a directory entry or a level count
// that does not fit the block is refused when the record is read; the number put back, the
// record reads again.
TEST_F(BodyKinds, RecordsWhoseSeriesDoNotFitTheirBlockAreRefused)
{
    ScratchFile file("nocturo-series-damaged.ncd");
    file.Append(SeriesBlocks());
    const auto planet = MakeVSOP87<TStaticVSOP87Planet>(6);
    const int32_t planetStart = file.AppendRecord(*planet);
    auto counted = [&](TStaticDataPlanet* body, int32_t position, int32_t length) {
        body->SetIdentifiers(37, 1);
        body->AdoptElements(Elements(FourCC("KESS"), 14).release());
        body->SetDataBlock(position, length);
        const std::unique_ptr<TStaticPlanet> owned(body);
        return file.AppendRecord(*owned);
    };
    const int32_t plutoStart = counted(new TStaticGoffinPlanet, kPlutoPosition, kPlutoBlockBytes);
    const int32_t moonStart = counted(new TStaticChaprontPlanet, kMoonPosition, kMoonBlockBytes);
    const int32_t planetBlock = planetStart + 5 + 505;     // block position, length, directory
    const int32_t planetLevels = planetBlock + 152;
    auto entry = [&](int32_t variable, int32_t power) {
        return planetBlock + 8 + 8 * (variable * kSeriesPowers + power);
    };
    const int32_t plutoBlock = plutoStart + 5 + 305;
    const int32_t moonBlock = moonStart + 5 + 305;
    const struct {
        const char* what;
        int32_t start;
        int32_t position;
        int32_t value;
    } cases[] = {
        {"part of a term", planetStart, planetBlock + 4, 239},
        {"negative block length", planetStart, planetBlock + 4, -24},
        {"series past the block", planetStart, entry(kSeriesR, 0), 9},
        {"negative first term", planetStart, entry(kSeriesB, 2), -1},
        {"negative count", planetStart, entry(kSeriesB, 2) + 4, -1},
        {"L0 level past its four terms", planetStart, planetLevels, 5},
        {"R0 level past its two terms", planetStart, planetLevels + 8, 3},
        {"negative B0 level", planetStart, planetLevels + 4, -1},
        {"Pluto block short", plutoStart, plutoBlock + 4, 2321},
        {"Pluto level past 43", plutoStart, plutoBlock + 8 + 12, 44},
        {"negative Pluto level", plutoStart, plutoBlock + 8, -1},
        {"Moon block short", moonStart, moonBlock + 4, 2399},
        {"Moon level past 60", moonStart, moonBlock + 8 + 12, 61},
    };
    auto bigEndian = [](int32_t value) {
        std::vector<uint8_t> bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(uint32_t(value) >> shift));
        return bytes;
    };
    for (const auto& c : cases) {
        file.Stream().SetMarker(c.position, streamFrom_Start);
        const int32_t kept = file.Stream().ReadSInt32();
        file.Overwrite(c.position, bigEndian(c.value));
        try {
            file.ReadRecord(c.start);
            ADD_FAILURE() << c.what;
        } catch (const LException& error) {
            EXPECT_EQ(error.GetErrorCode(), kDamagedSeriesBlockError) << c.what;
        }
        file.Overwrite(c.position, bigEndian(kept));
        EXPECT_NE(file.ReadRecord(c.start), nullptr) << c.what;
    }
}

TEST_F(BodyKinds, MoonRotationRateCarriesItsSecularTerm)
{
    TStaticChaprontPlanet moon;
    moon.SetRotationRate(8399.6847);
    const double r = 8399.6847;
    const double arcsec75 = 75.0 / 3600.0 * 3.141592653589793 / 180.0;
    const struct {
        double t;
        double rate;
    } cases[] = {
        {0.0, r},
        {40.0, r - 0.014544410433286},
        {-40.0, r - 0.014544410433286},
        {80.0, r - 0.029088820866572 - 0.000694444444444},
        // Beyond +-80 centuries the angle t x rate continues the one at the limit.
        {-100.0, (-80.0 * (r - 80 * arcsec75) + (r + 4.631405703092153e-05 * -100.0) * -20.0) /
                     -100.0},
        {700.0, (80.0 * (r - 80 * arcsec75) + (r - 4.631405703092153e-05 * 700.0) * 620.0 -
                 50.0 / 750.0) / 700.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(moon.GetRotationRate(c.t), c.rate, std::fabs(c.rate) * 1e-15 + 1e-12)
            << c.t;
    TStaticVSOP87Planet earth;
    earth.SetRotationRate(r);
    EXPECT_EQ(earth.GetRotationRate(40.0), r);
}

} // namespace
