// The standard controls: buttons, scroll bars, edit fields and combo boxes driven by the messages
// the host's input becomes, their notifications to the parent, dialog keys, the timed wait, the
// clipboard and input-method commits.

#include "platform/win32/WinControls.h"
#include "platform/win32/WinGdi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

LPARAM At(int x, int y) { return MAKELPARAM(WORD(x), WORD(y)); }

struct Note {
    UINT message;
    WORD id;
    WORD code;
    int position;
};

std::vector<Note> sNotes;
int sMeasuredHeight = 0; // what the parent answers to WM_MEASUREITEM (0: nothing)
std::vector<UINT> sDrawnItems;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        sNotes.push_back({message, LOWORD(wParam), HIWORD(wParam), 0});
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        sNotes.push_back({message, 0, LOWORD(wParam), short(HIWORD(wParam))});
        return 0;
    case WM_MEASUREITEM:
        if (sMeasuredHeight > 0)
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = UINT(sMeasuredHeight);
        return TRUE;
    case WM_DRAWITEM:
        sDrawnItems.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID);
        return TRUE;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSEXA existing;
        if (!GetClassInfoExA(nullptr, "ControlsParent", &existing)) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = "ControlsParent";
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        mDialog = CreateWindowExA(0, "ControlsParent", "Dialog", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(mDialog, nullptr);
        SetActiveWindow(mDialog);
        sNotes.clear();
        sDrawnItems.clear();
        sMeasuredHeight = 0;
        win32::ResetBeepCount();
    }
    void TearDown() override
    {
        DestroyWindow(mDialog);
        Pump();
    }
    static void Pump()
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id, DWORD exStyle = 0)
    {
        HWND c = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, mDialog,
                                 reinterpret_cast<HMENU>(uintptr_t(id)), nullptr, nullptr);
        EXPECT_NE(c, nullptr);
        return c;
    }
    static std::string Text(HWND hwnd)
    {
        char text[512] = {};
        GetWindowTextA(hwnd, text, int(sizeof text));
        return text;
    }
    // A key press as the host posts it, through the queue and TranslateMessage.
    static void Key(HWND hwnd, int vk, char typed = 0)
    {
        MSG m{hwnd, WM_KEYDOWN, WPARAM(vk), 1, 0, {}, typed != 0 ? DWORD(uint8_t(typed)) + 1 : 0};
        PostMessageA(hwnd, WM_KEYDOWN, WPARAM(vk), 1);
        (void)m;
        Pump();
        PostMessageA(hwnd, WM_KEYUP, WPARAM(vk), LPARAM(0xC0000001));
        Pump();
    }
    static void Type(HWND hwnd, const std::string& text)
    {
        for (char c : text)
            SendMessageA(hwnd, WM_CHAR, WPARAM(uint8_t(c)), 1);
    }
    static int Count(WORD code)
    {
        int n = 0;
        for (const Note& note : sNotes)
            n += note.message == WM_COMMAND && note.code == code;
        return n;
    }
    static std::vector<WORD> ScrollCodes()
    {
        std::vector<WORD> codes;
        for (const Note& note : sNotes)
            if (note.message == WM_VSCROLL || note.message == WM_HSCROLL)
                codes.push_back(note.code);
        return codes;
    }

    HWND mDialog = nullptr;
};

// ---- Buttons ----

