// Edit fields through the whole key path (key-down, translation, character, the field's
// procedure, the class's), the text view's limits, and the legacy text and button records.

#include "framework/controls/LCheckBox.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LPushButton.h"
#include "framework/controls/LStaticText.h"
#include "framework/controls/LTextEditView.h"
#include "framework/controls/LTextGroupBox.h"
#include "framework/controls/LegacyPaneConverters.h"
#include "framework/controls/tests/ControlTestSupport.h"
#include "framework/shell/LApplication.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace controltest;

std::vector<uint8_t> FieldRecord(int32_t message, const std::string& text, int16_t maxChars = 40,
                                 uint8_t attributes = 0x20, int32_t top = 20)
{
    StreamWriter w;
    w.PaneRecord(11, 150, 25, 10, top).ControlRecord(message, 0, 0, 0);
    w.Put16(0).Put16(0);
    PutString(w, text);
    w.Put16(uint16_t(maxChars)).Put8(attributes).Put8(0);
    return w.bytes();
}

class EditFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        win32::ResetBeepCount();
        LCommander::SetDefaultCommander(&top);
    }
    void TearDown() override { LCommander::SetDefaultCommander(nullptr); }
    LEditText* Make(int32_t message = 600, const std::string& text = "", uint8_t attributes = 0x20, int32_t top = 20)
    {
        auto stream = StreamOf(FieldRecord(message, text, 40, attributes, top));
        auto* field = new LEditText(stream.get());
        field->AddListener(&heard);
        Live(field);
        return field;
    }
    // A key as the host posts it: WM_KEYDOWN, translated into WM_CHAR by the loop.
    static void Key(HWND hwnd, int vk, bool control = false)
    {
        if (control)
            win32::SetKeyDown(VK_CONTROL, true);
        PostMessageA(hwnd, WM_KEYDOWN, WPARAM(vk), 1);
        Pump();
        if (control)
            win32::SetKeyDown(VK_CONTROL, false);
    }
    HostView root;
    KeyRecorder top;
    Recorder heard;
};

uint8_t RejectEverything(const FrameworkEvent&)
{
    return kKeyActionReject;
}

uint8_t RejectLetters(const FrameworkEvent& event)
{
    const uint8_t c = uint8_t(event.message & 0xFF);
    return (c >= 'a' && c <= 'z') ? uint8_t(kKeyActionReject) : DefaultKeyFilter(event);
}

TEST_F(EditFields, TypingBroadcastsOncePerCharacterAndDialogKeysGoUpTheChain)
{
    LEditText* field = Make(600, "ab");
    HWND hwnd = field->GetOwnHWND();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetDlgCtrlID(hwnd), 4410);
    EXPECT_EQ(TextOf(hwnd), "ab");
    SetFocus(hwnd);
    SendMessageA(hwnd, EM_SETSEL, 2, 2);
    heard.heard.clear();
    Key(hwnd, 'C');
    EXPECT_EQ(TextOf(hwnd), "abc");
    EXPECT_EQ(heard.Count(600), 1);
    EXPECT_EQ(heard.heard.back().data2, static_cast<LControl*>(field));
    Key(hwnd, VK_BACK);
    EXPECT_EQ(TextOf(hwnd), "ab");
    for (int vk : {VK_RETURN, VK_ESCAPE, VK_TAB})
        Key(hwnd, vk);
    EXPECT_EQ(top.keys, (std::vector<uint8_t>{13, 27, 9}));
    EXPECT_EQ(TextOf(hwnd), "ab");
}

