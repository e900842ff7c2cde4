// Pictures in the media layer's form: recording, drawing, checks, the exporters and the
// picture-file road.
#include "platform/quicktime/draw/QDImport.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinGdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An asymmetric 3 x 2 image: every pixel differs, so any flip or shift shows.
const uint32_t kThreeByTwo[6] = {0xFF102030, 0xFF405060, 0xFF708090,
                                 0xFFA0B0C0, 0xFFD0E0F0, 0xFF0A0B0C};

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nc-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = pattern;
    }
    void TearDown() override
    {
        SetFileWriteFailureAfter(-1);
        for (GWorldPtr world : mWorlds)
            DisposeGWorld(world);
        for (Handle h : mHandles)
            DisposeHandle(h);
        SetPort(nullptr);
        fs::remove_all(mRoot);
    }
    GWorldPtr World(int16_t width, int16_t height, uint32_t format = k32ARGBPixelFormat)
    {
        GWorldPtr world = nullptr;
        const Rect bounds{0, 0, height, width};
        EXPECT_EQ(NewGWorld(&world, format, &bounds, nullptr, nullptr, 0), noErr);
        mWorlds.push_back(world);
        return world;
    }
    static void Fill(GWorldPtr world, const uint32_t* pixels)
    {
        const PixMap& map = world->portPixMap;
        const int w = map.bounds.right - map.bounds.left, h = map.bounds.bottom - map.bounds.top;
        for (int y = 0; y < h; ++y)
            std::memcpy(map.baseAddr + size_t(y) * PixMapRowBytes(map), pixels + y * w, size_t(w) * 4);
    }
    static uint32_t Pixel(GWorldPtr world, int h, int v)
    {
        const PixMap& map = world->portPixMap;
        uint32_t value;
        std::memcpy(&value, map.baseAddr + size_t(v) * PixMapRowBytes(map) + size_t(h) * 4, 4);
        return value & 0xFFFFFF;
    }
    // Records the whole world as a picture, as the program's captures do.
    PicHandle Record(GWorldPtr world)
    {
        SetGWorld(world, nullptr);
        const Rect bounds = world->portPixMap.bounds;
        PicHandle picture = OpenPicture(&bounds);
        EXPECT_NE(picture, nullptr);
        CopyBits(&world->portPixMap, &world->portPixMap, &bounds, &bounds, 0, nullptr);
        ClosePicture();
        SetPort(nullptr);
        return picture;
    }
    FSSpec Spec(const std::string& name)
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec((mRoot + "/" + name).c_str(), &spec, true), noErr);
        return spec;
    }
    std::string Read(const std::string& name)
    {
        std::ifstream in(mRoot + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static Handle HandleOf(const std::vector<uint8_t>& bytes)
    {
        Handle h = NewHandle(Size(bytes.size()));
        std::memcpy(*h, bytes.data(), bytes.size());
        return h;
    }
    static std::vector<uint8_t> Header(int16_t bottom, int16_t right, const char* kind)
    {
        return {0, 0, 0, 0, 0, 0, uint8_t(bottom >> 8), uint8_t(bottom), uint8_t(right >> 8),
                uint8_t(right), uint8_t(kind[0]), uint8_t(kind[1]), uint8_t(kind[2]),
                uint8_t(kind[3])};
    }
    // Draws the picture into a fresh world of its frame's size; the world.
    GWorldPtr DrawIntoWorld(PicHandle picture, int16_t width, int16_t height)
    {
        GWorldPtr world = World(width, height);
        SetGWorld(world, nullptr);
        const Rect bounds{0, 0, height, width};
        DrawPicture(picture, &bounds);
        SetPort(nullptr);
        return world;
    }

    std::string mRoot;
    std::vector<GWorldPtr> mWorlds;
    std::vector<Handle> mHandles;
};

} // namespace

