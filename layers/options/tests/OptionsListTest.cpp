// The options-list stream: the version-33 round trip, legacy version-2 records, the records it
// skips and refuses, and bounds from the bytes left.

#include "layers/options/TOptionsList.h"

#include "foundation/streams/TFastHandleStream.h"
#include "layers/options/OptionsRegistry.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <memory>

using namespace layer_test;

namespace {

constexpr FourCharCode kGridOptions = FourCC("TgOp");
constexpr FourCharCode kStarOptions = FourCC("TsOp");
constexpr FourCharCode kUnloadedOptions = FourCC("TuOp");

using GridOptions = KindOptions<TOptions>;
using StarOptions = KindOptions<TMagnitudeOptions>;

// A class whose reader takes fewer bytes than its writer wrote.
class ShortReader : public TOptions
{
public:
    explicit ShortReader(LStream* stream) : TOptions(stream, 0) { SetNameAndNumber(4000, LStr255("Short")); }
    FourCharCode GetClassID() const override { return FourCC("TrOp"); }
    void ReadStream(LStream& stream, int32_t) override { stream.ReadSInt32(); }
    static TOptions* Make(LStream* stream) { return new ShortReader(stream); }
};

int32_t StatusCalls = 0;
class CountingOptions : public TOptions
{
public:
    explicit CountingOptions(bool enables) : TOptions(1000), mEnables(enables) {}
    void FindCommandStatus(LayerSituation*, int32_t, bool& outEnabled, bool&, uint16_t&, LStr255&) override
    {
        ++StatusCalls;
        outEnabled = mEnables;
    }

private:
    bool mEnables;
};

class OptionsListStream : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
        grid = std::make_unique<GridOptions>(kGridOptions, 3000, 1000, "Grid");
        stars = std::make_unique<StarOptions>(kStarOptions, 9000, 3000, "Stars");
        StarOptions unloaded(kUnloadedOptions, 12345, 4000, "Gone"); // its identity only
        grid->SetDefaults();
        stars->SetDefaults();
        list.Append(grid.get());
        list.Append(stars.get());
        GridOptions::Register<kGridOptions>();
        StarOptions::Register<kStarOptions>();
        StarOptions::Register<kUnloadedOptions>();
        RegisterOptionsClass(FourCC("TrOp"), ShortReader::Make);
    }
    void TearDown() override
    {
        for (FourCharCode id : {kGridOptions, kStarOptions, kUnloadedOptions, FourCC("TrOp")})
            UnregisterOptionsClass(id);
    }

    StProgramResources resources;
    std::unique_ptr<GridOptions> grid;
    std::unique_ptr<StarOptions> stars;
    TOptionsList list;
};

} // namespace

TEST_F(OptionsListStream, TheSnapshotVersionRoundTripsEveryObject)
{
    grid->SetBrightness(0.25);
    stars->SetOffset(-75);
    stars->SetLabelsShown(true);
    TFastHandleStream stream(1024);
    list.WriteStream(stream, 33);

    grid->SetBrightness(1.0);
    stars->SetOffset(0);
    stars->SetLabelsShown(false);
    stream.SetMarker(0, streamFrom_Start);
    list.ReadStream(stream, 33, nullptr);
    EXPECT_EQ(grid->GetBrightness(), 0.25);
    EXPECT_EQ(stars->GetOffset(), -75);
    EXPECT_TRUE(stars->GetLabelsShown());
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    EXPECT_EQ(gStreamVersion, 33);
}

TEST_F(OptionsListStream, RecordsThatAreSkippedOrDropped)
{
    // Version 33: a record of a handler that is not loaded, a retired game record of an odd
    // length, and an unregistered class, each skipped by its length; then the grid record.
    std::unique_ptr<StarOptions> other(static_cast<StarOptions*>(CreateOptionsByClassID(kUnloadedOptions, nullptr)));
    other->SetDefaults();
    TOptionsList writer;
    writer.Append(other.get());
    grid->SetBrightness(0.5);
    writer.Append(grid.get());
    TFastHandleStream body(1024);
    writer.WriteStream(body, 33);

    TFastHandleStream stream(1024);
    stream.WriteSInt32(4);
    stream.WriteSInt32(11);
    stream.WriteSInt32(int32_t(FourCC("GaOp")));
    stream.WriteBlock("elevenbytes", 11);
    stream.WriteSInt32(3);
    stream.WriteSInt32(int32_t(FourCC("ZZZZ")));
    stream.WriteBlock("abc", 3);
    body.SetMarker(4, streamFrom_Start); // behind the writer's count
    char bytes[1024];
    const int32_t count = body.ReadData(bytes, body.GetLength() - 4);
    stream.WriteBlock(bytes, count);
    grid->SetBrightness(1.0);
    stream.SetMarker(0, streamFrom_Start);
    list.ReadStream(stream, 33, nullptr);
    EXPECT_EQ(grid->GetBrightness(), 0.5);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

TEST_F(OptionsListStream, LegacyVersionTwoSkipsRetiredRecordsAndRefusesUnknownOnes)
{
    TFastHandleStream stream(256);
    stream.WriteSInt32(2);
    stream.WriteSInt32(int32_t(FourCC("CSOp")));
    for (int i = 0; i < 27; ++i)
        stream.WriteUInt8(0xEE);
    grid->SetBrightness(0.5);
    grid->WriteStream(stream, 2);
    grid->SetBrightness(1.0);
    stream.SetMarker(0, streamFrom_Start);
    list.ReadStream(stream, 2, nullptr);
    EXPECT_EQ(grid->GetBrightness(), 0.5);

    TFastHandleStream unknown(64);
    unknown.WriteSInt32(1);
    unknown.WriteSInt32(int32_t(FourCC("ZZZZ")));
    unknown.WriteSInt32(0);
    unknown.SetMarker(0, streamFrom_Start);
    try {
        list.ReadStream(unknown, 2, nullptr);
        ADD_FAILURE() << "an unknown class in version 2 is refused";
    } catch (const LException& failure) {
        EXPECT_EQ(failure.GetErrorCode(), err_AssertFailed) << "never the no-error code 0";
    }
}

TEST_F(OptionsListStream, BadCountsAndLengthsAreRefused)
{
    struct Case {
        const char* name;
        std::vector<int32_t> words;
    };
    const Case cases[] = {
        {"count beyond the bytes", {1000, 0, int32_t(FourCC("ZZZZ"))}},
        {"negative count", {-1}},
        {"negative length", {1, -5, int32_t(FourCC("ZZZZ"))}},
        {"length past the end", {1, 400, int32_t(FourCC("ZZZZ")), 0}},
        {"a class reading less than its length", {1, 8, int32_t(FourCC("TrOp")), 1, 2}},
    };
    for (const Case& c : cases) {
        TFastHandleStream stream(256);
        for (int32_t word : c.words)
            stream.WriteSInt32(word);
        stream.SetMarker(0, streamFrom_Start);
        try {
            list.ReadStream(stream, 33, nullptr);
            ADD_FAILURE() << c.name;
        } catch (const LException& failure) {
            EXPECT_EQ(failure.GetErrorCode(), err_AssertFailed) << c.name;
        }
    }
}

TEST(OptionsListStatus, StopsAtTheFirstObjectThatEnablesTheCommand)
{
    CountingOptions disabled(false), enabling(true), later(true);
    TOptionsList list;
    list.Append(&disabled);
    list.Append(&enabling);
    list.Append(&later);
    StatusCalls = 0;
    bool enabled = false;
    bool usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    list.FindCommandStatus(nullptr, 5220, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(StatusCalls, 2);
}