TEST_F(Controls, APressReleasedInsideClicksOnceAndOneReleasedOutsideNot)
{
    HWND push = Make(WC_BUTTONA, "OK", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 80, 24, 4403);
    SendMessageA(push, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(GetCapture(), push);
    EXPECT_TRUE(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessageA(push, WM_LBUTTONUP, 0, At(6, 6));
    ASSERT_EQ(sNotes.size(), 1u);
    EXPECT_EQ(sNotes[0].id, 4403);
    EXPECT_EQ(sNotes[0].code, BN_CLICKED);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), push);

    sNotes.clear();
    SendMessageA(push, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    SendMessageA(push, WM_MOUSEMOVE, MK_LBUTTON, At(200, 5));
    EXPECT_FALSE(SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessageA(push, WM_LBUTTONUP, 0, At(200, 5));
    EXPECT_TRUE(sNotes.empty());

    // Space on the focused button clicks it too.
    Key(push, VK_SPACE, ' ');
    EXPECT_EQ(Count(BN_CLICKED), 1);
}

TEST_F(Controls, CheckBoxesAndRadioButtonsChangeTheirMarkOnlyWhenTold)
{
    HWND check = Make(WC_BUTTONA, "Grid", BS_CHECKBOX | WS_TABSTOP, 10, 10, 100, 20, 4405);
    HWND radio = Make(WC_BUTTONA, "One", BS_RADIOBUTTON | WS_TABSTOP, 10, 40, 100, 20, 4404);
    SendMessageA(check, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    SendMessageA(check, WM_LBUTTONUP, 0, At(3, 3));
    EXPECT_EQ(Count(BN_CLICKED), 1);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageA(radio, BM_CLICK, 0, 0);
    EXPECT_EQ(Count(BN_CLICKED), 2);
    EXPECT_EQ(SendMessageA(radio, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    struct Case {
        DWORD style;
        LRESULT code;
    };
    for (const Case& c : {Case{BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                          Case{BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON}, Case{BS_CHECKBOX, DLGC_BUTTON},
                          Case{BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON}, Case{BS_GROUPBOX, DLGC_STATIC}}) {
        HWND b = Make(WC_BUTTONA, "x", c.style, 200, 10, 50, 20, 1);
        EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(b);
    }
}

TEST_F(Controls, AClickOnAGroupBoxReachesTheControlUnderIt)
{
    HWND group = Make(WC_BUTTONA, "Frame", BS_GROUPBOX, 10, 10, 200, 120, 0, WS_EX_TRANSPARENT);
    HWND check = Make(WC_BUTTONA, "Inside", BS_CHECKBOX, 20, 30, 100, 20, 4405);
    POINT p{30, 35};
    ClientToScreen(mDialog, &p);
    EXPECT_EQ(WindowFromPoint(p), check);
    p = POINT{12, 100};
    ClientToScreen(mDialog, &p);
    EXPECT_NE(WindowFromPoint(p), check);
    EXPECT_EQ(SendMessageA(group, WM_NCHITTEST, 0, At(p.x, p.y)), HTTRANSPARENT);
}

TEST_F(Controls, ADefaultPushButtonDrawsADarkFrame)
{
    HWND plain = Make(WC_BUTTONA, "", BS_PUSHBUTTON, 10, 10, 60, 24, 1);
    HWND def = Make(WC_BUTTONA, "", BS_DEFPUSHBUTTON, 100, 10, 60, 24, 2);
    UpdateWindow(plain);
    UpdateWindow(def);
    EXPECT_EQ(win32::GetComposedPixel(mDialog, 130, 10), RGB(0, 0, 0));
    EXPECT_NE(win32::GetComposedPixel(mDialog, 40, 10), RGB(0, 0, 0));
    // Restyled as the default, it repaints with the frame.
    SetWindowLongA(plain, GWL_STYLE, LONG(DWORD(GetWindowLongA(plain, GWL_STYLE)) | BS_DEFPUSHBUTTON));
    SendMessageA(plain, WM_STYLECHANGED, WPARAM(GWL_STYLE), 0);
    UpdateWindow(plain);
    EXPECT_EQ(win32::GetComposedPixel(mDialog, 40, 10), RGB(0, 0, 0));
}

// ---- Scroll bars ----

TEST_F(Controls, TheScrollPositionStaysWithinTheRangeLessThePage)
{
    HWND bar = Make(WC_SCROLLBARA, nullptr, SBS_VERT, 300, 10, 16, 200, 4402);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 110, 10, 500, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 101);
    SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &out));
    EXPECT_EQ(out.nMin, 0);
    EXPECT_EQ(out.nMax, 110);
    EXPECT_EQ(out.nPage, 10u);
    EXPECT_EQ(out.nPos, 101);
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 50, TRUE));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 41);
    // Not a scroll-bar control: nothing.
    EXPECT_EQ(SetScrollInfo(mDialog, SB_CTL, &info, TRUE), 0);
}

