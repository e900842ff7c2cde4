// What the program exchanges with other programs through the host: images on the clipboard as
// CF_DIB both ways, files dragged onto its windows, and held keys as the host repeats them.
#include "platform/win32/WinControls.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/kernel/KeyStates.h"
#include "platform/win32/ui/HostClipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A packed DIB: a 40-byte header, then the colour table and the rows as given.
std::vector<uint8_t> PackedDIB(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                               uint32_t coloursUsed, const std::vector<uint8_t>& rest)
{
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits;
    header.biCompression = compression;
    header.biClrUsed = coloursUsed;
    std::vector<uint8_t> dib(40);
    std::memcpy(dib.data(), &header, 40);
    dib.insert(dib.end(), rest.begin(), rest.end());
    return dib;
}

// 3 x 2, 32 bits, bottom-up: the top row red, green, blue; the bottom row white, black, grey.
std::vector<uint8_t> SixPixels()
{
    return PackedDIB(3, 2, 32, BI_RGB, 0,
                     {255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0,  // bottom row
                      0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});      // top row
}

HGLOBAL Block(const std::vector<uint8_t>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

QRgb Rgb(uint32_t pixel) { return pixel | 0xFF000000u; }

class HostExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "HostExchangeWindow";
        RegisterClassA(&wc);
        // The first window brings up the host.
        mWindow = CreateWindowExA(0, "HostExchangeWindow", "Host exchange", WS_POPUP | WS_VISIBLE, 40, 30,
                                  120, 90, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The clipboard owns what the tests put there until it is emptied.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        RevokeDragDrop(mWindow);
        DestroyWindow(mWindow);
    }
    HWND mWindow = nullptr;
};

} // namespace

TEST_F(HostExchange, AProgramImageBecomesTheHostsImage)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL text = Block({'s', 'k', 'y', 0});
    SetClipboardData(CF_TEXT, text);
    SetClipboardData(CF_DIB, Block(SixPixels()));
    CloseClipboard();
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.width(), 3);
    ASSERT_EQ(image.height(), 2);
    EXPECT_EQ(image.pixel(0, 0), Rgb(0xFF0000));
    EXPECT_EQ(image.pixel(2, 0), Rgb(0x0000FF));
    EXPECT_EQ(image.pixel(1, 1), Rgb(0x000000));
    EXPECT_EQ(image.pixel(2, 1), Rgb(0x808080));
    // The text the program put there with it stays.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("sky"));
    // And the program reads its own DIB back as it was.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE back = GetClipboardData(CF_DIB);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GlobalSize(back), SixPixels().size());
    CloseClipboard();
}

