// The checked number fields: range snapping and restoring with a beep, real values and their
// decimals, the range field's re-check and settling, the live field, and the numeric key filter.
#include "ui/controls/TFloatField.h"
#include "ui/controls/TFloatRangeField.h"
#include "ui/controls/TIntegerField.h"
#include "ui/controls/TLiveField.h"

#include "framework/controls/tests/ControlTestSupport.h"

#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

namespace {

using namespace controltest;

uint32_t sTicks = 0;
uint32_t FakeTicks() { return sTicks; }

StreamWriter EditRecord(int32_t id, const std::string& text)
{
    StreamWriter w;
    w.PaneRecord(id, 100, 22, 10, 20).ControlRecord(0, 0, 0, 0);
    w.Put16(0).Put16(0);
    PutString(w, text);
    w.Put16(40).Put8(0x20).Put8(0);
    return w;
}

template <class T> T* MakeField(StreamWriter w, Recorder& heard)
{
    auto stream = StreamOf(w.bytes());
    auto* field = new T(stream.get());
    field->AddListener(&heard);
    Live(field);
    return field;
}

std::string Text(LPane* pane)
{
    LStr255 text;
    pane->GetText(text);
    return text.ToStdString();
}

void Type(LEditText* field, const char* text)
{
    field->SetText(LStr255(text));
    field->AfterCharTyped();
}

class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win32::ResetBeepCount();
        LCommander::SetDefaultCommander(&top);
        TFloatRangeField::SetTickSource(&FakeTicks);
        sTicks = 5000;
    }
    void TearDown() override
    {
        TFloatRangeField::SetTickSource(nullptr);
        LCommander::SetDefaultCommander(nullptr);
    }
    TIntegerField* Integer(int32_t minimum, int32_t maximum, int32_t initial, const std::string& text = "")
    {
        StreamWriter w = EditRecord(21, text);
        w.Put32(700).Put32(uint32_t(minimum)).Put32(uint32_t(maximum)).Put32(uint32_t(initial));
        return MakeField<TIntegerField>(w, heard);
    }
    TFloatRangeField* Range(int32_t minimum, int32_t maximum, int16_t decimals, const std::string& text = "")
    {
        StreamWriter w = EditRecord(22, text);
        w.Put32(701).Put16(uint16_t(decimals)).Put32(uint32_t(minimum)).Put32(uint32_t(maximum));
        return MakeField<TFloatRangeField>(w, heard);
    }
    HostView root;
    KeyRecorder top;
    Recorder heard;
};

TEST_F(FieldsTest, AnIntegerFieldSnapsTypedTextAndRestoresSetValuesWithABeep)
{
    TIntegerField* field = Integer(0, 10, 20, "3");
    EXPECT_EQ(win32::BeepCount(), 1) << "the initial value out of range beeps at construction";
    EXPECT_EQ(Text(field), "3");

    TIntegerField* typed = Integer(1, 100, 1, "1");
    win32::ResetBeepCount();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"5", "5"}, {"50", "50"}, {"500", "100"}, {"", "1"}, {"99999999999", "100"}, {"-99999999999", "1"}};
    for (const auto& c : cases) {
        Type(typed, c.typed);
        EXPECT_EQ(Text(typed), c.shown) << c.typed;
    }
    EXPECT_EQ(win32::BeepCount(), 0) << "typing snaps without a sound";

    heard.heard.clear();
    field->SetValue(-5);
    EXPECT_EQ(Text(field), "0") << "the last good value (the minimum: it never was the target)";
    EXPECT_EQ(win32::BeepCount(), 1);
    ASSERT_FALSE(heard.heard.empty());
    EXPECT_EQ(heard.heard.back().message, 700);
    EXPECT_EQ(heard.heard.back().data1, 0);

    field->SetValue(8);
    field->RememberValue();
    field->SetMaxValue(-3);
    EXPECT_EQ(field->GetMaximum(), 10) << "a maximum not above the minimum is ignored";
    field->SetMaxValue(5);
    EXPECT_EQ(Text(field), "5");
}

TEST_F(FieldsTest, ARealFieldWritesItsDecimalsQuietlyAndRestoresUnreadableText)
{
    StreamWriter w = EditRecord(23, "1");
    w.Put32(702).Put16(2);
    auto* field = MakeField<TFloatField>(w, heard);
    heard.heard.clear();
    field->SetFloatValue(2.5);
    EXPECT_EQ(Text(field), "2.50");
    EXPECT_TRUE(heard.heard.empty()) << "setting a value never broadcasts";
    field->SetText(LStr255("2.5000001"));
    heard.heard.clear();
    field->SetFloatValue(2.5);
    EXPECT_EQ(Text(field), "2.5000001") << "a text that already says the value stays";
    field->SetText(LStr255("."));
    EXPECT_EQ(field->GetFloatValue(), 0.0);
    field->SetText(LStr255("abc"));
    win32::ResetBeepCount();
    heard.heard.clear();
    field->OnStoppedBeingTarget();
    EXPECT_EQ(win32::BeepCount(), 1);
    EXPECT_EQ(Text(field), "2.50");
    EXPECT_EQ(heard.Count(702), 1) << "leaving tells the listeners once";
}