TEST_F(Controls, DraggingTheThumbTracksEachPositionThenReportsTheEnd)
{
    HWND bar = Make(WC_SCROLLBARA, nullptr, SBS_VERT, 300, 10, 16, 216, 4402);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 0, 0, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // Arrows 16 each, thumb 16: the thumb covers 16..32 at position 0, and 168 pixels move it
    // over the 100 positions; the drag takes the thumb 4 pixels below its top.
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 20));
    EXPECT_EQ(GetCapture(), bar);
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, At(8, 22));
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, At(8, 22));
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, At(8, 104));
    SendMessageA(bar, WM_LBUTTONUP, 0, At(8, 104));
    const std::vector<WORD> codes = ScrollCodes();
    ASSERT_EQ(codes, (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(sNotes[0].position, 1);
    EXPECT_EQ(sNotes[1].position, 50);
    EXPECT_EQ(sNotes[2].position, 50);
    EXPECT_EQ(sNotes[0].message, UINT(WM_VSCROLL));
    // The bar leaves its position to the parent.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);

    sNotes.clear();
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 210));
    SendMessageA(bar, WM_LBUTTONUP, 0, At(8, 210));
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
    sNotes.clear();
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 150));
    SendMessageA(bar, WM_LBUTTONUP, 0, At(8, 150));
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{SB_PAGEDOWN, SB_ENDSCROLL}));
}

TEST_F(Controls, AHorizontalBarSendsHorizontalRequests)
{
    HWND bar = Make(WC_SCROLLBARA, nullptr, SBS_HORZ, 10, 200, 200, 16, 4402);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 8));
    SendMessageA(bar, WM_LBUTTONUP, 0, At(3, 8));
    ASSERT_FALSE(sNotes.empty());
    EXPECT_EQ(sNotes[0].message, UINT(WM_HSCROLL));
    EXPECT_EQ(sNotes[0].code, SB_LINEUP);
}

// ---- Edit fields ----

TEST_F(Controls, KeysTypeThroughTheQueueAndEachChangeNotifiesOnce)
{
    HWND edit = Make(WC_EDITA, "", ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 120, 20, 4410, WS_EX_CLIENTEDGE);
    SetFocus(edit);
    Key(edit, 'A', 'a');
    Key(edit, 'B', 'b');
    EXPECT_EQ(Text(edit), "ab");
    EXPECT_EQ(Count(EN_UPDATE), 2);
    EXPECT_EQ(Count(EN_CHANGE), 2);
    ASSERT_GE(sNotes.size(), 2u);
    EXPECT_EQ(sNotes[sNotes.size() - 2].code, EN_UPDATE); // before EN_CHANGE
    Key(edit, VK_BACK, '\b');
    EXPECT_EQ(Text(edit), "a");
    Key(edit, VK_LEFT);
    Type(edit, "x");
    EXPECT_EQ(Text(edit), "xa");
    DWORD start = 9, end = 9;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 1u);
}

TEST_F(Controls, SelectionReplaceUndoAndTheLimit)
{
    HWND edit = Make(WC_EDITA, "", ES_AUTOHSCROLL, 10, 10, 120, 20, 4410);
    SetWindowTextA(edit, "hello world");
    SendMessageA(edit, EM_SETSEL, 0, 5);
    Type(edit, "J");
    EXPECT_EQ(Text(edit), "J world");
    SendMessageA(edit, WM_CHAR, 26, 1); // Ctrl+Z
    EXPECT_EQ(Text(edit), "hello world");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abc"));
    EXPECT_EQ(Text(edit), "abc");
    SendMessageA(edit, EM_LIMITTEXT, 4, 0);
    sNotes.clear();
    Type(edit, "de");
    EXPECT_EQ(Text(edit), "abcd");
    EXPECT_EQ(win32::BeepCount(), 1);
    EXPECT_EQ(Count(EN_MAXTEXT), 1);
    EXPECT_EQ(Count(EN_CHANGE), 1);
}

