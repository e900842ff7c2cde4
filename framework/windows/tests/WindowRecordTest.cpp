// Window templates and window records: the template's fields read within its size, the kind
// table, the positioning bytes, and the 24-byte record of a view resource.

#include "framework/windows/tests/WindowTestSupport.h"

#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"

#include <cstring>

using namespace windowtest;

namespace {

// A template in machine order with the given title and the bytes that follow it.
std::vector<uint8_t> Template(int16_t kind, int32_t reference, const std::string& title,
                              std::vector<uint8_t> after)
{
    std::vector<uint8_t> t;
    auto put16 = [&](int v) {
        t.push_back(uint8_t(v & 0xFF));
        t.push_back(uint8_t((v >> 8) & 0xFF));
    };
    for (int v : {40, 50, 340, 450})
        put16(v);
    put16(kind);
    put16(1);
    put16(1);
    put16(reference & 0xFFFF);
    put16((reference >> 16) & 0xFFFF);
    t.push_back(uint8_t(title.size()));
    t.insert(t.end(), title.begin(), title.end());
    t.insert(t.end(), after.begin(), after.end());
    return t;
}

ExceptionCode ErrorOf(const std::vector<uint8_t>& bytes)
{
    try {
        ParseWindowTemplate(bytes.data(), bytes.size());
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

} // namespace

TEST(WindowTemplates, PositioningCodeIsFoundWhateverTheOrderAndFiller)
{
    struct Case {
        std::string title;
        std::vector<uint8_t> after;
        int32_t code;
    } cases[] = {
        {"Odd", {0x0A, 0x28}, 0x280A},        // odd title: two bytes searched
        {"Odd", {0x28, 0x0A}, 0x280A},        // the other byte order
        {"Even", {0x00, 0x0A, 0x70}, 0x700A}, // even title: the filler is searched too
        {"Even", {0x0A, 0x70, 0x00}, 0x700A},
        {"Odd", {0x28, 0x0B}, 0},              // no 0x0A: not positioned
        {"Odd", {0x0A, 0x11}, 0},              // an unknown high byte
        {"Odd", {0x0A, 0x30}, 0x300A},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Template(0, 0, c.title, c.after);
        const WindowTemplate t = ParseWindowTemplate(bytes.data(), bytes.size());
        EXPECT_EQ(t.positionCode, c.code) << c.title << " " << int(c.after[0]) << " " << int(c.after[1]);
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.bounds, (TRect16{40, 50, 340, 450}));
    }
}

TEST(WindowTemplates, ShortTemplatesRaiseTheResourceErrorAndReadNothingPast)
{
    const std::vector<uint8_t> whole = Template(8, 1, "Even", {0x00, 0x0A, 0x28});
    EXPECT_EQ(ErrorOf(whole), 0);
    // Every cut of the template is refused, from no bytes to one short of the position.
    for (size_t size = 0; size < whole.size(); ++size) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(size));
        cut.shrink_to_fit(); // the sanitizer sees any read past the block
        EXPECT_EQ(ErrorOf(cut), kWindowTemplateError) << size;
    }
    // A length byte that promises more than the block holds.
    std::vector<uint8_t> liar = Template(8, 1, "", {});
    liar[18] = 200;
    EXPECT_EQ(ErrorOf(liar), kWindowTemplateError);
}

TEST(WindowTemplates, KindTableChoosesClassStylesAndMenuRule)
{
    struct Case {
        int16_t kind;
        uint32_t attributes;
        const char* cls;
        DWORD style;
        bool menu;
    } cases[] = {
        {0, 0, "LWindowClass", WS_CAPTION | WS_THICKFRAME, true},
        {2, 0, "LDialogClass", WS_POPUP | WS_DLGFRAME, false},
        {4, 0, "LDialogClass", WS_CAPTION, true},
        {5, 0, "LDialogClass", WS_POPUP | WS_CAPTION, false},
        {1088, kWindowResizable, "LDialogClass", WS_POPUP | WS_CAPTION | WS_THICKFRAME, false},
        {8, 0, "LWindowClass", WS_OVERLAPPEDWINDOW, true},
        {1993, 0, "LWindowClass", WS_POPUP | WS_CAPTION, false},
        {1999, 0, "LWindowClass", WS_CAPTION | WS_THICKFRAME, false},
    };
    for (const Case& c : cases) {
        const WindowKindStyle s = StyleForWindowKind(c.kind, c.attributes);
        EXPECT_STREQ(s.className, c.cls) << c.kind;
        EXPECT_EQ(s.style, c.style) << c.kind;
        EXPECT_EQ(s.mayHaveMenu, c.menu) << c.kind;
    }
    for (int16_t unknown : {int16_t(6), int16_t(7), int16_t(-1), int16_t(1986)}) {
        try {
            StyleForWindowKind(unknown, 0);
            ADD_FAILURE() << "kind " << unknown << " was accepted";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), err_AssertFailed);
        }
    }
}

class WindowRecords : public WindowFixture {};

