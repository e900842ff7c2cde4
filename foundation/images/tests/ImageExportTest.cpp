// Export, conversion, the dialog road and their alerts.
#include "foundation/images/ImageExport.h"

#include "foundation/images/ImageServices.h"
#include "foundation/images/PictureFiles.h"
#include "foundation/images/tests/ImageTestSupport.h"
#include "platform/quicktime/draw/QDImport.h"
#include "platform/win32/WinControls.h"

using namespace imagetest;

namespace {

PicHandle SmallPicture()
{
    std::vector<uint32_t> pixels(12, 0xFF336699);
    return NewRawPicture(pixels.data(), 4, 3, 16);
}

class FlagKeeper {
public:
    explicit FlagKeeper(bool value) : mSaved(gCommand8030Flag) { gCommand8030Flag = value; }
    ~FlagKeeper() { gCommand8030Flag = mSaved; }

private:
    bool mSaved;
};

std::string sDialogPath;
OSType sDialogType = 0;
bool AnswerDialog(std::string& outPath, OSType& outType)
{
    outPath = sDialogPath;
    outType = sDialogType;
    return !sDialogPath.empty();
}

} // namespace

TEST(ImageExport, ResultsFilesAndAlertsByTypeAndFlag)
{
    UseProgramResources();
    TempFolder folder;
    struct Case {
        const char* what;
        OSType type;
        bool picture;
        bool flag;
        bool written;
        int16_t alertItem; // 0: none
    };
    const Case cases[] = {
        {"JPEG", kQTFileTypeJPEG, true, true, true, 0},
        {"PNG", kQTFileTypePNG, true, false, true, 0},
        {"TIFF", kQTFileTypeTIFF, true, false, true, 0},
        {"BMP", kQTFileTypeBMP, true, false, true, 0},
        {"PICT", kQTFileTypePicture, true, false, true, 0},
        {"no exporter, flag on", FourCC("GIFf"), true, true, false, 0},
        {"no exporter, flag off", FourCC("GIFf"), true, false, false, 7},
        {"null picture", kQTFileTypeJPEG, false, false, false, 0},
    };
    for (const Case& c : cases) {
        FlagKeeper flag(c.flag);
        AlertRecorder alerts;
        PicHandle picture = c.picture ? SmallPicture() : nullptr;
        const std::string name = std::string("out-") + std::to_string(&c - cases);
        const FSSpec spec = folder.Spec(name);
        EXPECT_EQ(ExportImageFile(&spec, &picture, 768, c.type), c.written) << c.what;
        EXPECT_EQ(picture, nullptr) << c.what;
        EXPECT_EQ(std::filesystem::exists(folder.Path(name)), c.written) << c.what;
        EXPECT_EQ(alerts.Count(), c.alertItem != 0 ? 1 : 0) << c.what;
        if (c.alertItem != 0) {
            EXPECT_EQ(alerts.Message(), ListText(10150, c.alertItem)) << c.what;
        }
    }
    // A picture the exporter refuses gives items 9 and 10.
    FlagKeeper flag(false);
    AlertRecorder alerts;
    Handle broken = NewHandleClear(20);
    const FSSpec spec = folder.Spec("broken.png");
    EXPECT_FALSE(ExportImageFile(&spec, &broken, 768, kQTFileTypePNG));
    EXPECT_EQ(alerts.Message(), ListText(10150, 9));
    Handle brokenPict = NewHandleClear(20);
    EXPECT_FALSE(ExportImageFile(&spec, &brokenPict, 768, kQTFileTypePicture));
    EXPECT_EQ(alerts.Count(), 2);
    EXPECT_EQ(alerts.Message(), ListText(10150, 9));
}

TEST(ImageExport, AFailedExportKeepsTheUsersFile)
{
    UseProgramResources();
    TempFolder folder;
    folder.Write("sky.jpg", "the user's own picture");
    FlagKeeper flag(true);
    for (OSType type : {kQTFileTypeJPEG, kQTFileTypePicture}) {
        PicHandle picture = SmallPicture();
        const FSSpec spec = folder.Spec("sky.jpg");
        SetFileWriteFailureAfter(5);
        EXPECT_FALSE(ExportImageFile(&spec, &picture, 768, type));
        SetFileWriteFailureAfter(-1);
        EXPECT_EQ(folder.Read("sky.jpg"), "the user's own picture");
        EXPECT_EQ(folder.FileCount(), 1u);
    }
    // Written in full, it replaces the file.
    PicHandle picture = SmallPicture();
    const FSSpec spec = folder.Spec("sky.jpg");
    EXPECT_TRUE(ExportImageFile(&spec, &picture, 768, kQTFileTypeJPEG));
    EXPECT_EQ(folder.Read("sky.jpg").substr(0, 2), "\xFF\xD8");
}