TEST_F(HostExchange, AnotherProgramsImageArrivesAsAPackedDIB)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixel(3, 0, qRgba(0, 0, 0, 0)); // transparent: laid over white
    image.setPixel(0, 2, qRgb(200, 100, 50));
    QGuiApplication::clipboard()->setImage(image);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    ASSERT_EQ(GlobalSize(dib), 40u + 4 * 3 * 4);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(dib));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, bytes, 40);
    EXPECT_EQ(header.biWidth, 4);
    EXPECT_EQ(header.biHeight, 3); // bottom-up
    EXPECT_EQ(header.biBitCount, 32);
    EXPECT_EQ(header.biCompression, BI_RGB);
    auto pixel = [&](int x, int y) { // top-down coordinates
        const uint8_t* p = bytes + 40 + size_t(2 - y) * 16 + size_t(x) * 4;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    EXPECT_EQ(pixel(0, 0), 0x0A141Eu);
    EXPECT_EQ(pixel(3, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(0, 2), 0xC86432u);
    GlobalUnlock(dib);
    CloseClipboard();
}

TEST(HostClipboardDIB, PackedDIBsAreReadOnlyWithinTheirBlock)
{
    const std::vector<uint8_t> twoColours{0, 0, 0, 0, 255, 255, 255, 0}; // black, white
    const std::vector<uint8_t> eightBitRows{1, 0, 0, 0};                 // white, black, black
    const struct {
        const char* name;
        std::vector<uint8_t> dib;
        bool reads;
        uint32_t firstPixel;
    } cases[] = {
        {"32-bit", SixPixels(), true, 0xFF0000},
        {"8-bit with 2 colours", PackedDIB(3, 1, 8, BI_RGB, 2, [&] {
             std::vector<uint8_t> v = twoColours;
             v.insert(v.end(), eightBitRows.begin(), eightBitRows.end());
             return v;
         }()), true, 0xFFFFFF},
        {"16-bit 555 top-down", PackedDIB(1, -1, 16, BI_RGB, 0, {0x00, 0x7C, 0, 0}), true, 0xFF0000},
        {"24-bit", PackedDIB(1, 1, 24, BI_RGB, 0, {0x10, 0x20, 0x30, 0}), true, 0x302010},
        {"a row cut short", [] {
             std::vector<uint8_t> v = SixPixels();
             v.pop_back();
             return v;
         }(), false, 0},
        {"no room for the colour table", PackedDIB(3, 1, 8, BI_RGB, 200, eightBitRows), false, 0},
        {"more colours than the bits hold", PackedDIB(1, 1, 1, BI_RGB, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), false, 0},
        {"run-length compressed", PackedDIB(1, 1, 8, 1, 0, std::vector<uint8_t>(1028, 0)), false, 0},
        {"width 0", PackedDIB(0, 1, 32, BI_RGB, 0, {0, 0, 0, 0}), false, 0},
        {"wider than 32767", PackedDIB(40000, 1, 1, BI_RGB, 0, std::vector<uint8_t>(6000, 0)), false, 0},
        {"3 bits a pixel", PackedDIB(1, 1, 3, BI_RGB, 0, std::vector<uint8_t>(64, 0)), false, 0},
        {"a header shorter than 40 bytes", [] {
             std::vector<uint8_t> v = SixPixels();
             v[0] = 12;
             return v;
         }(), false, 0},
        {"header alone", [] {
             std::vector<uint8_t> v = SixPixels();
             v.resize(40);
             return v;
         }(), false, 0},
    };
    for (const auto& c : cases) {
        QImage image;
        EXPECT_EQ(win32::PackedDIBToImage(c.dib.data(), c.dib.size(), image), c.reads) << c.name;
        if (c.reads && !image.isNull()) {
            EXPECT_EQ(image.pixel(0, 0), Rgb(c.firstPixel)) << c.name;
        }
    }
}

TEST_F(HostExchange, FilesDraggedFromAnotherProgramReachTheWindowsTarget)
{
    struct Target final : IDropTarget {
        std::vector<std::string> files;
        HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
        {
            FORMATETC f{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
            STGMEDIUM m{};
            if (data->GetData(&f, &m) == S_OK) {
                char name[300];
                for (UINT i = 0; i < DragQueryFileA(m.hGlobal, 0xFFFFFFFF, nullptr, 0); ++i) {
                    DragQueryFileA(m.hGlobal, i, name, sizeof name);
                    files.push_back(name);
                }
                ReleaseStgMedium(&m);
            }
            *effect = DROPEFFECT_COPY;
            return S_OK;
        }
        HRESULT DragOver(DWORD, POINTL, DWORD* effect) override
        {
            *effect = DROPEFFECT_COPY;
            return S_OK;
        }
        HRESULT DragLeave() override { return S_OK; }
        HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override
        {
            *effect = DROPEFFECT_COPY;
            return S_OK;
        }
    } target;
    QWindow* host = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->title() == "Host exchange")
            host = w;
    ASSERT_NE(host, nullptr);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.png"), QUrl("https://example.org/b.png"),
                   QUrl::fromLocalFile("/tmp/b c.ncf")});
    QMimeData web;
    web.setUrls({QUrl("https://example.org/b.png")});
    const QPointF inside(10, 10);
    // Nothing takes the drag before the window has a target.
    QDragEnterEvent early(inside.toPoint(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &early);
    EXPECT_FALSE(early.isAccepted());

    ASSERT_EQ(RegisterDragDrop(mWindow, &target), S_OK);
    QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragEnterEvent remote(inside.toPoint(), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &remote);
    EXPECT_FALSE(remote.isAccepted()) << "only local files are offered";
    QDropEvent drop(inside, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(target.files, (std::vector<std::string>{"/tmp/a.png", "/tmp/b c.ncf"}));
}

// The host repeats a held key as a release and a press that both say so; the key stays held
// through them, as under the system, and only the real release lets it go.
TEST_F(HostExchange, AHeldKeyStaysDownThroughTheHostsRepeats)
{
    QWindow* host = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->title() == "Host exchange")
            host = w;
    ASSERT_NE(host, nullptr);
    auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent key(type, Qt::Key_A, Qt::NoModifier, type == QEvent::KeyPress ? "a" : "", repeat);
        QCoreApplication::sendEvent(host, &key);
    };
    send(QEvent::KeyPress, false);
    EXPECT_LT(GetAsyncKeyState('A'), 0);
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, true);
        EXPECT_LT(GetAsyncKeyState('A'), 0) << "repeat " << i;
        send(QEvent::KeyPress, true);
        EXPECT_LT(GetAsyncKeyState('A'), 0);
    }
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
}

