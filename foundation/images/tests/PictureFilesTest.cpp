// Pictures from worlds, DIBs, files and the clipboard; bitmaps and picture files made of them.
#include "foundation/images/PictureFiles.h"

#include "foundation/images/tests/ImageTestSupport.h"
#include "platform/quicktime/draw/QDImport.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinGdi.h"

using namespace imagetest;

namespace {

const uint32_t kThreeByTwo[6] = {0xFF102030, 0xFF405060, 0xFF708090,
                                 0xFFA0B0C0, 0xFFD0E0F0, 0xFF0A0B0C};

// The pixel (x, y) of a GDI bitmap as 0xRRGGBB.
uint32_t BitmapPixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// A packed DIB block: header fields, then `tableEntries` colours, then rows of `rowBytes`.
HGLOBAL MakeDIB(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                uint32_t coloursUsed, size_t tableEntries, size_t rowBytes, size_t rows,
                uint32_t headerSize = 40)
{
    const size_t size = headerSize + 4 * tableEntries + rowBytes * rows;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    auto* b = static_cast<uint8_t*>(GlobalLock(block));
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(b + at, &v, 4); };
    put32(0, headerSize);
    put32(4, uint32_t(width));
    put32(8, uint32_t(height));
    b[12] = 1;
    b[14] = uint8_t(bits);
    put32(16, compression);
    put32(32, coloursUsed);
    GlobalUnlock(block);
    return block;
}

} // namespace

TEST(PictureFiles, WorldToPictureToBitmapKeepsEveryPixelUpright)
{
    GWorldPtr world = MakeWorld(3, 2, kThreeByTwo);
    PicHandle picture = PictureFromOffscreen(world);
    DisposeGWorld(world);
    ASSERT_NE(picture, nullptr);
    HBITMAP bitmap = BitmapFromPicture(&picture);
    EXPECT_EQ(picture, nullptr); // consumed
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectA(bitmap, int(sizeof info), &info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(BitmapPixel(bitmap, i % 3, i / 3), kThreeByTwo[i] & 0xFFFFFF) << i;
    DeleteObject(bitmap);

    // A frame of 100 wide and 50 high, read big-endian.
    std::vector<uint32_t> wide(100 * 50, 0xFF00FF00);
    PicHandle large = NewRawPicture(wide.data(), 100, 50, 400);
    HBITMAP wideBitmap = BitmapFromPicture(&large);
    ASSERT_NE(wideBitmap, nullptr);
    ASSERT_NE(GetObjectA(wideBitmap, int(sizeof info), &info), 0);
    EXPECT_EQ(info.bmWidth, 100);
    EXPECT_EQ(info.bmHeight, 50);
    DeleteObject(wideBitmap);
    PicHandle none = nullptr;
    EXPECT_EQ(BitmapFromPicture(&none), nullptr);
}

TEST(PictureFiles, FlipBoundsAndPictureFileBlocks)
{
    // Rows 0..4 each of one value: 5 rows swap 0<->4 and 1<->3 and keep 2; 1 row stays.
    for (int16_t height : {5, 1}) {
        std::vector<uint32_t> rows(size_t(height) * 2);
        for (int y = 0; y < height; ++y)
            rows[size_t(y) * 2] = rows[size_t(y) * 2 + 1] = uint32_t(y + 1);
        GWorldPtr world = MakeWorld(2, height, rows.data());
        FlipOffscreenRows(world);
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(WorldPixel(world, 1, y), uint32_t(height - y)) << height << " row " << y;
        DisposeGWorld(world);
    }
    Rect bounds{1, 2, 3, 4};
    GetOffscreenBounds(nullptr, &bounds);
    EXPECT_EQ(bounds.top | bounds.left | bounds.bottom | bounds.right, 0);

    std::vector<uint32_t> pixels(6, 0xFF123456);
    PicHandle picture = NewRawPicture(pixels.data(), 3, 2, 12);
    const std::string bytes(*picture, size_t(GetHandleSize(picture)));
    Handle file = PictureToFileHandle(&picture);
    EXPECT_EQ(picture, nullptr);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(size_t(GetHandleSize(file)), bytes.size() + 512);
    EXPECT_EQ(std::string(*file, 512), std::string(512, '\0'));
    EXPECT_EQ(std::string(*file + 512, bytes.size()), bytes);
    DisposeHandle(file);
    PicHandle none = nullptr;
    EXPECT_EQ(PictureToFileHandle(&none), nullptr);
}

TEST(PictureFiles, DIBRowOffsetsAndBounds)
{
    UseProgramResources();
    struct Case {
        const char* what;
        int32_t width, height;
        uint16_t bits;
        uint32_t compression, coloursUsed;
        size_t table, rowBytes, rows;
        bool accepted;
        size_t rowsOffset;
    };
    const Case cases[] = {
        {"8-bit, no colours used", 4, 2, 8, BI_RGB, 0, 256, 4, 2, true, 40 + 1024},
        {"8-bit, 20 colours", 4, 2, 8, BI_RGB, 20, 20, 4, 2, true, 40 + 80},
        {"24-bit", 3, 2, 24, BI_RGB, 0, 0, 12, 2, true, 40},
        {"32-bit bitfields", 3, 2, 32, BI_BITFIELDS, 0, 3, 12, 2, true, 52},
        {"top-down", 3, -2, 24, BI_RGB, 0, 0, 12, 2, true, 40},
        {"a row short", 3, 2, 24, BI_RGB, 0, 0, 12, 1, false, 0},
        {"the colour table cut", 4, 2, 8, BI_RGB, 0, 100, 4, 0, false, 0},
        {"run-length", 4, 2, 8, 1, 0, 256, 4, 2, false, 0},
        {"12 bits", 4, 2, 12, BI_RGB, 0, 0, 8, 2, false, 0},
        {"too many colours", 4, 2, 8, BI_RGB, 257, 257, 4, 2, false, 0},
        {"too wide", 40000, 1, 8, BI_RGB, 1, 1, 40000, 1, false, 0},
        {"no rows", 4, 0, 24, BI_RGB, 0, 0, 12, 1, false, 0},
    };
    for (const Case& c : cases) {
        HGLOBAL dib = MakeDIB(c.width, c.height, c.bits, c.compression, c.coloursUsed, c.table,
                              c.rowBytes, c.rows);
        size_t offset = 0, stride = 0;
        EXPECT_EQ(MeasurePackedDIB(GlobalLock(dib), GlobalSize(dib), offset, stride), c.accepted)
            << c.what;
        GlobalUnlock(dib);
        if (c.accepted) {
            EXPECT_EQ(offset, c.rowsOffset) << c.what;
        }
        AlertRecorder alerts;
        PicHandle picture = PictureFromDIB(dib);
        EXPECT_EQ(picture != nullptr, c.accepted) << c.what;
        EXPECT_EQ(alerts.Count(), c.accepted ? 0 : 1) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(alerts.Message(), ListText(10150, 5)) << c.what;
        }
        KillPicture(picture);
        GlobalFree(dib);
    }
    AlertRecorder alerts;
    EXPECT_EQ(PictureFromDIB(nullptr), nullptr);
    EXPECT_EQ(alerts.Count(), 1);
}

