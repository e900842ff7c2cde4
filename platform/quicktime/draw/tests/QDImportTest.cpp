// Graphics importers, the image writer, and worlds of every depth.
#include "platform/quicktime/draw/QDImport.h"
#include "platform/win32/WinGdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nc-import-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = pattern;
    }
    void TearDown() override
    {
        for (GWorldPtr world : mWorlds)
            DisposeGWorld(world);
        SetPort(nullptr);
        fs::remove_all(mRoot);
    }

    // Writes an image whose left half is `left` and right half `right` (0xAARRGGBB).
    std::string WriteImage(const std::string& name, int width, int height, uint32_t left,
                           uint32_t right)
    {
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] = x < width / 2 ? left : right;
        const std::string path = mRoot + "/" + name;
        EXPECT_EQ(WriteImageFile(path.c_str(), pixels.data(), width, height, width * 4), noErr);
        return path;
    }
    std::string WriteBytes(const std::string& name, const std::string& bytes)
    {
        const std::string path = mRoot + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static FSSpec Spec(const std::string& path)
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr);
        return spec;
    }
    GWorldPtr World(uint32_t format, int16_t width, int16_t height, void* table = nullptr)
    {
        GWorldPtr world = nullptr;
        const Rect bounds{0, 0, height, width};
        EXPECT_EQ(NewGWorld(&world, format, &bounds, table, nullptr, 0), noErr);
        mWorlds.push_back(world);
        return world;
    }
    // Opens, places over the world's bounds and draws; the first failing result.
    static OSErr DrawFile(const std::string& path, GWorldPtr world, bool jpegImporter = false)
    {
        const FSSpec spec = Spec(path);
        GraphicsImportComponent importer = nullptr;
        OSErr result = jpegImporter ? OpenADefaultComponent(GraphicsImporterComponentType,
                                                            kQTFileTypeJPEG, &importer)
                                    : GetGraphicsImporterForFile(&spec, &importer);
        if (result != noErr)
            return result;
        if (jpegImporter)
            result = GraphicsImportSetDataFile(importer, &spec);
        if (result == noErr)
            result = GraphicsImportSetBoundsRect(importer, &world->portRect);
        if (result == noErr)
            result = GraphicsImportSetGWorld(importer, world, nullptr);
        if (result == noErr)
            result = GraphicsImportSetQuality(importer, codecLosslessQuality);
        if (result == noErr)
            result = GraphicsImportDraw(importer);
        CloseComponent(importer);
        return result;
    }
    static uint32_t Pixel32(GWorldPtr world, int h, int v)
    {
        const PixMap& map = world->portPixMap;
        uint32_t value;
        std::memcpy(&value, map.baseAddr + size_t(v) * PixMapRowBytes(map) + size_t(h) * 4, 4);
        return value;
    }
    static uint16_t Pixel16(GWorldPtr world, int h, int v)
    {
        const PixMap& map = world->portPixMap;
        uint16_t value;
        std::memcpy(&value, map.baseAddr + size_t(v) * PixMapRowBytes(map) + size_t(h) * 2, 2);
        return value;
    }

    std::string mRoot;
    std::vector<GWorldPtr> mWorlds;
};

} // namespace

TEST_F(ImportTest, NaturalSizeAndAScaledDraw)
{
    const std::string path = WriteImage("map.png", 40, 20, 0xFFFF0000, 0xFF0000FF);
    const FSSpec spec = Spec(path);
    GraphicsImportComponent importer = nullptr;
    ASSERT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr);
    Rect natural{};
    ASSERT_EQ(GraphicsImportGetNaturalBounds(importer, &natural), noErr);
    EXPECT_EQ(natural.bottom, 20);
    EXPECT_EQ(natural.right, 40);

    // Half size through the matrix, into a BGRA world larger than the drawing.
    GWorldPtr world = World(k32BGRAPixelFormat, 30, 30);
    EXPECT_EQ(world->portPixMap.pixelFormat, k32BGRAPixelFormat);
    MatrixRecord matrix;
    SetIdentityMatrix(&matrix);
    ScaleMatrix(&matrix, fixed1 / 2, fixed1 / 2, 0, 0);
    ASSERT_EQ(GraphicsImportSetMatrix(importer, &matrix), noErr);
    ASSERT_EQ(GraphicsImportSetGWorld(importer, world, nullptr), noErr);
    ASSERT_EQ(GraphicsImportSetQuality(importer, codecLosslessQuality), noErr);
    ASSERT_EQ(GraphicsImportDraw(importer), noErr);
    EXPECT_EQ(Pixel32(world, 2, 5), 0xFFFF0000u);
    EXPECT_EQ(Pixel32(world, 17, 5), 0xFF0000FFu);
    EXPECT_EQ(Pixel32(world, 25, 5), 0x00FFFFFFu) << "outside the drawing the world stays white";
    EXPECT_EQ(Pixel32(world, 5, 12), 0x00FFFFFFu);
    EXPECT_EQ(CloseComponent(importer), noErr);
}

