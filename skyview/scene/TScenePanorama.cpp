// The cubic panorama of a sky view: the six faces of a cube round the observer rendered at the
// export's quality and written as a VR panorama movie; the view is put back afterwards whatever
// happened.

#include "astro/TLocalizer.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "framework/windows/LWindow.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"
#include "skyview/qtvr/PanoramaMovie.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <array>
#include <memory>

namespace {

constexpr int16_t kFileSuffixes = 10063;
constexpr int16_t kMovieSuffix = 2;
constexpr int32_t kHighQuality = 0x300;
constexpr int32_t kPanoramaDuration = 7200;
constexpr double kDegrees = 0.017453292519943295;

struct SCubeQuality {
    int16_t faceSize;
    int32_t tiles;
    int32_t window;
};

// The faces of the cube: (longitude, latitude) of each view centre, in the writer's order
// (front, right, back, left, top, bottom).
constexpr std::array<std::pair<double, double>, kCubeFaces> kFaceDirections{{
    {0.0, 0.0}, {-90.0, 0.0}, {180.0, 0.0}, {90.0, 0.0}, {0.0, 90.0}, {0.0, -90.0}}};

} // namespace

void CubicPanoramaQuality(int32_t quality, int16_t& outFaceSize, int32_t& outTiles, int32_t& outWindow)
{
    static constexpr SCubeQuality kTable[] = {{256, 1, 256}, {767, 2, 512}, {1150, 3, 768}, {1916, 5, 1024}};
    const SCubeQuality& q = quality >= 1 && quality <= 4 ? kTable[quality - 1] : kTable[0];
    outFaceSize = q.faceSize;
    outTiles = q.tiles;
    outWindow = q.window;
}

PanoramaMovieSpec CubicPanoramaSpec(int32_t quality)
{
    int16_t face = 0;
    int32_t tiles = 0;
    int32_t window = 0;
    CubicPanoramaQuality(quality, face, tiles, window);
    PanoramaMovieSpec spec;
    spec.tilesAcross = spec.tilesDown = tiles;
    spec.imageCodec = kCodecPhotoJPEG;
    spec.imageQuality = kHighQuality;
    spec.previewCodec = kCodecPhotoJPEG;
    spec.previewQuality = kHighQuality;
    spec.motionQuality = kHighQuality;
    spec.staticQuality = kHighQuality;
    spec.duration = kPanoramaDuration;
    spec.panWraps = 1;
    spec.minPan = 0.0f;
    spec.maxPan = 360.0f;
    spec.minTilt = -28.64789f;
    spec.maxTilt = 90.0f;
    spec.minFieldOfView = 7000.0f / float(face);
    spec.maxFieldOfView = 120.0f;
    spec.defaultPan = 0.0f;
    spec.defaultTilt = 0.0f;
    spec.defaultFieldOfView = 90.0f;
    spec.windowWidth = spec.windowHeight = window;
    return spec;
}

int32_t TScene::ExportCubicPanorama(const FSSpec& file, int32_t quality)
{
    if (mProjector == nullptr)
        return paramErr;
    // 1. What is put back afterwards.
    const int32_t kind = mProjector->GetProjectionCommand();
    const double latitude = mProjector->GetLatitude();
    const double longitude = mProjector->GetLongitude();
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, false);
    int16_t paneWidth = 0;
    int16_t paneHeight = 0;
    GetFrameSize(paneWidth, paneHeight);
    struct Restore {
        TScene& scene;
        int32_t kind;
        double latitude, longitude, width, height;
        int16_t paneWidth, paneHeight;
        ~Restore()
        {
            int16_t w = 0;
            int16_t h = 0;
            scene.GetFrameSize(w, h);
            scene.ResizeBy(int16_t(paneWidth - w), int16_t(paneHeight - h), true);
            scene.SetProjection(kind, latitude, longitude, width, height);
            scene.ApplyFlipMode();
        }
    } restore{*this, kind, latitude, longitude, width, height, paneWidth, paneHeight};

    // 2.-6. The faces' size and projection; nothing is followed while they are taken.
    int16_t face = 0;
    int32_t tiles = 0;
    int32_t window = 0;
    CubicPanoramaQuality(quality, face, tiles, window);
    ResizeBy(int16_t(face - paneWidth), int16_t(face - paneHeight), true);
    SetProjection(kQTVRProjection, 0.0, 0.0, 1.0, 1.0);
    SetTrackedObject(nullptr);
    EndSmoothMotion();

    // 7. The six faces.
    const int32_t frame = mSituation != nullptr ? mSituation->GetLocalizer().GetOrientationFrame() : 1;
    std::array<std::unique_ptr<TCapturedImage>, kCubeFaces> images;
    std::array<PixMap, kCubeFaces> maps{};
    PanoramaFaces faces{};
    for (int32_t i = 0; i < kCubeFaces; ++i) {
        TPolar direction;
        direction.longitude = kFaceDirections[size_t(i)].first * kDegrees;
        direction.latitude = kFaceDirections[size_t(i)].second * kDegrees;
        direction.radius = 1.0;
        mProjector->SetGazePolar(frame, direction, false);
        images[size_t(i)] = CaptureOffscreen();
        TCapturedImage* image = images[size_t(i)].get();
        if (image == nullptr || image->width < 1 || image->height < 1 ||
            image->pixels.size() < size_t(image->width) * size_t(image->height)) {
            if (i == 0)
                return paramErr; // nothing to write: the view is put back
            continue;              // the writer refuses a missing face
        }
        PixMap& map = maps[size_t(i)];
        map.baseAddr = reinterpret_cast<Ptr>(image->pixels.data());
        map.rowBytes = uint32_t(image->width) * 4;
        map.bounds = Rect{0, 0, int16_t(image->height), int16_t(image->width)};
        map.pixelSize = 32;
        faces[size_t(i)] = &map;
    }
    // 8. The movie.
    return WritePanoramaMovie(CubicPanoramaSpec(quality), faces, nullptr, nullptr, file);
}

void TScene::ExportPanoramaAndOpen(const FSSpec& file)
{
    const SceneCommandServices& services = GetSceneCommandServices();
    const int32_t written = ExportCubicPanorama(file, services.preferences.panoramaQuality);
    if (written == noErr && services.preferences.openAfterExport && services.openFile)
        services.openFile(file);
}

void TScene::ExportPanoramaWithDialog()
{
    LStr255 proposed;
    if (LWindow* window = GetOwnerWindow())
        window->GetText(proposed);
    proposed.AppendString(LStr255(kFileSuffixes, kMovieSuffix));
    TFileDialog dialog;
    dialog.SetTypeFilter(kQuickTimeMovieType);
    FSSpec file{};
    LStr255 name;
    if (!dialog.AskSaveFile(file, name, proposed))
        return;
    ExportPanoramaAndOpen(file);
}
