// Export and conversion of pictures through the media layer's exporters and picture importer.
#include "foundation/images/ImageExport.h"

#include "foundation/images/ImageServices.h"
#include "foundation/images/PictureFiles.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/services/ModalServices.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/draw/QDImport.h"

#include <cstring>

namespace {

constexpr int16_t kExportAlertList = 10150;

void ShowStageAlert(int16_t stage)
{
    int16_t message = 0;
    switch (stage) {
    case kExportStageMemory: message = 5; break;
    case kExportStageNoComponent: message = 7; break;
    case kExportStageRefused: message = 9; break;
    default: return;
    }
    DoAlert(0, 0, LStr255(kExportAlertList, message), LStr255(kExportAlertList, int16_t(message + 1)),
            kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
}

// Everything an export holds, released on every path.
struct ExportParts {
    ComponentInstance exporter = nullptr;
    ComponentInstance importer = nullptr;
    Handle pictureFile = nullptr;
    PicHandle* picture = nullptr;
    ~ExportParts()
    {
        if (exporter != nullptr)
            CloseComponent(exporter);
        if (importer != nullptr)
            CloseComponent(importer);
        if (pictureFile != nullptr)
            DisposeHandle(pictureFile);
        if (picture != nullptr && *picture != nullptr) {
            KillPicture(*picture);
            *picture = nullptr;
        }
    }
};

// The picture-file road: the picture in memory as a picture file, saved by the 'PICT' importer.
bool SaveThroughPictureImporter(ExportParts& parts, const FSSpec* destination)
{
    parts.pictureFile = PictureToFileHandle(parts.picture);
    return parts.pictureFile != nullptr &&
           OpenADefaultComponent(GraphicsImporterComponentType, kQTFileTypePicture,
                                 &parts.importer) == noErr &&
           GraphicsImportSetDataHandle(parts.importer, parts.pictureFile) == noErr &&
           GraphicsImportSaveAsPicture(parts.importer, destination, -1) == noErr;
}

// Writes the picture through the type's exporter; the stage reached in ioStage.
bool ExportThroughExporter(ExportParts& parts, const FSSpec* destination, Handle output,
                           uint32_t quality, OSType fileType, bool dontRecompress, int16_t& ioStage)
{
    ioStage = kExportStageNoComponent;
    if (OpenADefaultComponent(GraphicsExporterComponentType, fileType, &parts.exporter) != noErr)
        return false;
    ioStage = kExportStageRefused;
    GraphicsExportSetCompressionQuality(parts.exporter, quality);
    GraphicsExportSetDontRecompress(parts.exporter, dontRecompress);
    if (GraphicsExportSetInputPicture(parts.exporter, *parts.picture) != noErr)
        return false;
    const OSErr outputResult = output != nullptr
                                   ? GraphicsExportSetOutputHandle(parts.exporter, output)
                                   : GraphicsExportSetOutputFile(parts.exporter, destination);
    return outputResult == noErr && GraphicsExportDoExport(parts.exporter, nullptr) == noErr;
}

// The export of ExportImageFile and ConvertImageFile once the picture is there.
bool ExportToFile(const FSSpec* destination, PicHandle* ioPicture, uint32_t quality,
                  OSType fileType, bool dontRecompress)
{
    ExportParts parts;
    parts.picture = ioPicture;
    int16_t stage = kExportStageNone;
    bool written = false;
    if (ioPicture != nullptr && *ioPicture != nullptr) {
        if (fileType == kQTFileTypePicture) {
            stage = kExportStageRefused;
            written = SaveThroughPictureImporter(parts, destination);
        } else {
            written = ExportThroughExporter(parts, destination, nullptr, quality, fileType,
                                            dontRecompress, stage);
        }
    } else {
        stage = kExportStageRefused; // a source that gave no picture
    }
    if (!written && !gCommand8030Flag)
        ShowStageAlert(stage);
    return written;
}

} // namespace

bool ExportImageFile(const FSSpec* destination, PicHandle* ioPicture, uint32_t quality,
                     OSType fileType)
{
    if (ioPicture == nullptr || *ioPicture == nullptr)
        return false;
    return ExportToFile(destination, ioPicture, quality, fileType, false);
}

bool ExportPictureToHandle(Handle* ioOutput, PicHandle* ioPicture, uint32_t quality, OSType fileType)
{
    if (ioPicture == nullptr || *ioPicture == nullptr)
        return false;
    ExportParts parts;
    parts.picture = ioPicture;
    int16_t stage = kExportStageNone;
    if (ioOutput == nullptr || *ioOutput == nullptr)
        return false;
    return ExportThroughExporter(parts, nullptr, *ioOutput, quality, fileType, false, stage);
}

bool ConvertImageFile(const FSSpec* source, const FSSpec* destination, uint32_t quality,
                      OSType fileType)
{
    PicHandle picture = ReadPictureFile(source);
    if (picture != nullptr && source != nullptr) {
        const size_t length = source->name[0];
        const char* name = reinterpret_cast<const char*>(source->name + 1);
        // Only the lower-case form, anywhere in the name.
        for (size_t i = 0; i + 4 <= length; ++i)
            if (std::memcmp(name + i, ".gif", 4) == 0) {
                picture = RecompressPictureAsJPEG(&picture);
                break;
            }
    }
    return ExportToFile(destination, &picture, quality, fileType, true);
}

void ExportPictureWithDialog(PicHandle* ioPicture)
{
    if (ioPicture == nullptr || *ioPicture == nullptr)
        return;
    ExportParts parts;
    parts.picture = ioPicture;
    int16_t stage = kExportStageMemory;
    parts.pictureFile = PictureToFileHandle(ioPicture);
    bool ready = parts.pictureFile != nullptr;
    if (ready) {
        stage = kExportStageNoComponent;
        ready = OpenADefaultComponent(GraphicsImporterComponentType, kQTFileTypePicture,
                                      &parts.importer) == noErr;
    }
    if (ready) {
        stage = kExportStageRefused;
        ready = GraphicsImportSetDataHandle(parts.importer, parts.pictureFile) == noErr;
    }
    if (!ready) {
        ShowStageAlert(stage);
        return;
    }
    StModalDialog modal;
    GraphicsImportDoExportImageFileDialog(parts.importer, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr);
}

void SaveClipboardPicture(const FSSpec* destination, bool useDialog)
{
    PicHandle picture = GetClipboardPicture();
    if (picture == nullptr)
        return;
    if (useDialog)
        ExportPictureWithDialog(&picture);
    else
        ExportImageFile(destination, &picture, 768, kQTFileTypePicture);
}
