// The timed picture export of a sky view: at each tick, once the situation's interval has passed,
// the picture goes to its file and to its URL. Files lie in the export folder and are replaced
// whole; uploads go only to destinations the user confirmed. A failing export is reported once
// (until one succeeds again) and never stops the frames.

#include "foundation/images/ImageExport.h"
#include "foundation/images/ImageServices.h"
#include "framework/windows/LWindow.h"
#include "platform/quicktime/Files.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TSceneDrawingExtras.h"
#include "skyview/situation/ExportFolder.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t kExportQuality = 0x300; // high
constexpr OSType kJPEGFileType = FourCC("JPEG");
constexpr int32_t kReadoutPaneID = FourCC("LocD");

bool sTimedExportEnabled = true;

bool AnyExportFlag(const TSituationOptions& options)
{
    return options.IsImageToFile() || options.IsImageToURL() || options.IsAuxiliaryToFile() ||
           options.IsAuxiliaryToURL();
}

bool SpecOfPath(const std::string& path, FSSpec& outSpec)
{
    return !path.empty() && NativePathNameToFSSpec(path.c_str(), &outSpec, true) == noErr;
}

} // namespace

bool TScene::AnyTimedExportOn()
{
    for (TScene* scene : GetSceneList())
        if (scene->mSituation != nullptr && AnyExportFlag(scene->mSituation->GetOptions()))
            return true;
    return false;
}

bool TScene::IsTimedExportEnabled()
{
    return sTimedExportEnabled;
}

void TScene::SetTimedExportEnabled(bool on)
{
    if (on == sTimedExportEnabled)
        return;
    sTimedExportEnabled = on;
    for (TScene* scene : GetSceneList()) {
        if (scene->mSituation == nullptr || !AnyExportFlag(scene->mSituation->GetOptions()))
            continue;
        if (LWindow* window = scene->GetOwnerWindow())
            if (LPane* readout = window->FindPaneByID(kReadoutPaneID))
                readout->Refresh();
    }
}

bool TScene::WriteExportPicture(const FSSpec& file, uint32_t fileType)
{
    auto picture = static_cast<Handle>(Capture(true));
    if (picture == nullptr)
        return false;
    // The export reports its own failure once; no alert stops the frames.
    const bool quiet = gCommand8030Flag;
    gCommand8030Flag = true;
    const bool written = ExportImageFile(&file, &picture, kExportQuality, fileType);
    gCommand8030Flag = quiet;
    return written;
}

bool TScene::WriteAuxiliaryFile(const FSSpec&)
{
    return false;
}

bool TScene::UploadExportFile(const FSSpec& file, const std::string& url)
{
    const SceneServices& services = GetSceneServices();
    if (url.size() <= 5 || !services.uploadFile)
        return false;
    const std::string destination = url.substr(0, 255);
    const std::vector<std::string> confirmed =
        services.confirmedUploadDestinations ? services.confirmedUploadDestinations()
                                             : std::vector<std::string>{};
    if (!IsUploadDestinationAllowed(destination, confirmed))
        return false; // kept as data in the document, never sent
    char path[1024];
    if (FSSpecToNativePathName(&file, path, int32_t(sizeof path), 0) != noErr)
        return false;
    return services.uploadFile(path, destination);
}

int32_t TScene::CountExportFailures() const
{
    return Extras().exportFailures;
}

void TScene::RunTimedExport()
{
    if (!sTimedExportEnabled || mSituation == nullptr)
        return;
    TSituationOptions& options = mSituation->GetOptions();
    if (!AnyExportFlag(options))
        return;
    const double elapsed = mExportClock.ElapsedSeconds();
    const double interval = options.GetExportInterval();
    if (std::isnan(elapsed) || std::isnan(interval) || elapsed < interval)
        return;
    bool failed = false;
    try {
        if (options.IsImageToFile()) {
            // The stored name is checked again now: the folder may have changed since.
            std::string path;
            FSSpec file{};
            failed = !ConfineExportPath(options.GetImageFile(), path) || !SpecOfPath(path, file) ||
                     !WriteExportPicture(file, kJPEGFileType);
            mExportClock.Start();
        }
        if (options.IsImageToURL()) {
            FSSpec file{};
            bool ready = false;
            if (options.IsImageToFile()) {
                std::string path;
                ready = !failed && ConfineExportPath(options.GetImageFile(), path) &&
                        SpecOfPath(path, file);
            } else {
                ready = SpecOfPath(options.GetImageScratchFile(), file) &&
                        WriteExportPicture(file, kJPEGFileType);
                failed = failed || !ready;
            }
            if (ready)
                UploadExportFile(file, options.GetImageURL());
            mExportClock.Start();
        }
        if (options.IsAuxiliaryToFile()) {
            std::string path;
            FSSpec file{};
            if (ConfineExportPath(options.GetAuxiliaryFile(), path) && SpecOfPath(path, file))
                WriteAuxiliaryFile(file);
            mExportClock.Start();
        }
        if (options.IsAuxiliaryToURL()) {
            FSSpec file{};
            bool ready = false;
            if (options.IsAuxiliaryToFile()) {
                std::string path;
                ready = ConfineExportPath(options.GetAuxiliaryFile(), path) && SpecOfPath(path, file);
            } else {
                ready = SpecOfPath(options.GetAuxiliaryScratchFile(), file);
                if (ready)
                    WriteAuxiliaryFile(file);
            }
            if (ready)
                UploadExportFile(file, options.GetAuxiliaryURL());
            mExportClock.Start();
        }
    } catch (...) {
        mExportClock.Start();
        failed = true;
    }
    TSceneDrawingExtras& extras = Extras();
    if (!failed) {
        extras.exportFailureReported = false;
        return;
    }
    ++extras.exportFailures;
    if (!extras.exportFailureReported) {
        extras.exportFailureReported = true;
        std::fprintf(stderr, "nocturo: the timed picture export could not be written\n");
    }
}