TEST_F(WindowRecords, ViewResourceWindowHasItsRecordTemplateAndPane)
{
    LWindow* w = Make(kDocument);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetPaneID(), kDocument);
    EXPECT_TRUE(w->IsRegular());
    EXPECT_TRUE(w->HasAttribute(kWindowClickThrough)) << "added by CreateFromResource";
    EXPECT_EQ(w->GetSizeLimits(), (TRect16{150, 200, 16000, 600})) << "min h, min w, max h (-1), max w";
    EXPECT_EQ(w->GetStandardWidth(), 32767);
    EXPECT_EQ(w->GetStandardHeight(), 32767);
    EXPECT_EQ(w->GetUserValue(), 7);
    EXPECT_TRUE(w->IsVisible()) << "shown when created";
    EXPECT_TRUE(IsWindowVisible(w->GetOwnHWND()));
    EXPECT_EQ(LWindow::WindowFromHWND(w->GetOwnHWND()), w);
    EXPECT_NE(w->FindPaneByID(FourCC("Pan1")), nullptr);
    LStr255 title;
    w->GetText(title);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title.ConstTextPtr() + 1), title.Length()), "Test Document");
    const TRect16 content = w->GetContentBounds();
    EXPECT_EQ(content, (TRect16{100, 100, 400, 500}));
    char cls[32] = {};
    GetClassNameA(w->GetOwnHWND(), cls, sizeof cls);
    EXPECT_STREQ(cls, "LWindowClass");

    LWindow* dialog = Make(kDialog);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_FALSE(dialog->IsVisible()) << "no show-when-created";
    EXPECT_TRUE(dialog->HasAttribute(kWindowClickThrough)) << "also when not shown";
    GetClassNameA(dialog->GetOwnHWND(), cls, sizeof cls);
    EXPECT_STREQ(cls, "LDialogClass");
    const TRect16 centred = dialog->GetContentBounds();
    EXPECT_EQ(centred.right - centred.left, 300);
    EXPECT_GT(centred.left, 0) << "the positioning code moved it";
}

TEST_F(WindowRecords, LayerBitsAndNegativeLimitsOfTheRecord)
{
    struct Case {
        int16_t layer;
        uint32_t bit;
    } cases[] = {{0, kWindowModalLayer}, {1, kWindowFloatingLayer}, {2, kWindowRegularLayer}, {7, kWindowRegularLayer}};
    for (const Case& c : cases) {
        std::vector<uint8_t> record;
        auto put16 = [&](int v) {
            record.push_back(uint8_t((v >> 8) & 0xFF));
            record.push_back(uint8_t(v & 0xFF));
        };
        put16(kPalette);
        put16(c.layer);
        put16(0x0040);
        put16(0x0001); // attributes 0x00400001: an unknown bit stays as read
        for (int v : {0, 0, -1, 0, 640, -5})
            put16(v);
        put16(0);
        put16(9);
        LHandleStream stream;
        stream.WriteBlock(record.data(), int32_t(record.size()));
        stream.SetMarker(0, streamFrom_Start);
        auto* w = new LWindow(&stream);
        EXPECT_EQ(w->GetAttributes(), 0x00400001u | c.bit) << c.layer;
        EXPECT_EQ(w->GetSizeLimits(), (TRect16{0, 0, 0, 16000}));
        EXPECT_EQ(w->GetStandardWidth(), 640);
        EXPECT_EQ(w->GetStandardHeight(), 32767);
        EXPECT_EQ(w->GetUserValue(), 9);
        EXPECT_TRUE(w->IsEnabled());
        delete w;
    }
}

TEST_F(WindowRecords, MissingTemplateRaisesAndLeavesNoWindowInTheList)
{
    const size_t before = LWindow::GetWindowList().size();
    try {
        LWindow w(31999, kWindowRegularLayer, application);
        ADD_FAILURE() << "made a window without a template";
    } catch (const LException& e) {
        EXPECT_NE(e.GetErrorCode(), 0);
    }
    EXPECT_EQ(LWindow::GetWindowList().size(), before);
}

namespace {

class RefusingCommander : public LCommander {
public:
    explicit RefusingCommander(LCommander* super) : LCommander(super) {}
    bool MayCloseSub(LCommander*) override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

} // namespace

TEST_F(WindowRecords, ReferenceOneElevenMakesAMovableModalDialogWithoutMenu)
{
    static HMENU sBar = reinterpret_cast<HMENU>(uintptr_t(0x4242));
    SetSharedMenuBarProvider([] { return sBar; });
    LWindow* w = new LWindow(2983, kWindowRegularLayer | kWindowEnabled, application);
    char cls[32] = {};
    GetClassNameA(w->GetOwnHWND(), cls, sizeof cls);
    EXPECT_STREQ(cls, "LDialogClass");
    EXPECT_TRUE(GetWindowLongA(w->GetOwnHWND(), GWL_EXSTYLE) & LONG(WS_EX_DLGMODALFRAME));
    EXPECT_FALSE(w->HasMenuBar()) << "kind 5 never carries the menu bar";
    SetSharedMenuBarProvider(nullptr);
    delete w;
}

TEST_F(WindowRecords, CloseAsksTheSupercommanderAndARefusalKeepsTheWindow)
{
    auto* owner = new RefusingCommander(application);
    auto* w = new LWindow(kDocument, kWindowRegularLayer | kWindowCloseBox | kWindowEnabled, owner);
    HWND hwnd = w->GetOwnHWND();
    w->DoClose();
    w->AttemptClose();
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(owner->asked, 2);
    auto* orphan = new LWindow(kDocument, kWindowRegularLayer, nullptr);
    HWND orphanWindow = orphan->GetOwnHWND();
    LCommander::SetDefaultCommander(application);
    orphan->AttemptClose();
    EXPECT_FALSE(IsWindow(orphanWindow)) << "without a supercommander the window goes at once";
}