namespace {

// Every message the window procedure is given, in order.
std::vector<UINT> sHandled;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    sHandled.push_back(message);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

QWindow* HostTitled(const char* title)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->title() == title)
            return w;
    return nullptr;
}

} // namespace

// A key-state query reads what waits in the host into the key table and the cursor, and runs no
// window procedure; the messages follow, in the host's order, when the program next takes its
// messages.
TEST_F(HostExchange, ReadingTheKeysRunsNoWindowProcedureAndKeepsTheMessagesInOrder)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "HostInputRecorder";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "HostInputRecorder", "Host input", WS_POPUP | WS_VISIBLE, 60, 50, 100, 80,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetFocus(window);
    QWindow* host = HostTitled("Host input");
    ASSERT_NE(host, nullptr);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
    sHandled.clear();

    const QPointF inside(20, 30);
    const QPointF screen = host->mapToGlobal(inside.toPoint());
    QCoreApplication::postEvent(host, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(host, new QMouseEvent(QEvent::MouseButtonPress, inside, screen, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(host, new QMouseEvent(QEvent::MouseButtonRelease, inside, screen, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
    win32::ReadWaitingHostInput();
    EXPECT_TRUE(win32::LiveKeyState(VK_SPACE) & 0x8000);
    EXPECT_FALSE(win32::LiveKeyState(VK_LBUTTON) & 0x8000); // pressed and let go, both read
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, LONG(screen.x()));
    EXPECT_EQ(cursor.y, LONG(screen.y()));
    EXPECT_TRUE(sHandled.empty()) << "first message handled: " << (sHandled.empty() ? 0 : sHandled.front());
    EXPECT_EQ(win32::WaitingHostInputCount(), 3u);

    std::vector<UINT> taken;
    LPARAM keyDown = 0;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_KEYDOWN)
            keyDown = m.lParam;
        if (m.message == WM_KEYDOWN || m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP)
            taken.push_back(m.message);
        DispatchMessageA(&m);
    }
    EXPECT_EQ(taken, (std::vector<UINT>{WM_KEYDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(win32::WaitingHostInputCount(), 0u);
    EXPECT_EQ(keyDown & (LPARAM(1) << 30), 0) << "the press was routed as a repeat of the key it had read";
    QCoreApplication::postEvent(host, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
    win32::ReadWaitingHostInput();
    EXPECT_FALSE(win32::LiveKeyState(VK_SPACE) & 0x8000);
    DestroyWindow(window);
    sHandled.clear();
}
