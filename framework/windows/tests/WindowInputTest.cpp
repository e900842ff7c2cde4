// Input through the window procedures, driven by SendInput on real windows: activation clicks,
// the enabled attribute, minimising, commands, the key table, the wheel, the dialog-key row and
// the scroll-bar broadcasts.

#include "framework/windows/tests/WindowTestSupport.h"

#include "framework/panes/LControl.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/shell/TScrollerMessage.h"
#include "platform/powerplant/LListener.h"

using namespace windowtest;

namespace {

// A window that counts the wheel steps it is given.
class WheelWindow : public LWindow {
public:
    WheelWindow(uint32_t attributes, LCommander* super) : LWindow(kDocument, attributes, super) {}
    void MouseWheel(const TPoint16&, uint16_t, int16_t, int32_t steps) override { this->steps.push_back(steps); }
    std::vector<int32_t> steps;
};

constexpr uint32_t kPlainRegular = kWindowRegularLayer | kWindowEnabled | kWindowCloseBox;

} // namespace

class WindowInput : public WindowFixture {
protected:
    LWindow* Direct(uint32_t attributes)
    {
        auto* w = new LWindow(kDocument, attributes, application);
        w->Show();
        return w;
    }
};

TEST_F(WindowInput, BackgroundClickWithoutClickThroughOnlyActivates)
{
    LWindow* back = Direct(kPlainRegular);
    RecordingPane* pane = AddPane(back, 1, 100, 100, 0, 0);
    back->MoveWindowTo(100, 800);
    LWindow* front = Direct(kPlainRegular);
    ASSERT_EQ(GetFrontRegularWindow(), front);

    const POINT p = ClientPointOnScreen(back, 20, 20);
    ClickAt(p.x, p.y);
    EXPECT_EQ(GetFrontRegularWindow(), back) << "the click brought it forward";
    EXPECT_TRUE(back->IsActive());
    EXPECT_EQ(pane->clicks, 0) << "the activating click is eaten";
    ClickAt(p.x, p.y);
    EXPECT_EQ(pane->clicks, 1);

    // With the click-through attribute the activating click also arrives.
    front->SetAttributes(front->GetAttributes() | kWindowClickThrough);
    RecordingPane* frontPane = AddPane(front, 2, 100, 100, 0, 0);
    const POINT q = ClientPointOnScreen(front, 20, 20);
    ClickAt(q.x, q.y);
    EXPECT_TRUE(front->IsActive());
    EXPECT_EQ(frontPane->clicks, 1);
}

TEST_F(WindowInput, WindowWithoutTheEnabledAttributeIgnoresPresses)
{
    LWindow* w = Direct(kWindowRegularLayer | kWindowClickThrough);
    RecordingPane* pane = AddPane(w, 1, 100, 100, 0, 0);
    const POINT p = ClientPointOnScreen(w, 20, 20);
    ClickAt(p.x, p.y);
    ClickAt(p.x, p.y);
    EXPECT_EQ(pane->clicks, 0);
}

TEST_F(WindowInput, MinimisingDoesNotResizeThePanes)
{
    LWindow* w = Direct(kPlainRegular);
    int16_t width = 0, height = 0;
    w->GetFrameSize(width, height);
    SendMessageA(w->GetOwnHWND(), WM_SIZE, 1, MAKELPARAM(0, 0));
    int16_t afterW = 0, afterH = 0;
    w->GetFrameSize(afterW, afterH);
    EXPECT_EQ(afterW, width);
    EXPECT_EQ(afterH, height);
    // The bottom-docked bar follows the new size along the bottom edge.
    HWND bar = CreateWindowExA(0, "LViewClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 30, w->GetOwnHWND(), nullptr,
                               nullptr, nullptr);
    w->SetBottomBarWindow(bar);
    SendMessageA(w->GetOwnHWND(), WM_SIZE, 0, MAKELPARAM(320, 240));
    w->GetFrameSize(afterW, afterH);
    EXPECT_EQ(afterW, 320);
    EXPECT_EQ(afterH, 240);
    RECT r{};
    GetWindowRect(bar, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(w->GetOwnHWND(), &corner);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 240 - 30);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(LWindow::WindowFromHWND(bar), nullptr) << "a child window is no program window";
    w->SetBottomBarWindow(nullptr);
    DestroyWindow(bar);
}