TEST_F(EditFields, AltGrTypesTextWhileAltCharactersGoUpTheChain)
{
    LEditText* field = Make(600, "ab");
    HWND hwnd = field->GetOwnHWND();
    SetFocus(hwnd);
    SendMessageA(hwnd, EM_SETSEL, 2, 2);
    // AltGr is Control with the right Alt; its character is typed into the field.
    std::vector<INPUT> altGr{win32::KeyInput(VK_LCONTROL), win32::KeyInput(VK_RMENU), win32::CharacterInput(u'@'),
                             win32::CharacterInput(u'@', true), win32::KeyInput(VK_RMENU, true),
                             win32::KeyInput(VK_LCONTROL, true)};
    ASSERT_EQ(SendInput(UINT(altGr.size()), altGr.data(), int(sizeof(INPUT))), UINT(altGr.size()));
    Pump();
    EXPECT_EQ(TextOf(hwnd), "ab@");
    EXPECT_TRUE(top.keys.empty());

    // Alt alone makes a system key: nothing is typed.
    std::vector<INPUT> alt{win32::KeyInput(VK_MENU), win32::KeyInput('X'), win32::KeyInput('X', true),
                           win32::KeyInput(VK_MENU, true)};
    ASSERT_EQ(SendInput(UINT(alt.size()), alt.data(), int(sizeof(INPUT))), UINT(alt.size()));
    Pump();
    EXPECT_EQ(TextOf(hwnd), "ab@");

    // An Alt character that reaches the field anyway goes up the chain; with Control it is typed.
    FrameworkEvent event;
    event.kind = kEventKeyDown;
    event.message = 'q';
    event.modifiers = kModifierAlt;
    EXPECT_TRUE(field->HandleKey(event));
    EXPECT_EQ(top.keys, (std::vector<uint8_t>{'q'}));
    event.modifiers = kModifierAlt | kModifierControl;
    EXPECT_FALSE(field->HandleKey(event));
    EXPECT_EQ(top.keys.size(), 1u);
    win32::ResetKeyStates();
}

TEST_F(EditFields, EditingKeysStayInTheControlWhateverTheFilter)
{
    LEditText* field = Make(600, "hello");
    field->SetKeyFilter(RejectEverything);
    HWND hwnd = field->GetOwnHWND();
    SetFocus(hwnd);
    Key(hwnd, 'A', true); // select all
    Key(hwnd, 'C', true); // copy
    Key(hwnd, 'X', true); // cut
    EXPECT_EQ(TextOf(hwnd), "");
    Key(hwnd, 'V', true); // paste
    Key(hwnd, 'V', true);
    EXPECT_EQ(TextOf(hwnd), "hellohello");
    Key(hwnd, 'Z', true); // undo the last paste
    EXPECT_EQ(TextOf(hwnd), "hello");
    EXPECT_EQ(win32::BeepCount(), 0);
    EXPECT_TRUE(top.keys.empty());
}

// Home and End move the caret in the field; the lists' page keys never take them from it.
TEST_F(EditFields, HomeAndEndMoveTheCaretInTheField)
{
    LEditText* field = Make(600, "mid");
    HWND hwnd = field->GetOwnHWND();
    SetFocus(hwnd);
    Key(hwnd, VK_HOME);
    Key(hwnd, 'A');
    Key(hwnd, VK_END);
    Key(hwnd, 'Z');
    EXPECT_EQ(TextOf(hwnd), "amidz");
}

TEST_F(EditFields, ARejectedLetterBeepsOnceAndChangesNothing)
{
    LEditText* field = Make(600, "12");
    field->SetKeyFilter(RejectLetters);
    HWND hwnd = field->GetOwnHWND();
    SetFocus(hwnd);
    SendMessageA(hwnd, EM_SETSEL, 2, 2);
    heard.heard.clear();
    Key(hwnd, 'Q');
    EXPECT_EQ(TextOf(hwnd), "12");
    EXPECT_EQ(win32::BeepCount(), 1);
    EXPECT_EQ(heard.Count(600), 0);
    Key(hwnd, '3');
    EXPECT_EQ(TextOf(hwnd), "123");
    // Alt held: handed up, not inserted.
    SendMessageA(hwnd, WM_CHAR, 'w', 1);
    FrameworkEvent alt;
    alt.kind = kEventKeyDown;
    alt.message = 'z';
    alt.modifiers = kModifierAlt;
    EXPECT_TRUE(field->HandleKey(alt));
    EXPECT_EQ(top.keys, (std::vector<uint8_t>{'z'}));
}