TEST_F(Controls, SetTextNotifiesForSingleLineFieldsOnly)
{
    HWND single = Make(WC_EDITA, "", ES_AUTOHSCROLL, 10, 10, 120, 20, 1);
    HWND multi = Make(WC_EDITA, "", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 10, 40, 120, 80, 2);
    SetWindowTextA(single, "1");
    SetWindowTextA(multi, "1");
    ASSERT_EQ(Count(EN_CHANGE), 1);
    EXPECT_EQ(sNotes.back().id, 1);
    // Return breaks a line only in a multi-line field that wants it.
    SendMessageA(multi, EM_SETSEL, 1, 1);
    Type(multi, "\r2");
    EXPECT_EQ(Text(multi), "1\r\n2");
    Type(single, "\r");
    EXPECT_EQ(Text(single), "1");
    SendMessageA(multi, WM_CHAR, 8, 1);
    SendMessageA(multi, WM_CHAR, 8, 1);
    EXPECT_EQ(Text(multi), "1"); // the line end goes at once
    EXPECT_EQ(SendMessageA(single, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    EXPECT_TRUE(SendMessageA(multi, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
}

TEST_F(Controls, WithoutAutomaticScrollingAFieldRefusesWhatDoesNotFit)
{
    HWND edit = Make(WC_EDITA, "", 0, 10, 10, 40, 20, 1);
    Type(edit, std::string(40, 'W'));
    const std::string text = Text(edit);
    EXPECT_LT(text.size(), 40u);
    EXPECT_FALSE(text.empty());
    EXPECT_GT(win32::BeepCount(), 0);
}

TEST_F(Controls, CutCopyAndPasteGoThroughTheClipboard)
{
    HWND edit = Make(WC_EDITA, "", ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
    HWND multi = Make(WC_EDITA, "", ES_MULTILINE | ES_WANTRETURN, 10, 40, 200, 80, 2);
    SetWindowTextA(edit, "copy me");
    SendMessageA(edit, EM_SETSEL, 0, 4);
    SendMessageA(edit, WM_CHAR, 24, 1); // Ctrl+X
    EXPECT_EQ(Text(edit), " me");
    SendMessageA(edit, EM_SETSEL, 3, 3);
    SendMessageA(edit, WM_CHAR, 22, 1); // Ctrl+V
    EXPECT_EQ(Text(edit), " mecopy");

    // A single-line paste stops at the first line break; a multi-line one keeps CR LF.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    std::strcpy(static_cast<char*>(GlobalLock(block)), "one\ntwo");
    GlobalUnlock(block);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    CloseClipboard();
    SetWindowTextA(edit, "");
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), "one");
    SendMessageA(multi, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(multi), "one\r\ntwo");
}

TEST_F(Controls, TheClipboardIsHeldOpenByOneAtATime)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_TRUE(CloseClipboard());
    win32::SetClipboardHeldElsewhere(true);
    EXPECT_FALSE(OpenClipboard(nullptr));
    win32::SetClipboardHeldElsewhere(false);
    EXPECT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
    HGLOBAL block = GlobalAlloc(GHND, 8);
    EXPECT_EQ(GlobalSize(block), 8u);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block); // freed once only
}

LONG_PTR sClassProc = 0;

LRESULT UpperProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && wParam >= 'a' && wParam <= 'z')
        wParam -= 32;
    return CallWindowProcA(reinterpret_cast<WNDPROC>(sClassProc), hwnd, message, wParam, lParam);
}

TEST_F(Controls, ASubclassSeesTheCharactersBeforeTheClass)
{
    HWND edit = Make(WC_EDITA, "", ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
    sClassProc = SetWindowLongPtrA(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(UpperProc));
    ASSERT_NE(sClassProc, 0);
    SetFocus(edit);
    Key(edit, 'Q', 'q');
    EXPECT_EQ(Text(edit), "Q");
}

TEST_F(Controls, InputMethodCommitsTypeTheirCodePageBytesAndOthersBeep)
{
    HWND edit = Make(WC_EDITA, "", ES_AUTOHSCROLL, 10, 10, 200, 20, 1);
    SetFocus(edit);
    const char16_t text[] = {u'\u00e9', u'\u20ac', u'\u4e2d'};
    win32::CommitInputMethodText(text, 3);
    Pump();
    EXPECT_EQ(Text(edit), "\xE9\x80");
    EXPECT_EQ(win32::BeepCount(), 1);
}

// ---- Combo boxes ----

TEST_F(Controls, AComboBoxKeepsItsItemsAndSelection)
{
    HWND combo = Make(WC_COMBOBOXA, nullptr, CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL, 10, 10, 150, 300, 4400);
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Mercury")), 0);
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Venus")), 1);
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Earth")), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 1, 0), 5);
    char text[16] = {};
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 5);
    EXPECT_STREQ(text, "Venus");
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(text)), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1); // still Earth
    EXPECT_EQ(Text(combo), "Earth");
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, WPARAM(-1), 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(sNotes.empty()); // the program's own changes notify nothing
    // The closed box is the field's height; the height asked for bounds the list.
    RECT r{};
    GetWindowRect(combo, &r);
    EXPECT_LT(r.bottom - r.top, 40);
}