TEST_F(WindowInput, CommandsReachTheTargetAndTheToolsAndTheDialogButtons)
{
    LWindow* w = Direct(kPlainRegular);
    std::vector<int16_t> tools;
    static std::vector<int16_t>* sTools = nullptr;
    sTools = &tools;
    SetToolChooser([](int16_t tool) { sTools->push_back(tool); });
    ASSERT_TRUE(LCommander::SwitchTarget(application));

    SendMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(4004, 1), 0);
    SendMessageA(w->GetOwnHWND(), WM_COMMAND, MAKEWPARAM(4500, 0), 0);
    SendMessageA(w->GetOwnHWND(), WM_COMMAND, MAKEWPARAM(4501, 2), 0); // a notification: ignored
    EXPECT_EQ(application->commands, (std::vector<CommandT>{4004, 4500}));

    for (int id = 7500; id <= 7507; ++id)
        SendMessageA(w->GetOwnHWND(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(tools, (std::vector<int16_t>{0, 2, 1, 3, 5, 4, 6, 7}));
    SetToolChooser(nullptr);

    SendMessageA(w->GetOwnHWND(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    SendMessageA(w->GetOwnHWND(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_EQ(application->keys, (std::vector<int32_t>{0x0D, 0x351B})) << "the window's chain hears the keys";
}

TEST_F(WindowInput, KeysBecomeTheTablesMessages)
{
    LWindow* w = Direct(kPlainRegular);
    SetFocus(w->GetOwnHWND());
    ASSERT_TRUE(LCommander::SwitchTarget(application));
    struct Case {
        int vk;
        int32_t message;
    } cases[] = {
        {VK_F1, 0x7A10}, {VK_F1 + 1, 0x7810}, {VK_F1 + 9, 0x6D10}, {VK_F1 + 14, 0x7110},
        {VK_LEFT, 0x1C}, {VK_RIGHT, 0x1D}, {VK_UP, 0x1E}, {VK_DOWN, 0x1F}, {VK_ESCAPE, 0x1B}, {VK_RETURN, 0x0D},
        {VK_HOME, 0x01}, {VK_END, 0x04}, {VK_PRIOR, 0x0B}, {VK_NEXT, 0x0C}, // the page keys type nothing
    };
    for (const Case& c : cases) {
        application->keys.clear();
        Send({win32::KeyInput(c.vk), win32::KeyInput(c.vk, true)});
        std::vector<int32_t> first(application->keys.begin(), application->keys.begin() + std::min<size_t>(1, application->keys.size()));
        EXPECT_EQ(first, (std::vector<int32_t>{c.message})) << "key " << c.vk;
    }
    application->keys.clear();
    Send({win32::KeyInput('Z'), win32::KeyInput('Z', true)});
    EXPECT_EQ(application->keys, (std::vector<int32_t>{'z'})) << "a plain letter arrives as its character";
    EXPECT_EQ(FunctionKeyMessage(VK_F1 + 15), 0);
}

TEST_F(WindowInput, WheelStepsAreWholeNotches)
{
    auto* w = new WheelWindow(kPlainRegular, application);
    w->Show();
    const POINT p = ClientPointOnScreen(w, 50, 50);
    Send({win32::MouseInputAt(p.x, p.y)});
    Send({win32::WheelInput(240)});
    EXPECT_EQ(w->steps, (std::vector<int32_t>{2}));
    w->steps.clear();
    for (int i = 0; i < 4; ++i)
        Send({win32::WheelInput(30)});
    EXPECT_EQ(w->steps, (std::vector<int32_t>{1})) << "small touchpad deltas add up";
    w->steps.clear();
    // The procedure itself truncates towards zero.
    SendMessageA(w->GetOwnHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-119))), MAKELPARAM(p.x, p.y));
    SendMessageA(w->GetOwnHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-240))), MAKELPARAM(p.x, p.y));
    EXPECT_EQ(w->steps, (std::vector<int32_t>{0, -2}));
}

TEST_F(WindowInput, DialogKeyRowDispatchesOnceAndMarksTheMessageConsumed)
{
    LWindow* w = Direct(kPlainRegular);
    ASSERT_TRUE(LCommander::SwitchTarget(application));
    MSG asked{w->GetOwnHWND(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}, 0};
    EXPECT_EQ(SendMessageA(w->GetOwnHWND(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&asked)), 0);
    EXPECT_EQ(application->keys, (std::vector<int32_t>{0x0D}));
    EXPECT_EQ(asked.message, UINT(WM_NULL)) << "the dialog handling must not act on it again";

    // Another key: the current message is translated and dispatched, its character reaches
    // the target once.
    application->keys.clear();
    MSG& current = LApplication::CurrentMessage();
    current = MSG{w->GetOwnHWND(), WM_KEYDOWN, WPARAM('Q'), 0, 0, {0, 0}, 0};
    MSG second = current;
    EXPECT_EQ(SendMessageA(w->GetOwnHWND(), WM_GETDLGCODE, WPARAM('Q'), reinterpret_cast<LPARAM>(&second)), 0);
    Drain();
    EXPECT_EQ(application->keys, (std::vector<int32_t>{'q'}));
    EXPECT_EQ(second.message, UINT(WM_NULL));
    EXPECT_EQ(SendMessageA(w->GetOwnHWND(), WM_GETDLGCODE, 0, 0), 0) << "no key: nothing";
}