TEST_F(PicturesTest, RecordingAWorldKeepsEveryPixelInTheRawForm)
{
    GWorldPtr world = World(3, 2);
    Fill(world, kThreeByTwo);
    PicHandle picture = Record(world);
    ASSERT_NE(picture, nullptr);
    mHandles.push_back(picture);
    ASSERT_EQ(GetHandleSize(picture), 14 + 24);
    const auto* b = reinterpret_cast<const uint8_t*>(*picture);
    EXPECT_EQ(std::vector<uint8_t>(b + 2, b + 14),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 2, 0, 3, 'r', 'a', 'w', ' '}));
    // B, G, R, X of the first pixel, X written 0xFF.
    EXPECT_EQ(std::vector<uint8_t>(b + 14, b + 18), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0xFF}));
    const Rect frame = GetPictureFrame(picture);
    EXPECT_EQ(frame.bottom, 2);
    EXPECT_EQ(frame.right, 3);

    GWorldPtr drawn = DrawIntoWorld(picture, 3, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Pixel(drawn, i % 3, i / 3), kThreeByTwo[i] & 0xFFFFFF) << i;
}

TEST_F(PicturesTest, EachPayloadKindDrawsIntoAMemoryDC)
{
    GWorldPtr world = World(3, 2);
    Fill(world, kThreeByTwo);
    PicHandle raw = Record(world);
    mHandles.push_back(raw);
    std::vector<uint32_t> pixels(kThreeByTwo, kThreeByTwo + 6);
    std::vector<uint8_t> png, jpeg;
    ASSERT_TRUE(EncodeImageFile(pixels.data(), 3, 2, kQTFileTypePNG, 0, png));
    // A flat colour for JPEG, so that its loss stays small.
    std::vector<uint32_t> flat(6, 0xFF8040C0);
    ASSERT_TRUE(EncodeImageFile(flat.data(), 3, 2, kQTFileTypeJPEG, 1024, jpeg));
    PicHandle pngPicture = NewEncodedPicture(kPictureKindPNG, png.data(), png.size(), 3, 2);
    PicHandle jpegPicture = NewEncodedPicture(kPictureKindJPEG, jpeg.data(), jpeg.size(), 3, 2);
    ASSERT_NE(pngPicture, nullptr);
    ASSERT_NE(jpegPicture, nullptr);
    mHandles.push_back(pngPicture);
    mHandles.push_back(jpegPicture);

    GWorldPtr fromRaw = DrawIntoWorld(raw, 3, 2);
    GWorldPtr fromPNG = DrawIntoWorld(pngPicture, 3, 2);
    GWorldPtr fromJPEG = DrawIntoWorld(jpegPicture, 3, 2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Pixel(fromRaw, i % 3, i / 3), kThreeByTwo[i] & 0xFFFFFF) << i;
        EXPECT_EQ(Pixel(fromPNG, i % 3, i / 3), kThreeByTwo[i] & 0xFFFFFF) << i;
        const uint32_t p = Pixel(fromJPEG, i % 3, i / 3);
        EXPECT_NEAR(int(p >> 16 & 0xFF), 0x80, 6) << i;
        EXPECT_NEAR(int(p >> 8 & 0xFF), 0x40, 6) << i;
        EXPECT_NEAR(int(p & 0xFF), 0xC0, 6) << i;
    }
}

TEST_F(PicturesTest, MalformedPicturesAreRefusedAndDrawNothing)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        OSErr expected;
    };
    std::vector<uint8_t> raw = Header(2, 3, "raw ");
    raw.resize(14 + 24, 0x55);
    const std::vector<uint8_t> shortRaw(raw.begin(), raw.end() - 1);
    std::vector<uint8_t> unknown = raw;
    unknown[10] = 'G';
    std::vector<uint8_t> huge = Header(32767, 32767, "raw ");
    std::vector<uint8_t> tooWide = Header(1, -32768, "PNGf");
    std::vector<uint8_t> empty = Header(0, 3, "raw ");
    std::vector<uint8_t> pngOfOtherSize = Header(5, 5, "PNGf");
    {
        std::vector<uint32_t> pixels(6, 0xFF000000);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodeImageFile(pixels.data(), 3, 2, kQTFileTypePNG, 0, png));
        pngOfOtherSize.insert(pngOfOtherSize.end(), png.begin(), png.end());
    }
    const Case cases[] = {
        {"a raw picture of its exact size", raw, noErr},
        {"one byte short", shortRaw, paramErr},
        {"an unknown kind", unknown, paramErr},
        {"a frame over 2^26 pixels", huge, memFullErr},
        {"a negative width", tooWide, paramErr},
        {"no rows", empty, paramErr},
        {"the header cut", std::vector<uint8_t>(raw.begin(), raw.begin() + 13), paramErr},
        {"a PNG whose size is not the frame's", pngOfOtherSize, noErr},
    };
    for (const Case& c : cases) {
        Handle h = HandleOf(c.bytes);
        mHandles.push_back(h);
        EXPECT_EQ(CheckPicture(h, nullptr, nullptr), c.expected) << c.what;
        int32_t w = 0, hgt = 0;
        std::vector<uint32_t> pixels;
        EXPECT_EQ(DecodePicturePixels(h, w, hgt, pixels), c.expected == noErr && c.bytes == raw)
            << c.what;
        // A refused picture draws nothing: the world stays white.
        GWorldPtr world = DrawIntoWorld(h, 3, 2);
        if (c.bytes != raw) {
            EXPECT_EQ(Pixel(world, 1, 1), 0xFFFFFFu) << c.what;
        }
    }
}

