// User data file headers, records and text entries byte for byte, and the value-list form of a
// catalogue header.

#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/CustomRecord.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

CustomHeader SampleCustomHeader()
{
    CustomHeader h;
    h.version = 11;
    h.indexKind = 2000;
    h.rowCount = 20;
    h.columnCount = 20;
    h.SetName("My Catalogue");
    h.extensionFlag = true;
    h.handlerId = 0x12345678;
    h.drawOrder = 8000;
    h.defaultMagnitude = 1200;
    h.SetDescription("Objects of the season");
    for (int i = 0; i < CustomHeader::kTypeCount; ++i)
        CustomHeader::SetSlot(h.typeNames[i], "Custom " + std::to_string(i + 1));
    for (int i = 0; i < CustomHeader::kStyleCount; ++i) {
        h.colours[i] = {0x2222, 0x7777, uint16_t(0x1111 + i)};
        CustomHeader::SetSlot(h.styleObjectTypes[i], std::to_string(i));
    }
    CustomHeader::SetSlot(h.styleTexts[49], std::string(40, 's'));
    h.optionsBase = 4600;
    h.textBlockLength = 77;
    h.textBlockOffset = 9000;
    h.defaultSize = 1.5e-3;
    h.largestSize = 0.25;
    return h;
}

TEST(CustomFormatTest, HeaderIs4426BytesAndRoundTrips)
{
    CustomHeader h = SampleCustomHeader();
    std::vector<uint8_t> bytes(CustomHeader::kSize + 2, 0xEE);
    LDataStream out(bytes.data(), int32_t(bytes.size()));
    h.WriteToStream(out);
    EXPECT_EQ(out.GetMarker(), 4426);
    EXPECT_EQ(bytes[4426], 0xEE);
    EXPECT_EQ(bytes[104], 1);
    EXPECT_EQ(bytes[105], 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 106, bytes.begin() + 110),
        (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(bytes[116], 21);
    EXPECT_EQ(bytes[884], 0x22);
    EXPECT_EQ(bytes[1184], 0);  // the reserved colour
    EXPECT_EQ(bytes[2790 + 2], 0x11);  // 4600 = 0x11F8
    EXPECT_EQ(bytes[2810], 0x3F);      // 1.5e-3 as a big-endian double
    EXPECT_EQ(bytes[2826 + 49 * 32], 30);  // the last style text cut to 30

    LDataStream in(bytes.data(), int32_t(bytes.size()));
    CustomHeader back(in);
    EXPECT_EQ(in.GetMarker(), 4426);
    std::vector<uint8_t> again(CustomHeader::kSize);
    back.WriteToBytes(again.data());
    EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
    EXPECT_EQ(back.DescriptionText(), "Objects of the season");
    EXPECT_EQ(CustomHeader::SlotText(back.typeNames[7]), "Custom 8");
    EXPECT_EQ(CustomHeader::SlotText(back.styleTexts[49]), std::string(30, 's'));
    EXPECT_EQ(back.defaultSize, 1.5e-3);
    EXPECT_EQ(back.colours[49].blue, 0x1111 + 49);
}

TEST(CustomFormatTest, ReadingMendsTheOptionsBaseAndCapsLengthBytes)
{
    CustomHeader h = SampleCustomHeader();
    h.optionsBase = 0;
    std::vector<uint8_t> bytes(CustomHeader::kSize);
    h.WriteToBytes(bytes.data());
    // A length byte of 255 in the last style slot, which starts 32 bytes before the end.
    bytes[2826 + 49 * 32] = 255;
    CustomHeader back;
    back.ReadFromBytes(bytes.data());
    EXPECT_EQ(back.optionsBase, 4500u);
    EXPECT_EQ(CustomHeader::SlotText(back.styleTexts[49]).size(), 30u);
    // Any other options base reads as stored, in range or not.
    h.optionsBase = 9;
    h.WriteToBytes(bytes.data());
    back.ReadFromBytes(bytes.data());
    EXPECT_EQ(back.optionsBase, 9u);
}

TEST(CustomFormatTest, RecordsAre36BigEndianBytes)
{
    CustomRecord r;
    r.SetDirection(1, 0, -1);
    r.catalogueNumber = 42;
    r.size1 = 1.0f;
    r.objectType = 7;
    r.style = 49;
    uint8_t bytes[CustomRecord::kSize];
    r.WriteToBytes(bytes);
    const std::vector<uint8_t> position(bytes, bytes + 12);
    EXPECT_EQ(position, (std::vector<uint8_t>{0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0, 0, 1}));
    // No text is -999, no magnitude -9999.
    EXPECT_EQ(std::vector<uint8_t>(bytes + 12, bytes + 16), (std::vector<uint8_t>{0xFF, 0xFF, 0xFC, 0x19}));
    EXPECT_EQ(std::vector<uint8_t>(bytes + 20, bytes + 24), (std::vector<uint8_t>{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes + 34, bytes + 36), (std::vector<uint8_t>{0xD8, 0xF1}));
    CustomRecord back;
    back.ReadFromBytes(bytes);
    EXPECT_EQ(back.position[2], -2147483647);
    EXPECT_EQ(back.textOffset, -999);
    EXPECT_EQ(back.size2, -999.0f);
    EXPECT_EQ(back.style, 49);
    EXPECT_EQ(back.magnitude, -9999);
    EXPECT_EQ(CustomRecord::FixedComponent(std::nan("")), 0);
    EXPECT_EQ(CustomRecord::FixedComponent(2.0), 2147483647);
}

TEST(CustomFormatTest, TextEntriesStayInsideTheirBlock)
{
    std::vector<uint8_t> block(64, 0);
    LDataStream out(block.data(), int32_t(block.size()));
    CustomTextEntry entry{72, 3, 9, "M 31\tAndromeda"};
    entry.WriteToStream(out);
    EXPECT_EQ(out.GetMarker(), entry.ByteSize());
    EXPECT_EQ(entry.ByteSize(), 24);

    CustomTextEntry back;
    ASSERT_TRUE(back.ReadFromBlock(block.data(), 24, 0));
    EXPECT_EQ(back.recordOffset, 72);
    EXPECT_EQ(back.row, 9);
    EXPECT_EQ(back.text, "M 31\tAndromeda");
    // The text would end one byte past the block; a negative offset; a negative length.
    EXPECT_FALSE(back.ReadFromBlock(block.data(), 23, 0));
    EXPECT_FALSE(back.ReadFromBlock(block.data(), 24, -1));
    block[8] = 0xFF;
    EXPECT_FALSE(back.ReadFromBlock(block.data(), 64, 0));
}

TEST(CustomFormatTest, HeaderValueListFormKeepsFieldsAndCutsTheName)
{
    layer_test::StProgramResources resources;
    ASSERT_TRUE(resources.IsOpen());
    CustomHeader h = SampleCustomHeader();
    h.SetName(std::string(63, 'n'));
    h.indexOffset = 777;
    TValueList values;
    h.WriteToValueList(values);
    ChunkedHeader back;
    back.rowCount = 5;
    ASSERT_TRUE(back.ReadFromValueList(values));
    EXPECT_EQ(back.version, 11);
    EXPECT_EQ(back.indexKind, 2000);
    EXPECT_EQ(back.rowCount, 20);
    EXPECT_EQ(back.columnCount, 20);
    EXPECT_EQ(back.indexOffset, 777);
    EXPECT_EQ(back.NameText(), std::string(62, 'n'));

    // Without the keys the numbers stay, the name empties and the answer is false.
    TValueList empty;
    ChunkedHeader kept;
    kept.rowCount = 5;
    kept.SetName("Old");
    EXPECT_FALSE(kept.ReadFromValueList(empty));
    EXPECT_EQ(kept.rowCount, 5);
    EXPECT_EQ(kept.NameText(), "");
}

} // namespace
