#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/streams/TFastHandleStream.h"

#include "math/Points.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Written(const std::function<void(LStream&)>& write)
{
    LHandleStream stream;
    write(stream);
    Handle h = stream.GetDataHandle();
    return Bytes(*h, *h + GetHandleSize(h));
}

// Every kind of memory stream, so that each behaviour is checked on all of them.
struct StreamKind {
    const char* name;
    std::function<std::unique_ptr<LStream>()> make;
};

uint8_t gDataBuffer[4096];

const StreamKind kKinds[] = {
    {"data", [] { return std::make_unique<LDataStream>(gDataBuffer, int32_t(sizeof gDataBuffer)); }},
    {"handle", [] { return std::make_unique<LHandleStream>(); }},
    {"fast", [] { return std::make_unique<TFastHandleStream>(20); }},
};

} // namespace

TEST(LStream, ValuesAreBigEndian)
{
    struct Case {
        const char* what;
        std::function<void(LStream&)> write;
        Bytes expected;
    } cases[] = {
        {"SInt32 258", [](LStream& s) { s.WriteSInt32(258); }, {0, 0, 1, 2}},
        {"SInt32 -2", [](LStream& s) { s.WriteSInt32(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"UInt16 513", [](LStream& s) { s.WriteUInt16(513); }, {2, 1}},
        {"Double 1", [](LStream& s) { s.WriteDouble(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"Float 1", [](LStream& s) { s.WriteFloat(1.0f); }, {0x3F, 0x80, 0, 0}},
        {"Bool", [](LStream& s) { s.WriteBool(true); s.WriteBool(false); }, {1, 0}},
        {"SInt8", [](LStream& s) { s.WriteSInt8(-1); }, {0xFF}},
        {"RGB", [](LStream& s) { s.WriteRGBColor(RGBColor{0x0102, 0x0304, 0xFFFE}); },
         {1, 2, 3, 4, 0xFF, 0xFE}},
        {"PString", [](LStream& s) { EXPECT_EQ(s.WritePString(LStr255("ab")), 3); }, {2, 'a', 'b'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.write), c.expected) << c.what;

    uint8_t bytes[] = {0xFF, 0xFE, 0xFF, 0xFE};
    LDataStream stream(bytes, 4);
    EXPECT_EQ(stream.ReadSInt16(), -2);
    EXPECT_EQ(stream.ReadUInt16(), 65534);
}

TEST(LStream, EveryTypeRoundTripsOnEveryMemoryStream)
{
    for (const auto& kind : kKinds) {
        auto stream = kind.make();
        stream->WriteSInt8(-128);
        stream->WriteUInt8(255);
        stream->WriteBool(true);
        stream->WriteSInt16(-32768);
        stream->WriteUInt16(65535);
        stream->WriteSInt32(-2147483647 - 1);
        stream->WriteUInt32(4294967295u);
        stream->WriteFloat(-1.5e-30f);
        stream->WriteDouble(std::nextafter(1.0, 2.0));
        stream->WriteRGBColor(RGBColor{1, 65535, 32768});
        stream->WritePString(LStr255("name"));
        const unsigned char empty[] = {0};
        stream->WritePString(empty);
        stream->WriteBlock("xyz", 3);
        const int32_t written = stream->GetMarker();
        EXPECT_EQ(written, 1 + 1 + 1 + 2 + 2 + 4 + 4 + 4 + 8 + 6 + 5 + 1 + 3) << kind.name;

        stream->SetMarker(0, streamFrom_Start);
        EXPECT_EQ(stream->ReadSInt8(), -128) << kind.name;
        EXPECT_EQ(stream->ReadUInt8(), 255) << kind.name;
        EXPECT_TRUE(stream->ReadBool()) << kind.name;
        EXPECT_EQ(stream->ReadSInt16(), -32768) << kind.name;
        EXPECT_EQ(stream->ReadUInt16(), 65535) << kind.name;
        EXPECT_EQ(stream->ReadSInt32(), -2147483647 - 1) << kind.name;
        EXPECT_EQ(stream->ReadUInt32(), 4294967295u) << kind.name;
        EXPECT_EQ(stream->ReadFloat(), -1.5e-30f) << kind.name;
        EXPECT_EQ(stream->ReadDouble(), std::nextafter(1.0, 2.0)) << kind.name;
        RGBColor colour;
        stream->ReadRGBColor(colour);
        EXPECT_EQ(colour, (RGBColor{1, 65535, 32768})) << kind.name;
        LStr255 name;
        EXPECT_EQ(stream->ReadPString(name), 5) << kind.name;
        EXPECT_EQ(name.ToStdString(), "name") << kind.name;
        unsigned char buffer[256];
        EXPECT_EQ(stream->ReadPString(buffer), 1) << kind.name;
        char tail[3];
        stream->ReadBlock(tail, 3);
        EXPECT_EQ(std::memcmp(tail, "xyz", 3), 0) << kind.name;
        EXPECT_EQ(stream->GetMarker(), written) << kind.name;
    }
}

TEST(LStream, EachTypeAtTheEndOfAFixedBuffer)
{
    // A buffer of exactly the value's size takes it; one byte less takes the high-order bytes
    // only (-20), and reading that back gives them with the low end zero-filled.
    struct Case {
        const char* what;
        int32_t size;
        std::function<ExceptionCode(LStream&)> write;
        std::function<double(LStream&)> read;
        double whole, cut;
    } cases[] = {
        {"SInt16", 2, [](LStream& s) { return s.WriteSInt16(-2); },
         [](LStream& s) { return double(s.ReadSInt16()); }, -2, -256},
        {"UInt32", 4, [](LStream& s) { return s.WriteUInt32(0x01020304); },
         [](LStream& s) { return double(s.ReadUInt32()); }, 0x01020304, 0x01020300},
        {"Float", 4, [](LStream& s) { return s.WriteFloat(1.0f); },
         [](LStream& s) { return double(s.ReadFloat()); }, 1.0, 1.0},
        {"Double", 8, [](LStream& s) { return s.WriteDouble(-2.5); },
         [](LStream& s) { return s.ReadDouble(); }, -2.5, -2.5},
        {"RGB", 6, [](LStream& s) { return s.WriteRGBColor(RGBColor{1, 2, 3}); },
         [](LStream& s) { RGBColor c; s.ReadRGBColor(c); return double(c.red * 1e6 + c.green * 1e3 + c.blue); },
         1002003, 1002000},
        {"Bool", 1, [](LStream& s) { return s.WriteBool(true); },
         [](LStream& s) { return double(s.ReadBool()); }, 1, 0},
    };
    for (const auto& c : cases) {
        uint8_t bytes[8];
        std::memset(bytes, 0xEE, sizeof bytes);
        LDataStream exact(bytes, c.size);
        EXPECT_EQ(c.write(exact), 0) << c.what;
        exact.SetMarker(0, streamFrom_Start);
        EXPECT_EQ(c.read(exact), c.whole) << c.what;
        EXPECT_TRUE(exact.AtEnd()) << c.what;

        std::memset(bytes, 0xEE, sizeof bytes);
        LDataStream shorter(bytes, c.size - 1);
        EXPECT_EQ(c.write(shorter), err_WritePastEnd) << c.what;
        EXPECT_EQ(bytes[c.size - 1], 0xEE) << c.what; // nothing written past the end
        shorter.SetMarker(0, streamFrom_Start);
        EXPECT_EQ(c.read(shorter), c.cut) << c.what;
    }
}

TEST(LStream, ShortReadsAreZeroFilledFromTheLowEnd)
{
    uint8_t bytes[] = {0x12, 0x34, 0x56};
    LDataStream stream(bytes, 3);
    stream.SetMarker(1, streamFrom_Start);
    EXPECT_EQ(stream.ReadSInt32(), 0x34560000); // two bytes left: those bytes times 65536
    EXPECT_EQ(stream.GetMarker(), 3);
    // At the end every reader gives 0.
    EXPECT_EQ(stream.ReadSInt8(), 0);
    EXPECT_FALSE(stream.ReadBool());
    EXPECT_EQ(stream.ReadUInt16(), 0);
    EXPECT_EQ(stream.ReadDouble(), 0.0);
    TPoint16 point{5, 6};
    stream.ReadPoint(point);
    EXPECT_EQ(point, (TPoint16{0, 0}));
    // A read that runs past the end moves what is there and throws -19.
    stream.SetMarker(2, streamFrom_Start);
    uint8_t out[4] = {};
    try {
        stream.ReadBlock(out, 4);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_ReadPastEnd);
    }
    EXPECT_EQ(out[0], 0x56);
    EXPECT_EQ(stream.GetMarker(), 3);
}

TEST(LStream, MarkerAndLength)
{
    uint8_t bytes[4] = {};
    struct Case {
        int32_t start, offset;
        uint8_t mode;
        int32_t expected;
    } cases[] = {
        {0, -5, streamFrom_Start, 0}, {0, 10, streamFrom_Start, 4}, {0, 1, streamFrom_End, 3},
        {0, -3, streamFrom_End, 4},   {2, 1, streamFrom_Marker, 3},  {2, -9, streamFrom_Marker, 0},
        {2, 1, 9, 2},                 {3, 2147483647, streamFrom_Marker, 4}, // no overflow
        {1, -2147483647 - 1, streamFrom_End, 4},
    };
    for (const auto& c : cases) {
        LDataStream stream(bytes, 4);
        stream.SetMarker(c.start, streamFrom_Start);
        stream.SetMarker(c.offset, c.mode);
        EXPECT_EQ(stream.GetMarker(), c.expected) << c.offset << " mode " << int(c.mode);
    }
    LDataStream stream(bytes, 4);
    stream.SetMarker(4, streamFrom_Start);
    stream.SetLength(2);
    EXPECT_EQ(stream.GetMarker(), 2);
    stream.SetLength(-7);
    EXPECT_EQ(stream.GetLength(), 0);
}

TEST(LStream, LengthPrefixedStringsAtTheEnd)
{
    LDataStream empty(gDataBuffer, 0);
    unsigned char buffer[256];
    std::memset(buffer, 0xAA, sizeof buffer);
    EXPECT_EQ(empty.ReadPString(buffer), 1);
    EXPECT_EQ(buffer[0], 0);

    // The length byte promises 5, only 2 follow.
    uint8_t bytes[] = {5, 'a', 'b'};
    LDataStream stream(bytes, 3);
    std::memset(buffer, 0xAA, sizeof buffer);
    try {
        stream.ReadPString(buffer);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_ReadPastEnd);
    }
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[1], 'a');
    EXPECT_EQ(buffer[3], 0); // nothing left undefined

    stream.SetMarker(0, streamFrom_Start);
    LStr255 text("old");
    EXPECT_THROW(stream.ReadPString(text), LException);
    EXPECT_EQ(text.ToStdString(), "ab");

    stream.SetMarker(0, streamFrom_Start);
    ExceptionCode error = 0;
    std::unique_ptr<unsigned char[]> copy(stream.ReadNewPString(&error));
    EXPECT_EQ(error, err_ReadPastEnd);
    EXPECT_EQ(copy[0], 2);
    EXPECT_EQ(copy[2], 'b');
    EXPECT_EQ(copy[5], 0);

    uint8_t whole[] = {2, 'o', 'k'};
    LDataStream full(whole, 3);
    copy.reset(full.ReadNewPString(&error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(copy[0], 2);
}

TEST(LDataStream, WritesPastTheEndAreCut)
{
    uint8_t bytes[4] = {};
    LDataStream stream(bytes, 4);
    stream.SetMarker(2, streamFrom_Start);
    int32_t count = 4;
    EXPECT_EQ(stream.PutBytes("wxyz", count), err_WritePastEnd);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(stream.GetMarker(), 4);
    EXPECT_EQ(stream.GetLength(), 4);
    EXPECT_EQ(bytes[2], 'w');
    EXPECT_EQ(stream.WriteSInt32(1), err_WritePastEnd);

    stream.SetMarker(2, streamFrom_Start);
    try {
        stream.WriteBlock("wxyz", 4);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_WritePastEnd);
    }
    EXPECT_EQ(stream.GetMarker(), 4);

    // The base class moves nothing.
    LStream base;
    count = 3;
    EXPECT_EQ(base.PutBytes("abc", count), err_WritePastEnd);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(base.GetBytes(bytes, count = 3), err_ReadPastEnd);
}

TEST(LHandleStream, GrowsExactlyAndHandsItsHandleOver)
{
    LHandleStream stream;
    stream.WriteBlock("abcde", 5);
    EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), 5);
    stream.SetMarker(3, streamFrom_Start);
    stream.WriteBlock("XYZ", 3);
    EXPECT_EQ(GetHandleSize(stream.GetDataHandle()), 6);

    Handle h = stream.DetachDataHandle();
    EXPECT_EQ(GetHandleSize(h), 6);
    EXPECT_EQ(std::memcmp(*h, "abcXYZ", 6), 0);
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(stream.GetMarker(), 0);
    stream.WriteUInt8(7); // still usable
    EXPECT_EQ(stream.GetLength(), 1);

    LHandleStream adopted(h); // takes the handle's size and owns it from now on
    EXPECT_EQ(adopted.GetLength(), 6);
    EXPECT_EQ(adopted.ReadUInt8(), 'a');
    Handle other = NewHandle(2);
    adopted.SetDataHandle(other);
    EXPECT_EQ(adopted.GetLength(), 2);
    EXPECT_EQ(adopted.GetMarker(), 0);
    adopted.SetDataHandle(nullptr);
    EXPECT_EQ(adopted.GetLength(), 0);
    adopted.WriteUInt16(1); // a new handle is made when needed
    EXPECT_EQ(adopted.GetLength(), 2);
}

TEST(LHandleStream, FailedGrowthKeepsTheStreamAndCutsTheWrite)
{
    LHandleStream stream;
    stream.WriteBlock("ab", 2);
    stream.SetMarker(1, streamFrom_Start);
    HLock(stream.GetDataHandle()); // a locked handle cannot grow
    int32_t count = 4;
    EXPECT_EQ(stream.PutBytes("WXYZ", count), memFullErr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(stream.GetLength(), 2);
    EXPECT_EQ(stream.GetMarker(), 2);
    EXPECT_EQ((*stream.GetDataHandle())[1], 'W');
    try {
        stream.SetLength(100);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), memFullErr);
    }
    EXPECT_EQ(stream.GetLength(), 2);
    HUnlock(stream.GetDataHandle());
}