TEST_F(ImportTest, DrawsPremultipliedPixels)
{
    // Transparent white arrives as 0; half-transparent red is composed over black, alpha kept.
    const std::string path = WriteImage("alpha.png", 4, 2, 0x00FFFFFF, 0x80FF0000);
    GWorldPtr world = World(32, 4, 2);
    ASSERT_EQ(DrawFile(path, world), noErr);
    EXPECT_EQ(Pixel32(world, 0, 0), 0u);
    const uint32_t red = Pixel32(world, 3, 1);
    EXPECT_EQ(red >> 24, 0x80u);
    EXPECT_NEAR(double((red >> 16) & 0xFF), 128.0, 1.0);
    EXPECT_EQ(red & 0xFFFF, 0u);
}

TEST_F(ImportTest, ErrorCodes)
{
    const std::string text = WriteBytes("notes.png", "this is no image at all");
    std::string png;
    {
        const std::string good = WriteImage("good.png", 64, 64, 0xFF102030, 0xFF405060);
        std::ifstream in(good, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = WriteBytes("cut.png", png.substr(0, 60));
    const std::string wide = WriteImage("wide.png", 40000, 10, 0xFF000000, 0xFFFFFFFF);
    const struct {
        std::string path;
        OSErr natural;
    } cases[] = {{mRoot + "/missing.png", fnfErr},
                 {text, cantFindHandler},
                 {cut, codecBadDataErr},
                 {wide, memFullErr}};
    for (const auto& c : cases) {
        const FSSpec spec = Spec(c.path);
        GraphicsImportComponent importer = nullptr;
        OSErr result = GetGraphicsImporterForFile(&spec, &importer);
        if (result == noErr) {
            Rect natural{};
            result = GraphicsImportGetNaturalBounds(importer, &natural);
            if (result == noErr) {
                GWorldPtr world = World(32, 8, 8);
                GraphicsImportSetGWorld(importer, world, nullptr);
                result = GraphicsImportDraw(importer);
            }
            CloseComponent(importer);
        } else {
            EXPECT_EQ(importer, nullptr);
        }
        EXPECT_EQ(result, c.natural) << c.path;
    }
    EXPECT_EQ(GraphicsImportDraw(nullptr), badComponentInstance);
    GWorldPtr world = World(32, 8, 8);
    EXPECT_EQ(DrawFile(cut, world), codecBadDataErr);
}

// A file that claims more pixels than its bytes can hold is refused before it is decoded:
// here headers of 16384 x 16384 pixels (inside the size limits) over a few bytes.
TEST_F(ImportTest, AFileTooShortForThePixelsItClaimsIsRefused)
{
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    auto le32 = [&](int v) { return le16(v & 0xFFFF) + le16((v >> 16) & 0xFFFF); };
    const int side = 16384;
    // An old-style BMP header (14 + 12 bytes) and one byte of pixels: 27 bytes.
    const std::string bmp = "BM" + le32(27) + le32(0) + le32(26) + le32(12) + le16(side) + le16(side) +
                            le16(1) + le16(24) + std::string(1, '\x7F');
    const std::string ppm = "P6\n16384 16384\n255\n" + std::string(4, '\x40');
    const std::string pgm = "P5\n16384 16384\n255\n" + std::string(4, '\x40');
    const std::string gif = std::string("GIF89a") + le16(side) + le16(side) + std::string("\0\0\0", 3) + "," +
                            le16(0) + le16(0) + le16(side) + le16(side) + std::string("\0\x02\x02\x4C\x01\0;", 7);
    ASSERT_EQ(bmp.size(), 27u);
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"claims.bmp", bmp},
                                      {"claims.ppm", ppm}, {"claims.pgm", pgm}, {"claims.gif", gif}}) {
        const FSSpec spec = Spec(WriteBytes(name, bytes));
        GraphicsImportComponent importer = nullptr;
        ASSERT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr) << name;
        Rect natural{};
        EXPECT_EQ(GraphicsImportGetNaturalBounds(importer, &natural), codecBadDataErr) << name;
        PicHandle picture = nullptr;
        EXPECT_EQ(GraphicsImportGetAsPicture(importer, &picture), codecBadDataErr) << name;
        EXPECT_EQ(picture, nullptr);
        CloseComponent(importer);
    }
    // The same kinds of file with all their bytes are read.
    for (const char* name : {"whole.bmp", "whole.ppm"}) {
        GWorldPtr world = World(32, 16, 16);
        EXPECT_EQ(DrawFile(WriteImage(name, 300, 200, 0xFF102030, 0xFF405060), world), noErr) << name;
    }
}