TEST_F(EditFields, NumbersRoundTripAndSaturate)
{
    LEditText* field = Make(0);
    EXPECT_EQ(field->GetValue(), 0);
    field->SetValue(-42);
    EXPECT_EQ(TextOf(field->GetOwnHWND()), "-42");
    EXPECT_EQ(field->GetValue(), -42);
    SetWindowTextA(field->GetOwnHWND(), "99999999999999999999");
    EXPECT_EQ(field->GetValue(), 2147483647);
    EXPECT_TRUE(heard.heard.empty()); // value message 0 broadcasts nothing
}

TEST_F(EditFields, TabSelectionRefusesFieldsOutOfViewOrDisabled)
{
    LEditText* shown = Make(600, "one");
    LEditText* away = Make(601, "two", 0x20, 400); // below the root's 200 pixels
    LEditText* off = Make(602, "three", 0x20, 60);
    off->Disable();
    EXPECT_TRUE(shown->DoCommand(201, nullptr));
    EXPECT_EQ(GetFocus(), shown->GetOwnHWND());
    DWORD start = 9, end = 9;
    SendMessageA(shown->GetOwnHWND(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end - start, 3u);
    EXPECT_FALSE(away->DoCommand(201, nullptr));
    EXPECT_FALSE(off->DoCommand(201, nullptr));
}

TEST_F(EditFields, MultiLineFieldsTakeReturn)
{
    LEditText* field = Make(600, "", LEditText::kMultiLine);
    HWND hwnd = field->GetOwnHWND();
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & ES_MULTILINE);
    SetFocus(hwnd);
    Key(hwnd, 'A');
    Key(hwnd, VK_RETURN);
    Key(hwnd, 'B');
    EXPECT_EQ(TextOf(hwnd), "a\r\nb");
    EXPECT_TRUE(top.keys.empty());
}

TEST_F(EditFields, FunctionKeysReachTheTarget)
{
    LEditText* field = Make(600, "");
    HWND hwnd = field->GetOwnHWND();
    LCommander::SwitchTarget(&top);
    PostMessageA(hwnd, WM_KEYDOWN, VK_F5, 1);
    Pump();
    ASSERT_EQ(top.keys.size(), 1u);
    EXPECT_EQ(top.keys[0], 0x10);
    EXPECT_EQ((LApplication::CurrentEvent().message >> 8) & 0xFF, 0x60);
}

// ---- The text view ----

LTextEditView* MakeView(uint16_t attributes)
{
    StreamWriter w;
    w.PaneRecord(12, 200, 80, 10, 100).ViewRecord(200, 80);
    w.Put16(attributes).Put16(0).Put16(0);
    auto stream = StreamOf(w.bytes());
    auto* view = new LTextEditView(stream.get());
    LView::SetDefaultView(view->GetSuperView());
    Live(view);
    return view;
}

TEST_F(EditFields, TheTextViewHolds31744CharactersAndRefusesMore)
{
    LTextEditView* view = MakeView(LTextEditView::kMultiLineWrapping | LTextEditView::kSelectable);
    HWND hwnd = view->GetOwnHWND();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetDlgCtrlID(hwnd), 4412);
    const std::string full(kTextEditViewLimit, 'x');
    view->SetTextPtr(full.data(), int32_t(full.size()));
    int32_t length = 0;
    char* copy = view->CopyText(&length);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(length, kTextEditViewLimit); // the whole text, its last character too
    std::free(copy);
    // The whole new text is selected on a selectable view.
    DWORD start = 9, end = 9;
    SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end - start, DWORD(kTextEditViewLimit));

    const std::string over(kTextEditViewLimit + 1, 'y');
    try {
        view->SetTextPtr(over.data(), int32_t(over.size()));
        ADD_FAILURE() << "no error";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kTextTooLongError);
    }
    EXPECT_EQ(win32::BeepCount(), 1);
    EXPECT_EQ(GetWindowTextLengthA(hwnd), kTextEditViewLimit);
    view->SetTextPtr("ignored", -3);
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 0);
    view->SetValue(-42);
    EXPECT_EQ(view->GetValue(), -42);
}