TEST(LHandleStream, ReadLine)
{
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand("ab\ncd", &h, 5), noErr);
    LHandleStream stream(h);
    char line[16] = {};
    EXPECT_EQ(stream.ReadLine(line, 10), 3);
    EXPECT_EQ(std::string(line, 3), "ab\n");
    EXPECT_EQ(stream.GetMarker(), 3);
    EXPECT_EQ(stream.ReadLine(line, 10), 2);
    EXPECT_EQ(std::string(line, 2), "cd");
    EXPECT_EQ(stream.ReadLine(line, 10), 0);

    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(stream.ReadLine(line, 2), 2);
    EXPECT_EQ(std::string(line, 2), "ab");
    EXPECT_EQ(stream.ReadLine(line, 1), 1); // the line feed alone fits
    EXPECT_EQ(line[0], '\n');
}

TEST(TFastHandleStream, GrowsInWholeSteps)
{
    struct Case {
        int32_t asked, used;
    } steps[] = {{5, 20}, {2000000, 1000000}, {-1, 20}, {500, 500}};
    for (const auto& c : steps)
        EXPECT_EQ(TFastHandleStream(c.asked).GetStep(), c.used) << c.asked;

    TFastHandleStream stream(500);
    EXPECT_EQ(stream.GetAllocatedSize(), 0);
    stream.WriteUInt8(1);
    EXPECT_EQ(stream.GetAllocatedSize(), 500);
    EXPECT_EQ(stream.GetLength(), 1);
    std::vector<char> bytes(499, 'x');
    stream.WriteBlock(bytes.data(), 499); // ends exactly at the allocation
    EXPECT_EQ(stream.GetAllocatedSize(), 500);
    EXPECT_EQ(stream.GetLength(), 500);
    stream.WriteUInt8(2);
    EXPECT_EQ(stream.GetAllocatedSize(), 1000);
    EXPECT_EQ(stream.GetLength(), 501);

    TFastHandleStream direct(500);
    direct.SetLength(500);
    EXPECT_EQ(direct.GetAllocatedSize(), 1000);
    direct.SetLength(3); // the allocation never shrinks
    EXPECT_EQ(direct.GetAllocatedSize(), 1000);
    EXPECT_EQ(direct.GetLength(), 3);
}

