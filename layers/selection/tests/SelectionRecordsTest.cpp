// Selection records: their keys, the base part in value lists and streams, and the making of a
// selection again through the class registry.

#include "layers/selection/SelectionRecords.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/tests/SelectionTestSupport.h"

#include "astro/location/StreamVersion.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/resources/ClassRegistry.h"
#include "layers/tests/LayerFakes.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using selection_test::PlainSelection;

constexpr OSType kPlainClass = FourCC("tPln");

// The plain selection as a registered class; a record whose layer is 666 fails to be made, and
// one whose layer is 777 makes another selection from record 5 while it is made.
class RecordedSelection : public PlainSelection
{
public:
    static constexpr OSType kClassID = kPlainClass;
    using PlainSelection::PlainSelection;
    explicit RecordedSelection(LStream* stream) : PlainSelection(stream)
    {
        if (GetLayerID() == 666)
            throw LException(-1);
        if (GetLayerID() == 777 && sRecordList != nullptr)
            inner.reset(CreateSelectionFromValueList(*sRecordList, 5));
        seenRecord = sRecordNumber;
    }
    TSelection* Clone() const override { return new RecordedSelection(GetKindCode(), GetLayerID(), GetDrawOrder()); }
    OSType GetClassID() const override { return kClassID; }

    std::unique_ptr<TSelection> inner;
    int32_t seenRecord = -1;
};

std::string Item(int16_t item)
{
    return LStr255(kSelectionRecordKeys, item).ToStdString();
}

std::string Key(int16_t item, int32_t record)
{
    return MakeIndexedKey(kSelectionRecordKeys, item, record).ToStdString();
}

struct StStreamVersion {
    explicit StStreamVersion(int32_t version) : saved(gStreamVersion) { gStreamVersion = version; }
    ~StStreamVersion() { gStreamVersion = saved; }
    int32_t saved;
};

class SelectionRecords : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file first";
        RegisterSelectionClass<RecordedSelection>();
        RegisterClassID(FourCC("tWin"), kClassFamilyPane, [](LStream*) -> void* { return new int(1); });
    }
    void TearDown() override { GetSelectionServices() = SelectionServices(); }
    layer_test::StProgramResources resources;
};

} // namespace

TEST_F(SelectionRecords, KeysTakeTheirPrefixByRecordNumber)
{
    const struct {
        int32_t record;
        std::string key;
    } cases[] = {
        {0, Item(28) + Item(13)},
        {7, Item(1) + "7" + Item(13)},
        {10003, Item(37) + "3" + Item(13)},
        {10000, Item(37) + "0" + Item(13)},
        {-9999, Item(1) + "-9999" + Item(13)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Key(13, c.record), c.key) << c.record;
    EXPECT_NE(Key(13, 10000), Key(13, 0));
    // Every key the records use is distinct across items and numbers once trimmed of blanks.
    std::vector<std::string> keys;
    for (int16_t item : {2, 4, 5, 13, 16, 18, 22, 23, 24, 25, 26, 34, 35, 36, 41, 42, 43})
        for (int32_t record : {-9999, 0, 1, 9, 10, 10000, 10001, 10010})
            keys.push_back(LStr255(Key(item, record).c_str()).ToStdString());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    // A key cut at 255 characters.
    LStr255 longKey;
    MakeIndexedKey(kSelectionRecordKeys, 13, longKey, 1);
    EXPECT_LE(longKey.Length(), 255);
}

TEST_F(SelectionRecords, TheBasePartComesBackFromAValueListWithItsTrackingFlagsAndName)
{
    RecordedSelection s(5, 4321, 9500);
    const LStr255 name("Polaris");
    s.SetName(&name);
    s.SetLocked(true);
    s.SetKeepCentred(true);
    TValueList list;
    s.WriteValueList(list, 3);
    int32_t code = 0;
    ASSERT_TRUE(list.GetLong(LStr255(Key(2, 3).c_str()), code));
    EXPECT_EQ(OSType(code), kPlainClass);
    std::unique_ptr<TSelection> back(CreateSelectionFromValueList(list, 3));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetNameText(), "Polaris");
    EXPECT_EQ(back->GetLayerID(), 4321);
    EXPECT_TRUE(back->IsLocked());
    EXPECT_TRUE(back->IsKeptCentred());
    EXPECT_FALSE(back->IsNoFollow());
    EXPECT_EQ(static_cast<RecordedSelection&>(*back).seenRecord, 3);
    EXPECT_EQ(TSelection::sRecordList, nullptr);
    EXPECT_EQ(TSelection::sRecordNumber, 0);

    // No name written, none read; hand-edited flags read as stored words say.
    TValueList bare;
    RecordedSelection(0, 0, 0).WriteValueList(bare, 1);
    EXPECT_EQ(bare.FindPair(LStr255(Key(26, 1).c_str())), nullptr);
    bare.SetString(LStr255(Key(41, 1).c_str()), LStr255("256"), false);
    bare.SetString(LStr255(Key(42, 1).c_str()), LStr255("yes"), false);
    bare.SetString(LStr255(Key(26, 1).c_str()), LStr255(""), false);
    std::unique_ptr<TSelection> plain(CreateSelectionFromValueList(bare, 1));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsLocked());
    EXPECT_FALSE(plain->IsKeptCentred());
    EXPECT_FALSE(plain->HasStoredName());
}

