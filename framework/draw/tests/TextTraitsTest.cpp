// Text traits read from a resource file within their size, and applied to the port; cursors and
// images of the resource file that do not decode draw nothing.
#include "framework/draw/tests/DrawTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/draw/EnvironmentFeatures.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/resources/FontCache.h"
#include "framework/resources/TextTraits.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinUser.h"

#include <string>

using namespace drawtest;

namespace {

std::vector<uint8_t> Record(int16_t size, int16_t style, int16_t just, int16_t mode,
                            RGBColor colour, int16_t number, const std::string& name,
                            int nameLengthByte = -1)
{
    std::vector<uint8_t> out;
    for (int v : {int(size), int(style), int(just), int(mode), int(colour.red), int(colour.green),
                  int(colour.blue), int(number)}) {
        out.push_back(uint8_t(uint16_t(v) >> 8));
        out.push_back(uint8_t(v));
    }
    out.push_back(uint8_t(nameLengthByte < 0 ? int(name.size()) : nameLengthByte));
    out.insert(out.end(), name.begin(), name.end());
    return out;
}

// A 2 x 2 opaque red PNG.
std::vector<uint8_t> RedPNG()
{
    static const uint8_t bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD,
        0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
        0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x10, 0x0A, 0x00, 0x1F, 0xEE, 0x03, 0xFD, 0x8B, 0x5F, 0x14,
        0xD4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
    };
    return std::vector<uint8_t>(std::begin(bytes), std::end(bytes));
}

class TextTraitsTest : public PortTest {
protected:
    void SetUp() override
    {
        PortTest::SetUp();
        InitDefaultFontFaces();
        std::vector<ResourceFileEntry> entries = {
            {FourCC("Txtr"), 144, Record(14, 1, -1, 2, {65535, 0, 0}, 0, "Verdana")},
            {FourCC("Txtr"), 200, Record(10, 0, 0, 1, {0, 0, 0}, 0, "")},
            {FourCC("Txtr"), 201, Record(10, 0, 0, 1, {0, 0, 0}, 7, "")},
            {FourCC("Txtr"), 202, std::vector<uint8_t>(15, 0x7F)},
            {FourCC("Txtr"), 203, Record(10, 0, 0, 1, {0, 0, 0}, 0, "Arial", 200)},
            {FourCC("CURS"), 303, {0, 1, 0, 1, 'n', 'o', 't', ' ', 'p', 'n', 'g'}},
            {FourCC("CURS"), 304, {0, 1}},
            {FourCC("ICON"), 3000, {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}},
            {FourCC("ICON"), 3002, RedPNG()},
        };
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size(), &mFile), noErr);
    }
    void TearDown() override
    {
        CloseResFile(mFile);
        SetEnvironmentFeature(kFeatureColourDrawing, false);
        PortTest::TearDown();
    }
    int16_t mFile = -1;
};

std::string Text(const LString& s) { return std::string(s.Chars(), s.Length()); }

} // namespace

TEST_F(TextTraitsTest, RecordsAreReadWithinTheirSize)
{
    const struct {
        int16_t id;
        int16_t size;
        const char* name;
        int16_t mode;
    } cases[] = {
        {144, 14, "Verdana", 2}, // as stored
        {200, 10, "Arial", 1},   // empty name, number 0: the system face
        {201, 10, "Arial", 1},   // empty name, another number: the main face
        {202, 0, "Arial", 1},    // shorter than the fixed part: the default record
        {203, 10, "Arial", 1},   // a length byte past the end: the name is cut to the bytes there
        {999, 0, "Arial", 1},    // missing: the default record
    };
    for (const auto& c : cases) {
        TextTraitsRecord record;
        ReadTextTraits(c.id, record);
        EXPECT_EQ(record.size, c.size) << c.id;
        EXPECT_EQ(Text(record.fontName), c.name) << c.id;
        EXPECT_EQ(record.mode, c.mode) << c.id;
        EXPECT_NE(record.fontNumber, -1) << c.id;
    }
}

TEST_F(TextTraitsTest, ApplyingTraitsSetsThePortTextAndTheColourOnlyWithColourDrawing)
{
    port().SetForeColour(RGBColor{1, 1, 1});
    EXPECT_EQ(SetPortTextTraits(144), -1);
    EXPECT_EQ(mPort.txSize, 14);
    EXPECT_EQ(mPort.txFace, 1);
    EXPECT_EQ(mPort.txMode, 2);
    LStr255 face;
    port().GetTextFaceName(face);
    EXPECT_EQ(Text(face), "Verdana");
    RGBColor fore;
    port().GetForeColour(fore);
    EXPECT_EQ(fore, (RGBColor{1, 1, 1}));
    SetEnvironmentFeature(kFeatureColourDrawing, true);
    SetPortTextTraits(144);
    port().GetForeColour(fore);
    EXPECT_EQ(fore, (RGBColor{65535, 0, 0}));
    EXPECT_EQ(SetPortTextTraits(0), 0);
    EXPECT_EQ(mPort.txSize, 0);
    EXPECT_EQ(mPort.txMode, 1);
    port().GetForeColour(fore);
    EXPECT_EQ(fore, (RGBColor{0, 0, 0}));

    // A theme font keeps the port's colours even when its record carries one.
    port().SetForeColour(RGBColor{5, 6, 7});
    ApplyThemeFont(1, 0);
    port().GetForeColour(fore);
    EXPECT_EQ(fore, (RGBColor{5, 6, 7}));
    EXPECT_EQ(mPort.txSize, 14);

    DisposeFontCache();
    HFONT traits = GetFontForTextTraits(144);
    LOGFONTA lf{};
    GetObjectA(traits, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -14);
    EXPECT_EQ(std::string(lf.lfFaceName), "Verdana");
    DisposeFontCache();
}

TEST_F(TextTraitsTest, BrokenImagesAndCursorsDrawNothingAndSetNoCursor)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(GetCursor(int16_t(303)), nullptr);
    EXPECT_EQ(GetCursor(int16_t(304)), nullptr);
    SetThemeCursor(9);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    port().PlotIcon(3000, FRect(0, 0, 32, 32));
    port().PlotIcon(3001, FRect(0, 0, 32, 32));
    port().DrawBitmapResource(3000, FRect(0, 0, 32, 32));
    EXPECT_EQ(mCanvas.Count(RGB(255, 255, 255)), 64 * 64);

    // An icon that decodes is drawn scaled; the disabled form at half opacity.
    port().PlotIcon(3002, FRect(0, 0, 8, 8));
    EXPECT_EQ(mCanvas.At(4, 4), RGB(255, 0, 0));
    port().PlotIcon(3002, FRect(20, 20, 28, 28), 1);
    EXPECT_EQ(mCanvas.At(24, 24) & 0xFF, 0xFFu);  // red stays full
    EXPECT_NEAR(int((mCanvas.At(24, 24) >> 8) & 0xFF), 128, 2); // green halfway
}