TEST(TFastHandleStream, DetachDropsTheSpareRoom)
{
    TFastHandleStream stream(100);
    stream.WriteBlock("1234567", 7);
    Handle h = stream.DetachDataHandle();
    EXPECT_EQ(GetHandleSize(h), 7);
    EXPECT_EQ(std::memcmp(*h, "1234567", 7), 0);
    DisposeHandle(h);
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(stream.GetMarker(), 0);
    stream.WriteSInt32(258);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(stream.ReadSInt32(), 258);
}

TEST(LStream, CopiesBetweenStreams)
{
    std::vector<uint8_t> source(10000);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 7);
    LDataStream from(source.data(), int32_t(source.size()));
    from.SetMarker(100, streamFrom_Start);
    LHandleStream to;
    EXPECT_EQ(to.CopyFrom(&from, 1000000), 0); // cut to what remains, across chunks
    EXPECT_EQ(to.GetLength(), 9900);
    EXPECT_EQ(std::memcmp(*to.GetDataHandle(), source.data() + 100, 9900), 0);
    EXPECT_EQ(to.CopyFrom(nullptr, 5), err_MissingStream);
    EXPECT_EQ(to.GetLength(), 9900);

    // A destination that cannot take it all reports the shortfall.
    uint8_t small[10];
    LDataStream narrow(small, 10);
    from.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(narrow.CopyFrom(&from, 50), err_WritePastEnd);
    EXPECT_EQ(narrow.GetMarker(), 10);
    EXPECT_EQ(std::memcmp(small, source.data(), 10), 0);
}