TEST_F(Controls, OwnerDrawnBoxesAskTheirParentForHeightsAndDrawing)
{
    sMeasuredHeight = 12;
    HWND combo = Make(WC_COMBOBOXA, nullptr, CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED, 10, 10, 150, 300, 4401);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), 12);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), 12);
    RECT r{};
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, 18);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A"));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    UpdateWindow(combo);
    ASSERT_FALSE(sDrawnItems.empty());
    EXPECT_EQ(sDrawnItems.back(), 0u);
}

TEST_F(Controls, TheListOpensWithoutActivationAndAPickNotifies)
{
    HWND combo = Make(WC_COMBOBOXA, nullptr, CBS_DROPDOWNLIST | CBS_HASSTRINGS, 10, 10, 150, 300, 4400);
    for (const char* item : {"A", "B", "C"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(combo, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 5));
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetActiveWindow(), mDialog);
    const int itemHeight = int(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    RECT box{};
    GetClientRect(combo, &box);
    // The list lies below the box: the second item is one item height and a border further down.
    const int y = box.bottom + 1 + itemHeight + itemHeight / 2;
    SendMessageA(combo, WM_MOUSEMOVE, MK_LBUTTON, At(20, y));
    SendMessageA(combo, WM_LBUTTONUP, 0, At(20, y));
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Count(CBN_SELCHANGE), 1);
    // Arrows on the closed box pick too; Escape closes an open list without a pick.
    Key(combo, VK_DOWN);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Count(CBN_SELCHANGE), 2);
    Key(combo, VK_F4);
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    Key(combo, VK_ESCAPE);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Count(CBN_SELCHANGE), 2);
}

