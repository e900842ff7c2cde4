// The bright-star selection's stream and value-list forms.

#include "stars/selection/THTSelection.h"
#include "stars/catalogue/tests/StarTestRecords.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/selection/SelectionRecords.h"
#include "astro/location/StreamVersion.h"

#include <memory>
#include <string>
#include <vector>

namespace {

HTStarRecord Vega()
{
    RecordFields f;
    f.x = 0.12;
    f.y = -0.77;
    f.z = 0.63;
    f.magnitudeCode = 129;
    f.parallaxWord = 0xC000 | 2605;
    f.colourIndex = 0;
    f.pmRA = 502;
    f.pmDec = 716;
    f.identifierWord = 0;
    return MakeRecord(f);
}

std::string VegaText() { return std::string("Vega\ta\t3\t") + char(151) + std::string("\0\0\0\0\0\0\0\1", 8); }

// The stream version in force for one test.
struct StStreamVersion {
    explicit StStreamVersion(int32_t version) : saved(gStreamVersion) { gStreamVersion = version; }
    ~StStreamVersion() { gStreamVersion = saved; }
    int32_t saved;
};

// Reads the class code the way a document reader does, then makes the selection it names.
TSelection* ReadBack(LStream& stream)
{
    const auto classID = OSType(stream.ReadSInt32());
    return CreateSelectionFromStream(classID, stream);
}

TEST(HTSelection, StreamRoundTripAndRefusals)
{
    StStreamVersion version(33);
    THTSelection::RegisterClass();
    THTSelection vega(Vega(), LStr255(VegaText().data(), uint8_t(VegaText().size())));
    EXPECT_EQ(vega.GetClassID(), FourCC("HipS"));
    LHandleStream stream;
    vega.WriteStream(stream);
    EXPECT_EQ(stream.GetLength(), 4 + 4 + 28 + 1 + int32_t(VegaText().size()));
    stream.SetMarker(0, streamFrom_Start);
    std::unique_ptr<TSelection> back(ReadBack(stream));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(vega));
    EXPECT_EQ(static_cast<THTSelection&>(*back).GetAuxText().ToStdString(), VegaText());
    std::unique_ptr<TSelection> copy(vega.Clone());
    EXPECT_TRUE(copy->IsEqual(vega));

    // Cut anywhere in the star's own part, the stream is refused.
    std::vector<uint8_t> bytes(std::size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    for (int32_t cut : {7, 24, 36, 39}) {
        LDataStream shortStream(bytes.data(), cut);
        EXPECT_EQ(ReadBack(shortStream), nullptr) << cut;
    }
    // A record without a direction names no star.
    std::vector<uint8_t> zero(bytes);
    std::fill(zero.begin() + 8, zero.begin() + 20, 0);
    LDataStream zeroStream(zero.data(), int32_t(zero.size()));
    EXPECT_EQ(ReadBack(zeroStream), nullptr);
}

TEST(HTSelection, ValueListRoundTripRepairsASwappedRecord)
{
    UseStarResources();
    THTSelection::RegisterClass();
    THTSelection vega(Vega(), LStr255(VegaText().data(), uint8_t(VegaText().size())));
    vega.SetLocked(true);
    vega.SetNoFollow(true);
    const LStr255 name("Wega");
    vega.SetName(&name);
    TValueList list;
    vega.WriteValueList(list, 2);
    std::unique_ptr<TSelection> back(CreateSelectionFromValueList(list, 2));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(vega));
    EXPECT_EQ(static_cast<THTSelection&>(*back).GetAuxText().ToStdString(), VegaText());
    EXPECT_EQ(back->GetNameText(), "Wega");
    EXPECT_TRUE(back->IsLocked());
    EXPECT_FALSE(back->IsKeptCentred());
    EXPECT_TRUE(back->IsNoFollow());

    // The same star stored by a machine of the other byte order reads back repaired.
    HTStarRecord swapped = Vega();
    auto* b = reinterpret_cast<uint8_t*>(&swapped);
    for (int w = 0; w < 4; ++w)
        std::swap(b[4 * w], b[4 * w + 3]), std::swap(b[4 * w + 1], b[4 * w + 2]);
    for (int h = 16; h < 24; h += 2)
        std::swap(b[h], b[h + 1]);
    std::swap(b[24], b[27]);
    std::swap(b[25], b[26]);
    TValueList other;
    THTSelection(swapped, LStr255()).WriteValueList(other, 1);
    std::unique_ptr<TSelection> repaired(CreateSelectionFromValueList(other, 1));
    ASSERT_NE(repaired, nullptr);
    EXPECT_TRUE(repaired->IsEqual(THTSelection(Vega(), LStr255())));
    EXPECT_EQ(CreateSelectionFromValueList(other, 7), nullptr);
}

} // namespace