TEST(ImageExport, ToAHandleMakesADecodableJPEG)
{
    std::vector<uint32_t> pixels(32 * 16, 0xFF2050A0);
    PicHandle picture = NewRawPicture(pixels.data(), 32, 16, 128);
    Handle output = NewHandle(0);
    ASSERT_TRUE(ExportPictureToHandle(&output, &picture, 768, kQTFileTypeJPEG));
    EXPECT_EQ(picture, nullptr);
    PicHandle back = NewEncodedPicture(kPictureKindJPEG, *output, size_t(GetHandleSize(output)), 32, 16);
    int32_t w = 0, h = 0;
    std::vector<uint32_t> decoded;
    EXPECT_TRUE(DecodePicturePixels(back, w, h, decoded));
    KillPicture(back);
    PicHandle none = nullptr;
    EXPECT_FALSE(ExportPictureToHandle(&output, &none, 768, kQTFileTypeJPEG));
    DisposeHandle(output);
}

TEST(ImageExport, ConversionRecompressesOnlyLowerCaseGif)
{
    UseProgramResources();
    TempFolder folder;
    std::vector<uint32_t> pixels(12, 0xFF808080);
    // The same image under both names (importers go by content, so a PNG stands for the GIF
    // here); what differs is whether it goes through JPEG first.
    ASSERT_EQ(WriteImageFile(folder.Path("photo.png").c_str(), pixels.data(), 4, 3, 16), noErr);
    std::filesystem::rename(folder.Path("photo.png"), folder.Path("photo.gif"));
    std::filesystem::copy_file(folder.Path("photo.gif"), folder.Path("PHOTO.GIF"));
    FlagKeeper flag(false);
    const FSSpec lower = folder.Spec("photo.gif");
    const FSSpec upper = folder.Spec("PHOTO.GIF");
    const FSSpec fromLower = folder.Spec("lower.pict");
    const FSSpec fromUpper = folder.Spec("upper.pict");
    EXPECT_TRUE(ConvertImageFile(&lower, &fromLower, 512, kQTFileTypePicture));
    EXPECT_TRUE(ConvertImageFile(&upper, &fromUpper, 512, kQTFileTypePicture));
    EXPECT_EQ(folder.Read("lower.pict").substr(522, 4), "JPEG");
    EXPECT_EQ(folder.Read("upper.pict").substr(522, 4), "PNGf");

    AlertRecorder alerts;
    folder.Write("junk.png", "no image here");
    const FSSpec junk = folder.Spec("junk.png");
    EXPECT_FALSE(ConvertImageFile(&junk, &fromUpper, 512, kQTFileTypeJPEG));
    EXPECT_EQ(alerts.Count(), 1);
    EXPECT_EQ(alerts.Message(), ListText(10150, 9));
}

TEST(ImageExport, TheDialogRoadAndTheClipboard)
{
    UseProgramResources();
    TempFolder folder;
    SetExportImageDialogHook(&AnswerDialog);
    FlagKeeper flag(true);
    {
        sDialogPath = folder.Path("chosen.png");
        sDialogType = kQTFileTypePNG;
        AlertRecorder alerts;
        PicHandle picture = SmallPicture();
        ExportPictureWithDialog(&picture);
        EXPECT_EQ(picture, nullptr);
        EXPECT_EQ(folder.Read("chosen.png").substr(1, 3), "PNG");
        EXPECT_EQ(alerts.Count(), 0);
    }
    {
        // A picture that cannot become a picture file alerts even with the flag on.
        AlertRecorder alerts;
        Handle broken = NewHandleClear(20);
        ExportPictureWithDialog(&broken);
        EXPECT_EQ(broken, nullptr);
        EXPECT_EQ(alerts.Count(), 1);
    }
    {
        // A cancelled dialog writes nothing and shows nothing.
        sDialogPath.clear();
        AlertRecorder alerts;
        PicHandle picture = SmallPicture();
        ExportPictureWithDialog(&picture);
        EXPECT_EQ(alerts.Count(), 0);
    }
    SetExportImageDialogHook(nullptr);

    // The clipboard's image saved as a picture file; an empty clipboard saves nothing.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    const FSSpec spec = folder.Spec("clip.pict");
    SaveClipboardPicture(&spec, false);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("clip.pict")));
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, 40 + 8);
    auto* b = static_cast<uint8_t*>(GlobalLock(dib));
    const uint32_t header[] = {40, 2, 1, 0x00180001, 0, 0, 0, 0, 0, 0};
    std::memcpy(b, header, sizeof header);
    GlobalUnlock(dib);
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(CF_DIB, dib);
    CloseClipboard();
    SaveClipboardPicture(&spec, false);
    EXPECT_EQ(folder.Read("clip.pict").substr(522, 4), "PNGf");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}