TEST_F(Controls, AnEditableBoxReportsTypingButNotItsOwnChanges)
{
    HWND combo = Make(WC_COMBOBOXA, nullptr, CBS_DROPDOWN | CBS_HASSTRINGS, 10, 10, 150, 300, 4400);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Alpha"));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(Text(combo), "Alpha");
    SetWindowTextA(combo, "Beta");
    EXPECT_EQ(Text(combo), "Beta");
    EXPECT_EQ(Count(CBN_EDITCHANGE), 0);
    SetFocus(combo);
    HWND edit = GetFocus();
    ASSERT_NE(edit, combo);
    SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, WORD(-1)));
    Key(edit, 'G', 'g');
    EXPECT_EQ(Text(combo), "g");
    EXPECT_EQ(Count(CBN_EDITCHANGE), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

// ---- Dialog keys ----

TEST_F(Controls, TabMovesAmongEnabledVisibleTabStopsAndSelectsEditText)
{
    HWND first = Make(WC_EDITA, "one", ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 100, 20, 10);
    HWND off = Make(WC_EDITA, "", ES_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED, 10, 40, 100, 20, 11);
    HWND second = Make(WC_EDITA, "two", ES_AUTOHSCROLL | WS_TABSTOP, 10, 70, 100, 20, 12);
    HWND button = Make(WC_BUTTONA, "OK", BS_PUSHBUTTON | WS_TABSTOP, 10, 100, 80, 24, 1);
    (void)off;
    SetFocus(first);
    MSG m{first, WM_KEYDOWN, VK_TAB, 1, 0, {}, 0};
    EXPECT_TRUE(IsDialogMessageA(mDialog, &m));
    EXPECT_EQ(GetFocus(), second);
    DWORD start = 9, end = 9;
    SendMessageA(second, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    m.hwnd = second;
    IsDialogMessageA(mDialog, &m);
    EXPECT_EQ(GetFocus(), button);
    m.hwnd = button;
    IsDialogMessageA(mDialog, &m);
    EXPECT_EQ(GetFocus(), first); // round again
    win32::SetKeyDown(VK_SHIFT, true);
    m.hwnd = first;
    IsDialogMessageA(mDialog, &m);
    win32::SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(GetFocus(), button);
    // Tab never reached the fields as a character.
    EXPECT_EQ(Text(first), "one");
}

TEST_F(Controls, ReturnAndEscapeBecomeCommandsOnce)
{
    HWND edit = Make(WC_EDITA, "", ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 100, 20, 10);
    HWND button = Make(WC_BUTTONA, "Apply", BS_PUSHBUTTON | WS_TABSTOP, 10, 100, 80, 24, 7);
    SetFocus(edit);
    sNotes.clear(); // EN_SETFOCUS
    MSG ret{edit, WM_KEYDOWN, VK_RETURN, 1, 0, {}, 0};
    EXPECT_TRUE(IsDialogMessageA(mDialog, &ret));
    ASSERT_EQ(sNotes.size(), 1u);
    EXPECT_EQ(sNotes[0].id, IDOK);
    MSG esc{edit, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}, 0};
    IsDialogMessageA(mDialog, &esc);
    ASSERT_EQ(sNotes.size(), 2u);
    EXPECT_EQ(sNotes[1].id, IDCANCEL);
    SetFocus(button);
    Pump();
    sNotes.clear();
    ret.hwnd = button;
    IsDialogMessageA(mDialog, &ret);
    ASSERT_EQ(sNotes.size(), 1u);
    EXPECT_EQ(sNotes[0].id, 7);
    EXPECT_EQ(sNotes[0].code, BN_CLICKED);
    Pump();
    EXPECT_EQ(sNotes.size(), 1u); // nothing typed afterwards
}

TEST_F(Controls, ConsumedAndForeignMessages)
{
    HWND edit = Make(WC_EDITA, "", ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 100, 20, 10);
    MSG consumed{edit, WM_NULL, VK_RETURN, 1, 0, {}, 0};
    EXPECT_TRUE(IsDialogMessageA(mDialog, &consumed));
    EXPECT_TRUE(sNotes.empty());
    HWND other = CreateWindowExA(0, "ControlsParent", "Other", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    MSG foreign{other, WM_KEYDOWN, VK_RETURN, 1, 0, {}, 0};
    EXPECT_FALSE(IsDialogMessageA(mDialog, &foreign));
    DestroyWindow(other);
    // Other keys are translated and dispatched: the field gets its character.
    SetFocus(edit);
    MSG key{edit, WM_KEYDOWN, 'K', 1, 0, {}, DWORD('k') + 1};
    EXPECT_TRUE(IsDialogMessageA(mDialog, &key));
    Pump();
    EXPECT_EQ(Text(edit), "k");
}

TEST_F(Controls, ArrowsMoveWithinARadioGroupAndClick)
{
    HWND a = Make(WC_BUTTONA, "A", BS_RADIOBUTTON | WS_TABSTOP | WS_GROUP, 10, 10, 80, 20, 21);
    HWND b = Make(WC_BUTTONA, "B", BS_RADIOBUTTON, 10, 30, 80, 20, 22);
    HWND next = Make(WC_BUTTONA, "Next", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 10, 60, 80, 20, 23);
    (void)next;
    SetFocus(a);
    MSG down{a, WM_KEYDOWN, VK_DOWN, 1, 0, {}, 0};
    IsDialogMessageA(mDialog, &down);
    EXPECT_EQ(GetFocus(), b);
    ASSERT_EQ(sNotes.size(), 1u);
    EXPECT_EQ(sNotes[0].id, 22);
    down.hwnd = b;
    IsDialogMessageA(mDialog, &down);
    EXPECT_EQ(GetFocus(), a); // wraps within the group
}

// ---- Waiting ----

TEST_F(Controls, TheTimedWaitEndsWithTheTimeOrAtOnceWithAMessage)
{
    Pump();
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(25));
    PostMessageA(mDialog, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
}

} // namespace
