// The picture pane: its sources by user value and its image size.
#include "framework/panes/LPicture.h"

#include "framework/draw/ProgramImages.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace panetest;

namespace {

void PutWord(std::vector<uint8_t>& out, uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(word >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutWord(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : body) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    out.insert(out.end(), body.begin(), body.end());
    PutWord(out, ~crc);
}

// An RGB PNG `width` wide whose first `topRows` rows are red and whose other rows are green,
// stored without compression (the rows must fit one stored block).
std::vector<uint8_t> BandedPNG(uint32_t width, uint32_t height, uint32_t topRows)
{
    std::vector<uint8_t> rows;
    for (uint32_t v = 0; v < height; ++v) {
        rows.push_back(0); // no filter
        for (uint32_t h = 0; h < width; ++h) {
            const bool top = v < topRows;
            rows.insert(rows.end(), {uint8_t(top ? 255 : 0), uint8_t(top ? 0 : 255), 0});
        }
    }
    std::vector<uint8_t> zlib = {0x78, 0x01, 0x01, uint8_t(rows.size()), uint8_t(rows.size() >> 8),
                                 uint8_t(~rows.size()), uint8_t(~rows.size() >> 8)};
    zlib.insert(zlib.end(), rows.begin(), rows.end());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutWord(zlib, (b << 16) | a);
    std::vector<uint8_t> header;
    PutWord(header, width);
    PutWord(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace

TEST(PicturePane, AMissingFileSwitchesToTheResourcePicture)
{
    UseProgramResources();
    auto root = std::make_unique<TestRootView>(100, 80);
    root->Fill(RGB(1, 2, 3));
    // Picture 1030 of the resource file: 64 x 48 with a white border.
    auto* pane = new LPicture(Pane(3, 64, 48, 0, 0), Image(10, 10), 1030);
    pane->CompleteCreation();
    pane->SetUserValue(LPicture::kFromDataFile); // no "1030.png" in the test's data folder
    root->DrawAll();
    EXPECT_EQ(root->At(0, 0), RGB(1, 2, 3)); // nothing drawn the first time
    EXPECT_EQ(root->At(70, 50), RGB(1, 2, 3));
    EXPECT_EQ(pane->GetUserValue(), LPicture::kFromResource);
    root->DrawAll();
    EXPECT_EQ(root->At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(root->At(63, 47), RGB(255, 255, 255));
    EXPECT_NE(root->At(30, 20), RGB(255, 255, 255)); // the picture's ramp inside its border
    // Nothing outside the frame, right of it, below it or beyond both.
    for (auto [h, v] : {std::pair{64, 0}, {0, 48}, {64, 48}, {70, 50}, {99, 79}})
        EXPECT_EQ(root->At(h, v), RGB(1, 2, 3)) << h << " " << v;

    // The image takes the picture's size; an id without a picture keeps it.
    SPoint32 size{};
    pane->GetImageSize(size);
    EXPECT_EQ(size.h, 64);
    EXPECT_EQ(size.v, 48);
    pane->SetPictureID(4321);
    pane->GetImageSize(size);
    EXPECT_EQ(size.h, 64);
    EXPECT_EQ(pane->GetPictureID(), 4321);
}

TEST(PicturePane, UserValueTwoShowsTheBitmapsBottomRows)
{
    // 300 rows: 200 red above 100 green, in a frame 100 high.
    const std::vector<ResourceFileEntry> entries = {{FourCC("BMP "), 141, BandedPNG(4, 300, 200)}};
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(entries, file, error)) << error;
    int16_t refNum = 0;
    ASSERT_EQ(OpenResourceFileFromMemory(file.data(), file.size(), &refNum), 0);
    InstallProgramImageProvider();
    {
        auto root = std::make_unique<TestRootView>(40, 120);
        root->Fill(RGB(1, 2, 3));
        auto* pane = new LPicture(Pane(3, 4, 100, 0, 0), Image(4, 100), 141);
        pane->CompleteCreation();
        pane->SetUserValue(LPicture::kBitmapBottomRows);
        root->DrawAll();
        EXPECT_EQ(root->At(0, 0), RGB(0, 255, 0));
        EXPECT_EQ(root->At(3, 99), RGB(0, 255, 0));
        EXPECT_EQ(root->Count(RGB(255, 0, 0)), 0);
        EXPECT_EQ(root->At(0, 100), RGB(1, 2, 3));
        EXPECT_EQ(root->At(4, 0), RGB(1, 2, 3));
        // Any other user value: the top rows.
        pane->SetUserValue(0);
        root->DrawAll();
        EXPECT_EQ(root->At(0, 0), RGB(255, 0, 0));
        EXPECT_EQ(root->At(3, 99), RGB(255, 0, 0));
        EXPECT_EQ(root->Count(RGB(0, 255, 0)), 0);
    }
    CloseResFile(refNum);
}