TEST_F(SelectionRecords, OnlyRegisteredSelectionClassesAreMade)
{
    const OSType refused[] = {FourCC("Sele"), FourCC("PrSe"), FourCC("tWin"), 0};
    for (OSType code : refused) {
        TValueList list;
        list.SetLong(LStr255(Key(2, 1).c_str()), int32_t(code), false);
        EXPECT_EQ(CreateSelectionFromValueList(list, 1), nullptr) << code;
        EXPECT_EQ(TSelection::sRecordList, nullptr);
    }
    TValueList empty;
    EXPECT_EQ(CreateSelectionFromValueList(empty, 1), nullptr);
    LHandleStream stream;
    stream.WriteSInt32(99);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(CreateSelectionFromStream(FourCC("tWin"), stream), nullptr);
    EXPECT_EQ(stream.GetMarker(), 0) << "nothing read";
}

TEST_F(SelectionRecords, TheReadingContextIsRestoredAfterFailuresAndNestedCreations)
{
    TValueList list;
    RecordedSelection(0, 777, 0).WriteValueList(list, 4);
    RecordedSelection(0, 55, 0).WriteValueList(list, 5);
    RecordedSelection(0, 666, 0).WriteValueList(list, 6);
    std::unique_ptr<TSelection> outer(CreateSelectionFromValueList(list, 4));
    ASSERT_NE(outer, nullptr);
    auto& made = static_cast<RecordedSelection&>(*outer);
    ASSERT_NE(made.inner, nullptr);
    EXPECT_EQ(made.inner->GetLayerID(), 55);
    EXPECT_EQ(made.seenRecord, 4) << "the inner creation left the outer context in place";
    EXPECT_EQ(CreateSelectionFromValueList(list, 6), nullptr);
    EXPECT_EQ(TSelection::sRecordList, nullptr);
    EXPECT_EQ(TSelection::sRecordNumber, 0);
}

TEST_F(SelectionRecords, StreamsCarryTheLayerAfterTheWordsOfTheirVersion)
{
    const struct {
        int32_t version;
        int32_t ignoredWords;
    } cases[] = {{33, 0}, {21, 0}, {20, 1}, {6, 1}, {5, 2}};
    for (const auto& c : cases) {
        StStreamVersion version(c.version);
        LHandleStream stream;
        for (int32_t i = 0; i < c.ignoredWords; ++i)
            stream.WriteSInt16(int16_t(0x7777));
        stream.WriteSInt32(31337);
        stream.SetMarker(0, streamFrom_Start);
        std::unique_ptr<TSelection> s(CreateSelectionFromStream(kPlainClass, stream));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetLayerID(), 31337) << c.version;
    }
    // The written form: the class code and the layer; name and flags stay behind.
    StStreamVersion version(33);
    RecordedSelection s(1, 808, 2);
    const LStr255 name("lost");
    s.SetName(&name);
    s.SetLocked(true);
    LHandleStream stream;
    s.WriteStream(stream);
    EXPECT_EQ(stream.GetLength(), 8);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(OSType(stream.ReadSInt32()), kPlainClass);
    std::unique_ptr<TSelection> back(CreateSelectionFromStream(kPlainClass, stream));
    EXPECT_EQ(back->GetLayerID(), 808);
    EXPECT_FALSE(back->HasStoredName());
    EXPECT_FALSE(back->IsLocked());
    // A short stream reads zeros.
    uint8_t two[2] = {1, 2};
    LDataStream cut(two, 2);
    std::unique_ptr<TSelection> zero(CreateSelectionFromStream(kPlainClass, cut));
    ASSERT_NE(zero, nullptr);
}

TEST_F(SelectionRecords, ADocumentsLinkTemplateIsDecodedAndFilledWithEscapedTexts)
{
    GetSelectionServices().isDocumentBeingWritten = [] { return true; };
    GetSelectionServices().buildObjectLink = [](const TSelection&, LString& out) {
        out.AssignCString("a b");
        return true;
    };
    RecordedSelection s(0, 0, 0);
    const LStr255 name("M 31");
    s.SetName(&name);
    TValueList list;
    list.SetString(LStr255(Key(34, 2).c_str()), LStr255("x%41%C1/@1?q=@2&r=@1%4"), false);
    s.WriteValueList(list, 2);
    LStr255 link;
    ASSERT_TRUE(list.GetString(LStr255(Key(35, 2).c_str()), link));
    EXPECT_EQ(link.ToStdString(), "xAA/a%20b?q=M%2031&r=@1%4");
    EXPECT_EQ(list.FindPair(LStr255(Key(36, 2).c_str())), nullptr) << "no link query without its maker";

    // Outside a document's writing the template stays and nothing is filled.
    GetSelectionServices().isDocumentBeingWritten = nullptr;
    TValueList plain;
    plain.SetString(LStr255(Key(34, 1).c_str()), LStr255("@2"), false);
    s.WriteValueList(plain, 1);
    EXPECT_NE(plain.FindPair(LStr255(Key(34, 1).c_str())), nullptr);
    EXPECT_EQ(plain.FindPair(LStr255(Key(35, 1).c_str())), nullptr);
}

TEST_F(SelectionRecords, TheNoSelectionMarkIsYesAlone)
{
    TValueList list;
    EXPECT_FALSE(IsNoSelectionMarked(list));
    list.SetBoolRes(kSelectionRecordKeys, kNoSelectionKeyItem, true, false);
    EXPECT_TRUE(IsNoSelectionMarked(list));
    list.SetStringRes(kSelectionRecordKeys, kNoSelectionKeyItem, LStr255("yes"), false);
    EXPECT_FALSE(IsNoSelectionMarked(list));
}