TEST(LStream, NewBlocksHoldTheBytesFromTheMarker)
{
    uint8_t bytes[] = {'a', 'b', 'c', 'd', 'e'};
    LDataStream stream(bytes, 5);
    stream.SetMarker(2, streamFrom_Start);
    int32_t count = 0;
    void* block = stream.CopyToNewBlock(&count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::memcmp(block, "cde", 3), 0);
    EXPECT_EQ(stream.GetMarker(), 2);
    std::free(block);
    char* text = stream.CopyToNewText(&count);
    EXPECT_EQ(count, 4);
    EXPECT_STREQ(text, "cde");
    std::free(text);

    Handle h = nullptr;
    ASSERT_EQ(PtrToHand("blob", &h, 4), noErr);
    void* copy = HandleToBlock(h); // consumes the handle
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy, "blob", 4), 0);
    std::free(copy);
    EXPECT_EQ(HandleToBlock(NewHandle(0)), nullptr);
    EXPECT_EQ(HandleToBlock(nullptr), nullptr);
}

TEST(LStream, StoredRecords)
{
    // A pane record, a control record, then a button's own eight bytes.
    const uint8_t bytes[] = {
        0, 0, 0, 42, 0, 100, 0, 20, 1, 0, 1, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xF6, 0, 0, 0, 5,
        0, 0, 0, 9, 0xDE, 0xAD, 0xBE, 0xEF,                    // pane: 30 bytes
        0, 0, 0x03, 0xE8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1,  // control: 16 bytes
        0x50, 0x49, 0x43, 0x54, 0x00, 0x80, 0xFF, 0xFF};       // 'PICT', 128, -1
    LDataStream stream(const_cast<uint8_t*>(bytes), int32_t(sizeof bytes));
    SPaneInfo pane;
    stream.ReadPaneInfo(pane);
    EXPECT_EQ(pane.paneID, 42);
    EXPECT_EQ(pane.width, 100);
    EXPECT_EQ(pane.height, 20);
    EXPECT_TRUE(pane.visible);
    EXPECT_FALSE(pane.enabled);
    EXPECT_TRUE(pane.bindings.left);
    EXPECT_TRUE(pane.bindings.top);
    EXPECT_FALSE(pane.bindings.right);
    EXPECT_FALSE(pane.bindings.bottom);
    EXPECT_EQ(pane.left, -10);
    EXPECT_EQ(pane.top, 5);
    EXPECT_EQ(pane.userCon, 9);
    EXPECT_EQ(uint32_t(pane.superView), 0xDEADBEEFu);
    EXPECT_EQ(stream.GetMarker(), 30);
    SControlInfo control;
    stream.ReadControlInfo(control);
    EXPECT_EQ(control.valueMessage, 1000);
    EXPECT_EQ(control.value, 1);
    EXPECT_EQ(control.maxValue, 1);
    EXPECT_EQ(stream.ReadUInt32(), FourCC("PICT"));
    EXPECT_EQ(stream.ReadSInt16(), 128);
    EXPECT_EQ(stream.ReadSInt16(), -1);

    const uint8_t view[] = {0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 4,
                            0, 0, 0, 5, 0, 0, 0, 6, 0, 1, 0, 7, 0, 8, 0, 9, 0, 10, 0, 0, 0, 11};
    LDataStream views(const_cast<uint8_t*>(view), int32_t(sizeof view));
    SViewInfo info;
    views.ReadViewInfo(info);
    EXPECT_EQ(info.imageWidth, 256);
    EXPECT_EQ(info.imageHeight, 512);
    EXPECT_EQ(info.scrollPosH, 3);
    EXPECT_EQ(info.scrollUnitV, 6);
    EXPECT_EQ(info.reconcileOverhang, 1);
    SScrollerViewInfo scroller;
    views.ReadScrollerViewInfo(scroller);
    EXPECT_EQ(scroller.leftIndent, 7);
    EXPECT_EQ(scroller.bottomIndent, 10);
    EXPECT_EQ(scroller.scrollingViewID, 11);
}

