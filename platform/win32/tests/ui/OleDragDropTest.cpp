// Drag and drop in the layer: targets per top level, the drag loop over synthetic input, and
// files dropped from other programs as CF_HDROP.
#include "platform/win32/WinOle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingTarget final : IDropTarget {
    std::vector<std::string> calls;
    std::vector<std::string> files;
    DWORD answer = DROPEFFECT_COPY;
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        calls.push_back("enter");
        FORMATETC f{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        if (data->QueryGetData(&f) == S_OK) {
            STGMEDIUM m{};
            if (data->GetData(&f, &m) == S_OK) {
                const UINT count = DragQueryFileA(m.hGlobal, 0xFFFFFFFF, nullptr, 0);
                for (UINT i = 0; i < count; ++i) {
                    char name[300];
                    DragQueryFileA(m.hGlobal, i, name, sizeof name);
                    files.push_back(name);
                }
                char tiny[4];
                DragQueryFileA(m.hGlobal, 0, tiny, sizeof tiny);
                EXPECT_EQ(std::string(tiny), std::string(files.front(), 0, 3));
                ReleaseStgMedium(&m);
            }
        }
        *effect = answer;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINTL, DWORD* effect) override
    {
        calls.push_back("over");
        *effect = answer;
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        calls.push_back("leave");
        return S_OK;
    }
    HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override
    {
        calls.push_back("drop");
        *effect = answer;
        return S_OK;
    }
};

struct Source final : IDropSource {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// A data object that offers nothing (the program's drags carry their own format above).
struct EmptyData final : IDataObject {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, void**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(void**) override { return E_NOTIMPL; }
};

class OleDragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "DropWindow";
        RegisterClassA(&wc);
    }
    void TearDown() override
    {
        for (HWND h : mMade) {
            RevokeDragDrop(h);
            DestroyWindow(h);
        }
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
    }
    HWND MakeTop(int x, int y)
    {
        HWND h = CreateWindowExA(0, "DropWindow", "d", WS_POPUP | WS_VISIBLE, x, y, 100, 80, nullptr,
                                 nullptr, nullptr, nullptr);
        mMade.push_back(h);
        return h;
    }
    std::vector<HWND> mMade;
};

} // namespace

TEST_F(OleDragDropTest, AProgramDragEntersLeavesAndDropsThroughSyntheticInput)
{
    HWND left = MakeTop(0, 0);
    HWND right = MakeTop(200, 0);
    RecordingTarget a, b;
    ASSERT_EQ(RegisterDragDrop(left, &a), S_OK);
    ASSERT_EQ(RegisterDragDrop(right, &b), S_OK);
    EXPECT_EQ(RegisterDragDrop(left, &b), DRAGDROP_E_ALREADYREGISTERED);
    std::vector<INPUT> press{win32::MouseInputAt(20, 20, MOUSEEVENTF_LEFTDOWN)};
    SendInput(1, press.data(), sizeof(INPUT));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
    std::vector<INPUT> drag{win32::MouseInputAt(30, 30), win32::MouseInputAt(40, 30),
                            win32::MouseInputAt(230, 30), win32::MouseInputAt(230, 30, MOUSEEVENTF_LEFTUP)};
    SendInput(UINT(drag.size()), drag.data(), sizeof(INPUT));
    EmptyData data;
    Source source;
    DWORD effect = 0;
    EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    // Queued moves may be merged, so the overs in between are not counted.
    ASSERT_GE(a.calls.size(), 2u);
    EXPECT_EQ(a.calls.front(), "enter");
    EXPECT_EQ(a.calls.back(), "leave");
    ASSERT_GE(b.calls.size(), 2u);
    EXPECT_EQ(b.calls.front(), "enter");
    EXPECT_EQ(b.calls.back(), "drop");
}

TEST_F(OleDragDropTest, EscapeCancelsTheDrag)
{
    HWND window = MakeTop(0, 0);
    RecordingTarget a;
    RegisterDragDrop(window, &a);
    std::vector<INPUT> press{win32::MouseInputAt(20, 20, MOUSEEVENTF_LEFTDOWN)};
    SendInput(1, press.data(), sizeof(INPUT));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
    std::vector<INPUT> drag{win32::MouseInputAt(30, 30), win32::KeyInput(VK_ESCAPE)};
    SendInput(UINT(drag.size()), drag.data(), sizeof(INPUT));
    EmptyData data;
    Source source;
    DWORD effect = 7;
    EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(a.calls.back(), "leave");
    std::vector<INPUT> release{win32::MouseInputAt(30, 30, MOUSEEVENTF_LEFTUP), win32::KeyInput(VK_ESCAPE, true)};
    SendInput(UINT(release.size()), release.data(), sizeof(INPUT));
}

TEST_F(OleDragDropTest, FilesFromOtherProgramsArriveAsAFileList)
{
    HWND window = MakeTop(0, 0);
    RecordingTarget target;
    RegisterDragDrop(window, &target);
    const std::string tooLong = "/" + std::string(255, 'x');
    EXPECT_TRUE(win32::DeliverFileDrop({"/tmp/a.png", tooLong, "relative.txt", "/tmp/b c.ncf"},
                                       POINT{10, 10}));
    EXPECT_EQ(target.files, (std::vector<std::string>{"/tmp/a.png", "/tmp/b c.ncf"}));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "drop"}));
    // Nowhere to drop, and a target that refuses.
    EXPECT_FALSE(win32::DeliverFileDrop({"/tmp/a.png"}, POINT{500, 500}));
    target.answer = DROPEFFECT_NONE;
    EXPECT_FALSE(win32::DeliverFileDrop({"/tmp/a.png"}, POINT{10, 10}));
    EXPECT_EQ(target.calls.back(), "leave");
}
