// The application palette: built from the palette resource between the reserved colours, only
// on screens of 8 bits or less (the tests make the screen report 8 bits), with the resource read
// as outside input.
#include "render/offscreen/TPalette.h"

#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinPalette.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A palette resource: the stored count, then `present` colours, colour i = (i, 2i, 3i) in the
// high bytes (low bytes 0x77, never read).
std::vector<uint8_t> PaletteResource(uint32_t storedCount, uint32_t present)
{
    std::vector<uint8_t> bytes(16, 0);
    bytes[0] = uint8_t(storedCount >> 8);
    bytes[1] = uint8_t(storedCount);
    for (uint32_t i = 0; i < present; ++i) {
        const uint8_t entry[16] = {uint8_t(i), 0x77, uint8_t(2 * i), 0x77, uint8_t(3 * i), 0x77};
        bytes.insert(bytes.end(), entry, entry + 16);
    }
    return bytes;
}

class PaletteTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        gAppPalette.Release();
        win32::SetScreenBitsPerPixelForTesting(0);
        if (mFile >= 0)
            CloseResFile(mFile);
    }
    void Open(std::vector<uint8_t> resource)
    {
        if (mFile >= 0)
            CloseResFile(mFile);
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(BuildResourceFile({{FourCC("pltt"), kAppPaletteResourceID, std::move(resource)}},
                                      bytes, error))
            << error;
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size(), &mFile), noErr);
    }
    int16_t mFile = -1;
};

} // namespace

TEST_F(PaletteTest, ConversionsAndAnEmptyTable)
{
    const RGBColor c = PaletteEntryToRGBColor(PALETTEENTRY{0x12, 0x80, 0xFF, 0});
    EXPECT_EQ(c, (RGBColor{0x1212, 0x8080, 0xFFFF}));
    uint32_t bytes = 99;
    EXPECT_EQ(NewColourTableFromEntries(nullptr, 0, bytes), nullptr);
    EXPECT_EQ(bytes, 0u);
    const PALETTEENTRY two[2] = {{1, 2, 3, 0}, {255, 0, 0, 0}};
    CTabHandle table = NewColourTableFromEntries(two, 2, bytes);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(bytes, 8u);
    EXPECT_EQ((*table)->ctSize, 1);
    EXPECT_EQ((*table)->ctTable[1].rgb, (RGBColor{0xFFFF, 0, 0}));
    DisposeCTable(table);
}

TEST_F(PaletteTest, DeepScreensBuildAndRealizeNothing)
{
    Open(PaletteResource(300, 300));
    EXPECT_FALSE(RealizeAppPalette(nullptr, false));
    gAppPalette.Build(kAppPaletteResourceID);
    EXPECT_EQ(gAppPalette.GetPalette(), nullptr);
    EXPECT_EQ(gAppPalette.GetEntryCount(), 0u);
    win32::SetScreenBitsPerPixelForTesting(16);
    EXPECT_FALSE(RealizeAppPalette(nullptr, false));
}

TEST_F(PaletteTest, ResourceColoursSitBetweenTheReservedOnes)
{
    win32::SetScreenBitsPerPixelForTesting(8);
    const struct {
        uint32_t stored, present, entries;
    } cases[] = {{300, 300, 256}, {100, 100, 120}, {300, 50, 70}, {1000, 40, 60}, {0, 5, 20}};
    for (const auto& c : cases) {
        Open(PaletteResource(c.stored, c.present));
        gAppPalette.Build(kAppPaletteResourceID);
        ASSERT_EQ(gAppPalette.GetEntryCount(), c.entries) << c.stored << " " << c.present;
        ASSERT_NE(gAppPalette.GetPalette(), nullptr);
        ASSERT_NE(gAppPalette.GetColourTable(), nullptr);
        EXPECT_EQ((*gAppPalette.GetColourTable())->ctSize + 1, int(c.entries));
        const PALETTEENTRY* e = gAppPalette.GetEntries();
        // The system's first and last ten colours at the ends: black and white.
        EXPECT_EQ(e[0].peRed + e[0].peGreen + e[0].peBlue, 0);
        EXPECT_EQ(e[c.entries - 1].peRed, 255);
        EXPECT_EQ(e[c.entries - 1].peBlue, 255);
        const uint32_t colours = c.entries - 20;
        for (uint32_t i = 0; i < colours; ++i) {
            EXPECT_EQ(e[10 + i].peRed, uint8_t(i));
            EXPECT_EQ(e[10 + i].peGreen, uint8_t(2 * i));
            EXPECT_EQ(e[10 + i].peBlue, uint8_t(3 * i));
            EXPECT_EQ(e[10 + i].peFlags, PC_NOCOLLAPSE);
        }
    }
    // Shorter than the header: nothing.
    Open(std::vector<uint8_t>(10, 0));
    gAppPalette.Build(kAppPaletteResourceID);
    EXPECT_EQ(gAppPalette.GetPalette(), nullptr);
}

TEST_F(PaletteTest, UnderEightBitsThePaletteIsRealizedAndColoursBitmapHeaders)
{
    win32::SetScreenBitsPerPixelForTesting(8);
    Open(PaletteResource(236, 236));
    InstallAppPalette();
    EXPECT_TRUE(RealizeAppPalette(nullptr, false));
    ASSERT_NE(gAppPalette.GetPalette(), nullptr);
    EXPECT_EQ(gAppPalette.GetEntryCount(), 256u);
    // The palette selects and realizes in a DC with its entry count.
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(SelectPalette(dc, gAppPalette.GetPalette(), FALSE), nullptr);
    EXPECT_EQ(RealizePalette(dc), 256u);
    EXPECT_EQ(win32::GetRealizedPalette(dc), gAppPalette.GetPalette());
    DeleteDC(dc);
    // 8-bit bitmap headers take its colours {blue, green, red, 0}.
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> header(reinterpret_cast<uint8_t*>(
        NewBitmapInfoForFormat(Rect{0, 0, 4, 4}, 8, size)));
    ASSERT_EQ(size, 1068u);
    const uint8_t* colours = header.get() + 40;
    EXPECT_EQ(colours[4 * 15 + 0], uint8_t(3 * 5));
    EXPECT_EQ(colours[4 * 15 + 1], uint8_t(2 * 5));
    EXPECT_EQ(colours[4 * 15 + 2], uint8_t(5));
    EXPECT_EQ(colours[4 * 15 + 3], 0);
}