TEST_F(EditFields, TextViewAttributesChooseTheControl)
{
    struct Case {
        uint16_t attributes;
        DWORD on, off;
    };
    for (const Case& c : {Case{0x1800, ES_MULTILINE | ES_WANTRETURN, ES_AUTOHSCROLL},
                          Case{0x0800, ES_MULTILINE | ES_AUTOHSCROLL, 0}, Case{0, 0, ES_MULTILINE}}) {
        LTextEditView* view = MakeView(c.attributes);
        const DWORD style = DWORD(GetWindowLongA(view->GetOwnHWND(), GWL_STYLE));
        EXPECT_EQ(style & c.on, c.on) << c.attributes;
        EXPECT_EQ(style & c.off, 0u) << c.attributes;
        view->Hide();
    }
}

// ---- Legacy records ----

TEST(LegacyRecords, OldTextsAndButtonsBecomeTheirNativeClasses)
{
    HostView root;
    StreamWriter caption;
    caption.PaneRecord(21, 100, 16, 5, 5);
    PutString(caption, "Title");
    caption.Put16(130);
    auto s1 = StreamOf(caption.bytes());
    auto* text = dynamic_cast<LStaticText*>(ConvertCaption(s1.get()));
    ASSERT_NE(text, nullptr);
    LStr255 title;
    text->GetText(title);
    EXPECT_EQ(std::string(title.Chars(), title.Length()), "Title");
    EXPECT_EQ(text->GetTextTraitsID(), 130);
    EXPECT_EQ(text->GetPaneID(), 21);
    EXPECT_EQ(text->GetValueMessage(), 0);
    EXPECT_EQ(text->GetMaxValue(), 0);

    auto oldButton = [](int32_t id) {
        StreamWriter w;
        w.PaneRecord(id, 80, 20, 5, 40).ControlRecord(700, 1, 0, 1);
        w.Put16(0).Put16(0);
        PutString(w, "Go");
        w.Put32(0);
        return w.bytes();
    };
    auto s2 = StreamOf(oldButton(22));
    auto* box = dynamic_cast<LCheckBox*>(ConvertCheckBox(s2.get()));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValueMessage(), 700);
    EXPECT_EQ(box->GetValue(), 1);
    EXPECT_EQ(box->GetMaxValue(), 1);
    auto s3 = StreamOf(oldButton(23));
    auto* push = dynamic_cast<LPushButton*>(ConvertPushButton(s3.get()));
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->IsDefaultButton());

    StreamWriter group;
    group.PaneRecord(24, 100, 60, 5, 80);
    PutString(group, "Box");
    group.Put16(0);
    auto s4 = StreamOf(group.bytes());
    auto* frame = dynamic_cast<LTextGroupBox*>(ConvertGroupBox(s4.get()));
    ASSERT_NE(frame, nullptr);
    SPoint32 unit, position, image;
    frame->GetScrollUnit(unit);
    frame->GetScrollPosition(position);
    frame->GetImageSize(image);
    EXPECT_EQ(unit.h, 1);
    EXPECT_EQ(unit.v, 1);
    EXPECT_EQ(position.h, 0);
    EXPECT_EQ(image.h, 0);
}

TEST(LegacyRecords, AShortRecordFailsWithAnErrorInsteadOfReadingOn)
{
    HostView root;
    StreamWriter w;
    w.PaneRecord(25, 80, 20, 5, 40).ControlRecord(700, 1, 0, 1);
    w.Put16(0).Put16(0).Put8(40).Put8('G'); // a title that promises 40 bytes
    auto stream = StreamOf(w.bytes());
    EXPECT_THROW(ConvertCheckBox(stream.get()), LException);
}

} // namespace