TEST(PictureFiles, ABottomUpDIBBecomesAnUprightPicture)
{
    // 2 x 2, 24 bits, bottom-up: the block's first row is the picture's last.
    HGLOBAL dib = MakeDIB(2, 2, 24, BI_RGB, 0, 0, 8, 2);
    auto* rows = static_cast<uint8_t*>(GlobalLock(dib)) + 40;
    const uint8_t bottom[8] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0}; // red, green
    const uint8_t top[8] = {0xFF, 0x00, 0x00, 0x80, 0x80, 0x80, 0, 0};    // blue, grey
    std::memcpy(rows, bottom, 8);
    std::memcpy(rows + 8, top, 8);
    GlobalUnlock(dib);
    PicHandle picture = PictureFromDIB(dib);
    GlobalFree(dib);
    ASSERT_NE(picture, nullptr);
    int32_t w = 0, h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(DecodePicturePixels(picture, w, h, pixels));
    KillPicture(picture);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF0000FF, 0xFF808080, 0xFFFF0000, 0xFF00FF00}));
}

TEST(PictureFiles, FilesAndTheClipboard)
{
    TempFolder folder;
    std::vector<uint32_t> pixels(kThreeByTwo, kThreeByTwo + 6);
    ASSERT_EQ(WriteImageFile(folder.Path("sky.png").c_str(), pixels.data(), 3, 2, 12), noErr);
    folder.Write("notes.txt", "not an image at all");
    FSSpec image = folder.Spec("sky.png");
    FSSpec text = folder.Spec("notes.txt");
    FSSpec missing = folder.Spec("missing.png");
    EXPECT_EQ(ReadPictureFile(&text), nullptr);
    EXPECT_EQ(ReadPictureFile(&missing), nullptr);
    PicHandle picture = ReadPictureFile(&image);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(GetPictureFrame(picture).right, 3);
    KillPicture(picture);

    // The file goes to the clipboard as a bitmap, and comes back as a DIB picture.
    CopyImageFileToClipboard(&image);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    CloseClipboard();
    PicHandle pasted = GetClipboardPicture();
    ASSERT_NE(pasted, nullptr);
    int32_t w = 0, h = 0;
    std::vector<uint32_t> back;
    ASSERT_TRUE(DecodePicturePixels(pasted, w, h, back));
    KillPicture(pasted);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back[size_t(i)] & 0xFFFFFF, kThreeByTwo[i] & 0xFFFFFF) << i;

    // A file that does not read leaves the clipboard as it was; so does a clipboard held open.
    CopyImageFileToClipboard(&text);
    win32::SetClipboardHeldElsewhere(true);
    EXPECT_EQ(GetClipboardPicture(), nullptr);
    CopyImageFileToClipboard(&image);
    win32::SetClipboardHeldElsewhere(false);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EmptyClipboard();
    CloseClipboard();
}

TEST(PictureFiles, RecompressionAsJPEG)
{
    std::vector<uint32_t> pixels(16 * 8, 0xFF4080C0);
    PicHandle picture = NewRawPicture(pixels.data(), 16, 8, 64);
    PicHandle jpeg = RecompressPictureAsJPEG(&picture);
    EXPECT_EQ(picture, nullptr);
    ASSERT_NE(jpeg, nullptr);
    OSType kind = 0;
    EXPECT_EQ(CheckPicture(jpeg, nullptr, &kind), noErr);
    EXPECT_EQ(kind, kPictureKindJPEG);
    KillPicture(jpeg);
    // A picture that does not decode gives null, not an empty picture.
    Handle broken = NewHandleClear(14 + 64);
    (*broken)[7] = 4;
    (*broken)[9] = 4;
    std::memcpy(*broken + 10, "PNGf", 4);
    EXPECT_EQ(RecompressPictureAsJPEG(&broken), nullptr);
    EXPECT_EQ(broken, nullptr);
}