TEST_F(ImportTest, TheJPEGImporterDecodesJPEGAndRefusesAPNGNamedJPG)
{
    const std::string jpeg = WriteImage("photo.jpg", 64, 32, 0xFFFF0000, 0xFF00FF00);
    GWorldPtr world = World(k32BGRAPixelFormat, 32, 16);
    ASSERT_EQ(DrawFile(jpeg, world, true), noErr);
    const uint32_t left = Pixel32(world, 4, 8), right = Pixel32(world, 28, 8);
    EXPECT_GT((left >> 16) & 0xFF, 200u);
    EXPECT_LT((left >> 8) & 0xFF, 60u);
    EXPECT_GT((right >> 8) & 0xFF, 200u);

    std::string pngBytes;
    {
        const std::string png = WriteImage("real.png", 16, 16, 0xFF0000FF, 0xFF0000FF);
        std::ifstream in(png, std::ios::binary);
        pngBytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string misnamed = WriteBytes("misnamed.jpg", pngBytes);
    GWorldPtr other = World(k32BGRAPixelFormat, 16, 16);
    EXPECT_EQ(DrawFile(misnamed, other, true), codecBadDataErr);
    EXPECT_EQ(Pixel32(other, 8, 8), 0x00FFFFFFu) << "a failed decode leaves the world alone";
    // The general importer decides by content and reads it.
    EXPECT_EQ(DrawFile(misnamed, other), noErr);
    EXPECT_EQ(Pixel32(other, 8, 8), 0xFF0000FFu);
}

TEST_F(ImportTest, SixteenAndEightBitWorldsTakeGDILines)
{
    struct Case {
        uint32_t format;
        int16_t pixelSize;
        uint32_t reported;
    } cases[] = {{k16LE555PixelFormat, 16, k16LE555PixelFormat},
                 {16, 16, k16LE555PixelFormat},
                 {k16LE565PixelFormat, 16, k16LE565PixelFormat},
                 {8, 8, k8IndexedPixelFormat}};
    for (const Case& c : cases) {
        GWorldPtr world = World(c.format, 21, 5);
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->portPixMap.pixelSize, c.pixelSize);
        EXPECT_EQ(world->portPixMap.pixelFormat, c.reported);
        EXPECT_EQ(PixMapRowBytes(world->portPixMap), c.pixelSize == 16 ? 44u : 24u);
        HDC dc = GetGWorldDC(world);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 0, 2, nullptr);
        LineTo(dc, 21, 2);
        SelectObject(dc, old);
        DeleteObject(pen);
        if (c.pixelSize == 16) {
            const bool is565 = c.reported == k16LE565PixelFormat;
            EXPECT_EQ(Pixel16(world, 10, 2), is565 ? 0xF800 : 0x7C00);
            EXPECT_EQ(Pixel16(world, 10, 0), is565 ? 0xFFFF : 0x7FFF);
            EXPECT_EQ(GetPixel(dc, 10, 2), RGB(255, 0, 0));
        } else {
            SetGWorld(world, nullptr);
            const RGBColor red{65535, 0, 0};
            const uint8_t* row = reinterpret_cast<const uint8_t*>(world->portPixMap.baseAddr);
            EXPECT_EQ(row[2 * 24 + 10], Color2Index(&red));
            RGBColor back{};
            Index2Color(row[2 * 24 + 10], &back);
            EXPECT_EQ(back, red);
            Index2Color(row[10], &back);
            EXPECT_EQ(back, (RGBColor{65535, 65535, 65535}));
            SetGWorld(nullptr, nullptr);
        }
    }
}