TEST(LStream, FloatByteOrderInMemory)
{
    const float f = SwapFloatToBigEndian(1.0f);
    uint8_t bytes[4];
    std::memcpy(bytes, &f, 4);
    EXPECT_EQ(bytes[0], 0x3F);
    EXPECT_EQ(bytes[1], 0x80);
    EXPECT_EQ(SwapFloatFromBigEndian(f), 1.0f);
    const double d = SwapDoubleToBigEndian(-2.0);
    uint8_t eight[8];
    std::memcpy(eight, &d, 8);
    EXPECT_EQ(eight[0], 0xC0);
    EXPECT_EQ(SwapDoubleFromBigEndian(d), -2.0);
}

TEST(LStream, EveryCutOfARecordReadsSafely)
{
    // A record of every kind of field, then the same record cut at every length: reading it
    // never goes past the bytes (checked by the sanitizers), never moves the marker past the
    // end, and a cut string throws -19 with only what arrived.
    const Bytes record = Written([](LStream& s) {
        s.WriteSInt32(-7);
        s.WritePString(LStr255("Sirius"));
        s.WriteDouble(8.6);
        s.WriteRGBColor(RGBColor{10, 20, 30});
        s.WriteBool(true);
        s.WritePString(LStr255("A"));
        s.WriteUInt16(9);
    });
    for (size_t cut = 0; cut <= record.size(); ++cut) {
        std::vector<uint8_t> bytes(record.begin(), record.begin() + long(cut));
        LDataStream stream(bytes.empty() ? nullptr : bytes.data(), int32_t(cut));
        int thrown = 0;
        auto readString = [&] {
            unsigned char text[256];
            try {
                stream.ReadPString(text);
            } catch (const LException& e) {
                EXPECT_EQ(e.GetErrorCode(), err_ReadPastEnd);
                ++thrown;
            }
            EXPECT_LE(stream.GetMarker(), stream.GetLength());
        };
        const int32_t first = stream.ReadSInt32();
        readString();
        const double distance = stream.ReadDouble();
        RGBColor colour;
        stream.ReadRGBColor(colour);
        stream.ReadBool();
        readString();
        const uint16_t last = stream.ReadUInt16();
        EXPECT_EQ(stream.GetMarker(), int32_t(cut));
        if (cut == record.size()) {
            EXPECT_EQ(first, -7);
            EXPECT_EQ(distance, 8.6);
            EXPECT_EQ(colour, (RGBColor{10, 20, 30}));
            EXPECT_EQ(last, 9);
            EXPECT_EQ(thrown, 0);
        }
        // The string bodies are cut for these lengths only.
        const bool firstCut = cut >= 5 && cut < 11;
        const bool secondCut = cut == record.size() - 3;
        EXPECT_EQ(thrown, int(firstCut) + int(secondCut)) << cut;
    }
}