TEST_F(PicturesTest, ExportsReadBackAndTheQualityMap)
{
    // PNG, TIFF and BMP are lossless.
    GWorldPtr world = World(3, 2);
    Fill(world, kThreeByTwo);
    PicHandle picture = Record(world);
    mHandles.push_back(picture);
    const struct {
        OSType type;
        const char* name;
    } lossless[] = {{kQTFileTypePNG, "a.png"}, {kQTFileTypeTIFF, "a.tif"}, {kQTFileTypeBMP, "a.bmp"}};
    for (const auto& c : lossless) {
        ComponentInstance exporter = nullptr;
        ASSERT_EQ(OpenADefaultComponent(GraphicsExporterComponentType, c.type, &exporter), noErr);
        const FSSpec spec = Spec(c.name);
        EXPECT_EQ(GraphicsExportSetInputPicture(exporter, picture), noErr);
        EXPECT_EQ(GraphicsExportSetOutputFile(exporter, &spec), noErr);
        EXPECT_EQ(GraphicsExportDoExport(exporter, nullptr), noErr) << c.name;
        CloseComponent(exporter);
        GraphicsImportComponent importer = nullptr;
        ASSERT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr) << c.name;
        PicHandle back = nullptr;
        ASSERT_EQ(GraphicsImportGetAsPicture(importer, &back), noErr) << c.name;
        CloseComponent(importer);
        mHandles.push_back(back);
        GWorldPtr drawn = DrawIntoWorld(back, 3, 2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Pixel(drawn, i % 3, i / 3), kThreeByTwo[i] & 0xFFFFFF) << c.name << " " << i;
    }
    ComponentInstance none = nullptr;
    for (OSType type : {FourCC("GIFf"), FourCC("8BPS"), FourCC("qtif")})
        EXPECT_EQ(OpenADefaultComponent(GraphicsExporterComponentType, type, &none), cantFindHandler);

    const struct {
        CodecQ quality;
        int expected;
    } map[] = {{0, 25}, {256, 50}, {512, 75}, {640, 82}, {768, 90}, {1023, 100}, {1024, 100}, {5000, 100}};
    for (const auto& c : map)
        EXPECT_EQ(JPEGQualityForCodecQuality(c.quality), c.expected) << c.quality;
}