TEST_F(ImportTest, EightBitWorldsUseTheirOwnColourTable)
{
    const RGBColor colours[3] = {{0, 0, 0}, {65535, 65535, 65535}, {0, 0, 40000}};
    CTabHandle table = NewColourTable(colours, 3);
    ASSERT_NE(table, nullptr);
    GWorldPtr world = World(8, 4, 4, table);
    DisposeCTable(table);
    SetGWorld(world, nullptr);
    const RGBColor blue{0, 0, 65535}, grey{10000, 10000, 10000};
    EXPECT_EQ(Color2Index(&blue), 2);
    EXPECT_EQ(Color2Index(&grey), 0);
    RGBColor out{1, 1, 1};
    Index2Color(7, &out);
    EXPECT_EQ(out, RGBColor{});
    SetGWorld(nullptr, nullptr);
    // Without an 8-bit world current, the standard table answers.
    const RGBColor white{65535, 65535, 65535};
    Index2Color(Color2Index(&white), &out);
    EXPECT_EQ(out, white);
}

TEST_F(ImportTest, WorldsOverProgramMemory)
{
    const std::string path = WriteImage("two.png", 8, 4, 0xFFFF0000, 0x00000000);
    const struct {
        OSType format;
        int bytes;
        uint32_t red;
        uint32_t clear;
    } cases[] = {{k32BGRAPixelFormat, 4, 0xFFFF0000u, 0u},
                 {k32RGBAPixelFormat, 4, 0xFF0000FFu, 0u},
                 {k16LE555PixelFormat, 2, 0xFC00u, 0x8000u},
                 {k16LE5551PixelFormat, 2, 0xFC00u, 0u},
                 {k16LE565PixelFormat, 2, 0xF800u, 0u}};
    for (const auto& c : cases) {
        // Padded rows: the row bytes are honoured.
        const int32_t rowBytes = 8 * c.bytes + 12;
        std::vector<uint8_t> buffer(size_t(rowBytes) * 4, 0xAB);
        GWorldPtr world = nullptr;
        const Rect bounds{0, 0, 4, 8};
        ASSERT_EQ(NewGWorldFromPtr(&world, c.format, &bounds, nullptr, nullptr, 0,
                                   reinterpret_cast<Ptr>(buffer.data()), rowBytes),
                  noErr);
        mWorlds.push_back(world);
        EXPECT_TRUE(IsGWorld(world));
        EXPECT_EQ(GetGWorldDC(world), nullptr);
        ASSERT_EQ(DrawFile(path, world), noErr);
        uint32_t red = 0, clear = 0;
        std::memcpy(&red, buffer.data() + size_t(rowBytes) * 3 + 1 * c.bytes, size_t(c.bytes));
        std::memcpy(&clear, buffer.data() + size_t(rowBytes) * 3 + 6 * c.bytes, size_t(c.bytes));
        EXPECT_EQ(red, c.red) << c.format;
        EXPECT_EQ(clear, c.clear) << c.format;
        EXPECT_EQ(buffer[size_t(rowBytes) - 1], 0xAB) << "the padding is not written";
    }
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 4, 8};
    uint8_t small[16];
    EXPECT_EQ(NewGWorldFromPtr(&world, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0,
                               reinterpret_cast<Ptr>(small), 16),
              paramErr);
    EXPECT_EQ(NewGWorldFromPtr(&world, FourCC("YUV2"), &bounds, nullptr, nullptr, 0,
                               reinterpret_cast<Ptr>(small), 64),
              paramErr);
    EXPECT_EQ(world, nullptr);
}

TEST_F(ImportTest, TIFFFromThePluginsAndBMPAreRead)
{
    for (const char* name : {"image.tif", "image.bmp"}) {
        const std::string path = WriteImage(name, 6, 6, 0xFF00FF00, 0xFF00FF00);
        GWorldPtr world = World(32, 6, 6);
        EXPECT_EQ(DrawFile(path, world), noErr) << name;
        EXPECT_EQ(Pixel32(world, 3, 3), 0xFF00FF00u) << name;
    }
}