namespace {

struct ScrollLog : LListener {
    void ListenToMessage(TMessage& message) override
    {
        int part = -1;
        if (auto* scroller = dynamic_cast<TScrollerMessage*>(&message))
            part = scroller->GetPart();
        log.push_back({message.GetMessage(), message.GetData1(), part});
    }
    struct Entry {
        MessageT message;
        int32_t data;
        int part;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> log;
};

} // namespace

TEST_F(WindowInput, ScrollMessagesBroadcast10100FirstThenTheirPart)
{
    LWindow* w = Direct(kPlainRegular);
    auto* bar = new LControl(PaneAt(9, 15, 100, 0, 0), 0, 0, 0, 100);
    bar->PutInside(w);
    HWND barWindow = CreateWindowExA(0, "LViewClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 15, 100, w->GetOwnHWND(),
                                     reinterpret_cast<HMENU>(uintptr_t(kScrollBarControlID)), nullptr, nullptr);
    SetWindowLongPtrA(barWindow, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(bar)));
    ScrollLog listener;
    bar->AddListener(&listener);
    auto scroll = [&](WORD code, WORD position) {
        SendMessageA(w->GetOwnHWND(), WM_VSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(barWindow));
    };
    using E = ScrollLog::Entry;
    scroll(5, 37); // thumb tracking
    scroll(5, 38);
    scroll(4, 38); // released
    scroll(8, 0);  // ended
    EXPECT_EQ(listener.log, (std::vector<E>{{10100, 0, -1}, {205, 37, 129}, {10100, 0, -1}, {205, 38, 129},
                                            {10100, 0, -1}, {204, 38, 0}, {10100, 0, -1}, {10101, 0, -1}}));
    listener.log.clear();
    scroll(6, 0); // the top: only 10100
    scroll(1, 0);
    EXPECT_EQ(listener.log, (std::vector<E>{{10100, 0, -1}, {10100, 0, -1}, {205, 0, 21}}));
    bar->RemoveListener(&listener);
    DestroyWindow(barWindow);
}

TEST_F(WindowInput, ControlRowsClickCheckAndSelect)
{
    LWindow* w = Direct(kPlainRegular);
    auto* box = new LControl(PaneAt(3, 15, 15, 0, 0), 0, 0, 0, 1);
    box->PutInside(w);
    HWND boxWindow = CreateWindowExA(0, "LViewClass", "", WS_CHILD | WS_VISIBLE, 0, 0, 15, 15, w->GetOwnHWND(),
                                     reinterpret_cast<HMENU>(uintptr_t(kCheckBoxControlID)), nullptr, nullptr);
    SetWindowLongPtrA(boxWindow, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(box)));
    auto notify = [&](int id, WORD code) {
        SendMessageA(w->GetOwnHWND(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(boxWindow));
    };
    notify(kCheckBoxControlID, 0);
    EXPECT_EQ(box->GetValue(), 1);
    notify(kCheckBoxControlID, 0);
    EXPECT_EQ(box->GetValue(), 0);
    notify(kCheckBoxControlID, 5); // another code: nothing
    EXPECT_EQ(box->GetValue(), 0);
    notify(kRadioButtonControlID, 0);
    notify(kRadioButtonControlID, 0);
    EXPECT_EQ(box->GetValue(), 1) << "a radio button only ever turns on";
    EXPECT_TRUE(application->commands.empty());
    DestroyWindow(boxWindow);
}

TEST_F(WindowInput, CloseBoxAndCommandsCloseTheWindow)
{
    LWindow* w = Direct(kPlainRegular);
    HWND hwnd = w->GetOwnHWND();
    bool enabled = false, usesMark = false;
    uint16_t mark = 0;
    unsigned char name[256] = {};
    w->GetCommandStatus(cmd_Close, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(LWindow::WindowFromHWND(hwnd), nullptr) << "a destroyed window's handle finds nothing";
    EXPECT_EQ(LWindow::WindowFromHWND(nullptr), nullptr);
}