TEST_F(PicturesTest, AJPEGAt768StaysWithinThreeLevelsOnASmoothGradient)
{
    // One level a pixel across, one every two pixels down.
    const int w = 128, h = 64;
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * w + x] = 0xFF000000u | uint32_t(x + 40) << 16 | uint32_t(y / 2 + 60) << 8 | 0x60;
    PicHandle picture = NewRawPicture(pixels.data(), w, h, w * 4);
    mHandles.push_back(picture);
    Handle output = NewHandle(0);
    mHandles.push_back(output);
    ComponentInstance exporter = nullptr;
    ASSERT_EQ(OpenADefaultComponent(GraphicsExporterComponentType, kQTFileTypeJPEG, &exporter), noErr);
    GraphicsExportSetInputPicture(exporter, picture);
    GraphicsExportSetCompressionQuality(exporter, 768);
    GraphicsExportSetOutputHandle(exporter, output);
    uint32_t size = 0;
    ASSERT_EQ(GraphicsExportDoExport(exporter, &size), noErr);
    CloseComponent(exporter);
    ASSERT_EQ(uint32_t(GetHandleSize(output)), size);
    PicHandle back = NewEncodedPicture(kPictureKindJPEG, *output, size, w, h);
    ASSERT_NE(back, nullptr);
    mHandles.push_back(back);
    int32_t bw = 0, bh = 0;
    std::vector<uint32_t> decoded;
    ASSERT_TRUE(DecodePicturePixels(back, bw, bh, decoded));
    int worst = 0;
    for (size_t i = 0; i < decoded.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(int(decoded[i] >> shift & 0xFF) - int(pixels[i] >> shift & 0xFF)));
    EXPECT_LE(worst, 3);
}

TEST_F(PicturesTest, AFailingWriteLeavesTheDestinationAndNoTemporary)
{
    std::ofstream(mRoot + "/sky.png", std::ios::binary) << "the user's own file";
    std::vector<uint32_t> pixels(100, 0xFF336699);
    PicHandle picture = NewRawPicture(pixels.data(), 10, 10, 40);
    mHandles.push_back(picture);
    ComponentInstance exporter = nullptr;
    ASSERT_EQ(OpenADefaultComponent(GraphicsExporterComponentType, kQTFileTypePNG, &exporter), noErr);
    const FSSpec spec = Spec("sky.png");
    GraphicsExportSetInputPicture(exporter, picture);
    GraphicsExportSetOutputFile(exporter, &spec);
    SetFileWriteFailureAfter(10);
    EXPECT_EQ(GraphicsExportDoExport(exporter, nullptr), ioErr);
    SetFileWriteFailureAfter(-1);
    CloseComponent(exporter);
    EXPECT_EQ(Read("sky.png"), "the user's own file");
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot), fs::directory_iterator()), 1);
}

TEST_F(PicturesTest, ThePictureFileRoadReadsBack)
{
    GWorldPtr world = World(3, 2);
    Fill(world, kThreeByTwo);
    PicHandle picture = Record(world);
    mHandles.push_back(picture);
    // A picture file in memory, as the program makes it: 512 zeros and the picture.
    Handle file = NewHandleClear(512 + GetHandleSize(picture));
    mHandles.push_back(file);
    std::memcpy(*file + 512, *picture, size_t(GetHandleSize(picture)));
    GraphicsImportComponent importer = nullptr;
    ASSERT_EQ(OpenADefaultComponent(GraphicsImporterComponentType, kQTFileTypePicture, &importer), noErr);
    ASSERT_EQ(GraphicsImportSetDataHandle(importer, file), noErr);
    const FSSpec spec = Spec("sky.pict");
    ASSERT_EQ(GraphicsImportSaveAsPicture(importer, &spec, -1), noErr);
    CloseComponent(importer);
    const std::string written = Read("sky.pict");
    ASSERT_GT(written.size(), 526u);
    EXPECT_EQ(written.substr(0, 512), std::string(512, '\0'));
    EXPECT_EQ(written.substr(522, 4), "PNGf"); // a raw payload is written as PNG

    ASSERT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr);
    PicHandle back = nullptr;
    ASSERT_EQ(GraphicsImportGetAsPicture(importer, &back), noErr);
    CloseComponent(importer);
    mHandles.push_back(back);
    GWorldPtr drawn = DrawIntoWorld(back, 3, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Pixel(drawn, i % 3, i / 3), kThreeByTwo[i] & 0xFFFFFF) << i;

    // A picture from elsewhere (no known kind at 522) is read by no importer.
    std::string foreign(600, '\0');
    foreign.replace(522, 4, "\x00\x11\x02\xFF", 4);
    std::ofstream(mRoot + "/foreign.pict", std::ios::binary) << foreign;
    const FSSpec other = Spec("foreign.pict");
    EXPECT_EQ(GetGraphicsImporterForFile(&other, &importer), cantFindHandler);
}