TEST_F(FieldsTest, ARangeFieldRefusesOutOfRangeTextAndSettlesItsFormat)
{
    TFloatRangeField* field = Range(0, 10, 1, "1");
    EXPECT_EQ(field->GetFloatValue(), 1.0);
    win32::ResetBeepCount();
    field->SetFloatValue(11.0);
    EXPECT_EQ(Text(field), "1") << "a value out of range is ignored";
    EXPECT_EQ(win32::BeepCount(), 0);
    field->SetText(LStr255("12"));
    field->SpendTime(FrameworkEvent{});
    EXPECT_EQ(win32::BeepCount(), 1);
    EXPECT_EQ(Text(field), "1.0");
    field->SetText(LStr255("."));
    EXPECT_EQ(field->GetFloatValue(), 0.0) << "the point alone reads as the minimum";

    field->SetText(LStr255("3"));
    sTicks += 60;
    field->SpendTime(FrameworkEvent{});
    EXPECT_EQ(Text(field), "3") << "not yet settled";
    sTicks += 31;
    field->SpendTime(FrameworkEvent{});
    EXPECT_EQ(Text(field), "3.0") << "1.5 s after the last change the text takes its decimals";
}

TEST_F(FieldsTest, ALiveFieldBroadcastsItsPaneIdAndAShortRecordFails)
{
    auto* field = MakeField<TLiveField>(EditRecord(7, ""), heard);
    heard.heard.clear();
    field->SetText(LStr255("42"));
    ASSERT_FALSE(heard.heard.empty());
    EXPECT_EQ(heard.heard.back().message, 7);
    EXPECT_EQ(heard.heard.back().data1, 42);
    EXPECT_EQ(heard.heard.back().data2, static_cast<void*>(field));

    StreamWriter w = EditRecord(24, "");
    w.Put32(703).Put32(0);
    auto stream = StreamOf(w.bytes());
    EXPECT_THROW({ TIntegerField f(stream.get()); }, LException);
}

TEST_F(FieldsTest, TheNumericFilterTakesDigitsThePointAndTheMinus)
{
    const struct {
        uint32_t message;
        uint8_t action;
    } cases[] = {
        {'7', kKeyActionInsert}, {'.', kKeyActionInsert}, {'-', kKeyActionInsert}, {'a', kKeyActionReject},
        {' ', kKeyActionReject}, {8, kKeyActionDelete},   {29, kKeyActionCursor},  {127, kKeyActionEdit},
        {27 | 0x4700, kKeyActionEdit}, {27, kKeyActionPassUp}, {13, kKeyActionPassUp},
    };
    for (const auto& c : cases) {
        FrameworkEvent event{};
        event.message = c.message;
        EXPECT_EQ(NumericKeyFilter(event), c.action) << c.message;
    }
}

} // namespace

#include "platform/quicktime/Menus.h"
#include "ui/controls/TFontPopup.h"

namespace {

TEST_F(FieldsTest, TheFontListKeepsTheSystemsOrderAndThePopupPicksTheLastExactFace)
{
    panetest::UseProgramResources(); // the list is a copy of the font menu resource
    BuildFontListFrom({"Tahoma", "DejaVu Sans", "Courier New", "Tahoma"});
    MenuHandle list = GetFontList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(CountMenuItems(list), 4);
    Str255 text{};
    GetMenuItemText(list, 3, text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "Courier New");
    StreamWriter w;
    w.PaneRecord(20061, 150, 22, 10, 60).ControlRecord(20061, 1, -12345 & 0xFFFF, 40);
    w.Put16(0).Put16(0);
    PutString(w, "Font");
    w.Put32(0).Put16(1);
    auto* popup = MakeField<TFontPopup>(w, heard);
    ASSERT_EQ(popup->CountItems(), 4);
    popup->SetFontName(LStr255("Tahoma"));
    EXPECT_EQ(popup->GetValue(), 4) << "the later of a repeated face";
    heard.heard.clear();
    popup->SetFontName(LStr255("tahoma"));
    EXPECT_EQ(popup->GetValue(), 4) << "case counts: no match, and no main face in the list";
    EXPECT_TRUE(heard.heard.empty());
}

} // namespace
