// The bright-star selection's stream and value-list forms.

#include "stars/selection/THTSelection.h"
#include "stars/catalogue/tests/StarTestRecords.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"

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

TEST(HTSelection, StreamRoundTripAndRefusals)
{
    THTSelection vega(Vega(), LStr255(VegaText().data(), uint8_t(VegaText().size())));
    EXPECT_EQ(vega.GetClassID(), FourCC("HipS"));
    LHandleStream stream;
    vega.WriteStream(stream);
    EXPECT_EQ(stream.GetLength(), 4 + 28 + 1 + int32_t(VegaText().size()));
    stream.SetMarker(0, streamFrom_Start);
    std::unique_ptr<THTSelection> back(THTSelection::ReadFromStream(stream));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(vega));
    EXPECT_EQ(back->GetAuxText().ToStdString(), VegaText());
    std::unique_ptr<TSelection> copy(vega.Clone());
    EXPECT_TRUE(copy->IsEqual(vega));

    // Cut anywhere, the stream is refused.
    std::vector<uint8_t> bytes(std::size_t(stream.GetLength()));
    stream.SetMarker(0, streamFrom_Start);
    stream.ReadBlock(bytes.data(), int32_t(bytes.size()));
    for (int32_t cut : {3, 20, 32, 35}) {
        LDataStream shortStream(bytes.data(), cut);
        EXPECT_EQ(THTSelection::ReadFromStream(shortStream), nullptr) << cut;
    }
    // A record without a direction names no star.
    std::vector<uint8_t> zero(bytes);
    std::fill(zero.begin() + 4, zero.begin() + 16, 0);
    LDataStream zeroStream(zero.data(), int32_t(zero.size()));
    EXPECT_EQ(THTSelection::ReadFromStream(zeroStream), nullptr);
}

TEST(HTSelection, ValueListRoundTripRepairsASwappedRecord)
{
    UseStarResources();
    THTSelection vega(Vega(), LStr255(VegaText().data(), uint8_t(VegaText().size())));
    TValueList list;
    vega.WriteValueList(list, 2);
    std::unique_ptr<TSelection> back(MakeStarSelectionFromValueList(list, 2));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(vega));
    EXPECT_EQ(static_cast<THTSelection&>(*back).GetAuxText().ToStdString(), VegaText());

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
    std::unique_ptr<TSelection> repaired(MakeStarSelectionFromValueList(other, 1));
    ASSERT_NE(repaired, nullptr);
    EXPECT_TRUE(repaired->IsEqual(THTSelection(Vega(), LStr255())));
    EXPECT_EQ(MakeStarSelectionFromValueList(other, 7), nullptr);
}

} // namespace
