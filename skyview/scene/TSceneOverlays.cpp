// What the scene draws over its layers: the feet picture and the printed frame, the marks of the
// view's upward and downward poles, the watermark of exported pictures and movie frames, the
// location's head-up display and the highlight of a drop.

#include "astro/location/TLocation.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/product/TProduct.h"
#include "framework/draw/TCorvaneGDI.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/texture/TTexture.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TSceneDrawingExtras.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/TBaseWindow.h"
#include "skyview/situation/TSituationOptions.h"

#include <memory>

namespace {

constexpr int16_t kFolderNames = 5001;
constexpr int16_t kDefaultsFolderIndex = 7;
constexpr int16_t kProgramFiles = 10000;
constexpr int16_t kWatermarkIndex = 8;
constexpr int16_t kImageFiles = 10174;
constexpr int16_t kUpwardMarkIndex = 18;
constexpr int16_t kDownwardMarkIndex = 19;

constexpr int16_t kFeetTransferMode = 0x102;
constexpr int16_t kMarkTransferMode = 0x100;
constexpr int32_t kWatermarkDrawMode = 3;
constexpr int32_t kFeetLowestFrame = 320;
constexpr int16_t kMovieAlertList = 10030;
constexpr int16_t kMovieFrameFailed = 4;

bool ApplicationIsActive()
{
    const SceneServices& services = GetSceneServices();
    return !services.isApplicationActive || services.isApplicationActive();
}

// The images every scene shares for the whole run.
struct SOverlayImages {
    std::unique_ptr<TTexture> upwardMark;
    std::unique_ptr<TTexture> downwardMark;
    std::unique_ptr<TTexture> watermark;
    FSSpec watermarkFile{};
    OSErr watermarkLookup = noErr;
};

// Kept to the end of the run and never destroyed at exit, when no OpenGL context is left to
// let go of their textures.
SOverlayImages& Images()
{
    static auto* sImages = new SOverlayImages;
    return *sImages;
}

void AttachFrameRenderer(TScene& scene)
{
    if (scene.IsOpenGLReady() && scene.GetOpenGLDrawer().IsFrameOpen())
        SetOpenGLRenderer(&scene.GetOpenGLDrawer());
}

// The texture's rectangle with its top left at the point.
int32_t WindowInt(float value)
{
    return SaturatingRound(double(value), -32767, 32767, 0);
}

TRect16 RectAt(const TTexture& texture, int32_t top, int32_t left)
{
    const int32_t height = int32_t(texture.mBounds.bottom) - texture.mBounds.top;
    const int32_t width = int32_t(texture.mBounds.right) - texture.mBounds.left;
    const TRect32 rect(top, left, top + height, left + width);
    return rect.ToRect16();
}

} // namespace

void TScene::ReleaseOverlayImages()
{
    SOverlayImages& images = Images();
    images.upwardMark.reset();
    images.downwardMark.reset();
    images.watermark.reset();
    images.watermarkFile = FSSpec{};
    images.watermarkLookup = noErr;
}

// Steps after the layers: the overlays, the orientation marks of interactive frames, the
// watermark of exported pictures, and the location's head-up display.
void TScene::DrawAfterLayers(const TRect32& rect, bool interactive, bool useOpenGL)
{
    AttachFrameRenderer(*this);
    DrawOverlays(rect);
    const SceneServices& services = GetSceneServices();
    const SScenePreferences& preferences = services.preferences;
    if (interactive && preferences.orientationMarks)
        DrawOrientationMarks(rect);
    TSceneDrawingExtras& extras = Extras();
    const TSituationOptions& options = mSituation->GetOptions();
    // Movie frames carry the watermark; so do all frames when asked for, or while the view is
    // exported on a timer.
    const bool movieFrame = IsMovieFrame();
    if (movieFrame || preferences.watermarkAlways || options.IsImageToFile() ||
        options.IsImageToURL() || options.IsAuxiliaryToFile() || options.IsAuxiliaryToURL())
        extras.watermarkRequested = true;
    if (!mRenderingCapture && extras.watermarkRequested) {
        extras.watermarkRequested = false;
        TRect32 area;
        if (movieFrame)
            area = TRect32(mRecordingRect);
        else
            GetLocalFrame32(area);
        DrawWatermark(TPoint32{area.bottom, area.right}, area);
    }
    if (preferences.mediumUpdate != 0 && services.updateMedium)
        services.updateMedium(*this);
    if (TLocation* location = mSituation->GetLocation())
        location->DrawHUD(this);
    if (!mRenderingCapture && movieFrame && services.appendMovieFrame &&
        services.appendMovieFrame(*this, mRecordingRect, useOpenGL) != 0) {
        FinishMovieRecording(true);
        if (ApplicationIsActive()) {
            TScreenEnvironment* environment = GetScreenEnvironment();
            if (environment != nullptr)
                environment->EndDraw();
            DoAlert(0, 0, LStr255(kMovieAlertList, kMovieFrameFailed), LStr255(), kAlertKeepTitle,
                    kAlertHideButton, kAlertHideButton);
            if (environment != nullptr)
                environment->BeginDraw();
        }
    }
}

void TScene::DrawOverlays(const TRect32& rect)
{
    TRect32 frame;
    GetLocalFrame32(frame);
    TSituationOptions& options = mSituation->GetOptions();
    TFadingBoolean& feet = options.GetFeet();
    // The feet command's own rule says whether the observer is near enough to the ground.
    bool nearGround = true;
    bool usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    options.FindCommandStatus(mSituation, cmd_ToggleFeet, nearGround, usesMark, mark, name);
    const SceneServices& services = GetSceneServices();
    if (nearGround && (feet.GetState() || feet.GetLevel() > 0.0) &&
        !mProjector->IsFlippedVertically() && !mRenderingCapture && !options.IsWhiteSky() &&
        services.feetTexture && mSituation->GetLocation() != nullptr) {
        FPoint point;
        if (mProjector->SkyToWindowF(kBaseFrameKind, TCartesian(0.0, 0.0, -1.0), point)) {
            TTexture* texture = services.feetTexture(*mSituation->GetLocation());
            if (texture != nullptr && texture->IsLoaded() && frame.bottom - frame.top > kFeetLowestFrame) {
                const int32_t height = int32_t(texture->mBounds.bottom) - texture->mBounds.top;
                const int32_t width = int32_t(texture->mBounds.right) - texture->mBounds.left;
                const int32_t top = WindowInt(point.v) + frame.bottom / 2 - height;
                const int32_t left = WindowInt(point.h) - width / 2;
                if (top < rect.bottom)
                    texture->DrawInRect(RectAt(*texture, top, left), kFeetTransferMode,
                                        feet.GetLevel());
            }
        }
    }
    if (mRenderingCapture) {
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        const float pen = float(mDeviceFactor);
        port.SetPenSize(FPoint{pen, pen});
        port.SetForeColour(RGBColor{0, 0, 0});
        port.FrameRect(FRect{float(frame.top), float(frame.left), float(frame.bottom),
                             float(frame.right)});
    }
}

void TScene::DrawOrientationMarks(const TRect32& rect)
{
    SOverlayImages& images = Images();
    if (images.upwardMark == nullptr) {
        images.upwardMark = std::make_unique<TTexture>();
        images.upwardMark->LoadByName(LStr255(kImageFiles, kUpwardMarkIndex));
        images.downwardMark = std::make_unique<TTexture>();
        images.downwardMark->LoadByName(LStr255(kImageFiles, kDownwardMarkIndex));
    }
    const FRect area{float(rect.top), float(rect.left), float(rect.bottom), float(rect.right)};
    const struct {
        TTexture* texture;
        double z;
    } poles[] = {{images.upwardMark.get(), 1.0}, {images.downwardMark.get(), -1.0}};
    for (const auto& pole : poles) {
        FPoint point;
        if (!mProjector->SkyToWindowF(kBaseFrameKind, TCartesian(0.0, 0.0, pole.z), point))
            continue;
        if (!(point.v >= area.top && point.v < area.bottom && point.h >= area.left &&
              point.h < area.right))
            continue;
        if (!pole.texture->IsLoaded())
            continue;
        const int32_t height = int32_t(pole.texture->mBounds.bottom) - pole.texture->mBounds.top;
        const int32_t width = int32_t(pole.texture->mBounds.right) - pole.texture->mBounds.left;
        pole.texture->DrawInRect(RectAt(*pole.texture, WindowInt(point.v) - height / 2,
                                        WindowInt(point.h) - width / 2),
                                 kMarkTransferMode, 1.0);
    }
}

void TScene::DrawWatermark(const TPoint32& corner, const TRect32& rect)
{
    SOverlayImages& images = Images();
    if (images.watermark == nullptr) {
        images.watermark = std::make_unique<TTexture>();
        images.watermarkLookup =
            FindStandardFile(kDataFolder, LStr255(kFolderNames, kDefaultsFolderIndex),
                             LStr255(kProgramFiles, kWatermarkIndex), images.watermarkFile, false);
    }
    if (images.watermarkLookup != noErr)
        return; // never drawn without its file
    const int32_t width = rect.right - rect.left;
    const uint8_t sizeClass = width < 330 ? 1 : 2;
    if (!images.watermark->LoadFileForScreen(images.watermarkFile, sizeClass, GetScreenEnvironment(), 0))
        return;
    int32_t right = 40;
    int32_t bottom = 20;
    if (width < 330) {
        right = 20;
        bottom = 10;
    } else if (width > 644) {
        right = 70;
        bottom = 45;
    }
    TTexture& texture = *images.watermark;
    const int32_t height = int32_t(texture.mBounds.bottom) - texture.mBounds.top;
    const int32_t imageWidth = int32_t(texture.mBounds.right) - texture.mBounds.left;
    const FRect destination{float(corner.v - bottom - height), float(corner.h - right - imageWidth),
                            float(corner.v - bottom), float(corner.h - right)};
    const FRect source{float(texture.mBounds.top), float(texture.mBounds.left),
                       float(texture.mBounds.bottom), float(texture.mBounds.right)};
    texture.DrawRect(destination, source, 1.0, kWatermarkDrawMode, kMarkTransferMode);
}

// Display stations follow the fisheye preference at the end of each frame, keeping the gaze and
// the field of view.
void TScene::KeepDisplayStationProjection()
{
    TProduct* product = GetProduct(false);
    if (product == nullptr || !product->IsDomeEdition() || mProjector == nullptr)
        return;
    const bool fisheye = mProjector->GetProjectionCommand() == kFisheyeProjection;
    if (GetSceneServices().preferences.startInFisheye == fisheye)
        return;
    TPolar gaze;
    mProjector->GetGazeDirection(gaze);
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, false);
    SetProjection(fisheye ? kFlatProjection : kFisheyeProjection, gaze.latitude, gaze.longitude,
                  width, height);
    ApplyFlipMode();
}

void TScene::DrawDropHighlight()
{
    TProduct* product = GetProduct(false);
    auto* window = dynamic_cast<TBaseWindow*>(GetOwnerWindow());
    if (!mDropHighlight || (window != nullptr && window->GetWindowMode() == 8101) ||
        (product != nullptr && product->IsDomeEdition()))
        return;
    TRect32 frame;
    GetLocalFrame32(frame);
    const TGLColour colour(0.2f, 0.6f, 1.0f, 1.0f);
    if (IsOpenGLReady() && mDrawer.IsDrawing()) {
        mDrawer.SetDrawMode(IsShiftKeyDown() ? 5 : 1);
        for (int32_t i = 0; i <= mDropBorderWidth; ++i) {
            const float top = float(frame.top + i), left = float(frame.left + i);
            const float bottom = float(frame.bottom - i), right = float(frame.right - i);
            if (bottom - top < 2.0f || right - left < 2.0f)
                break;
            mDrawer.FillRect(FRect{top, left, top + 1.0f, right}, colour);
            mDrawer.FillRect(FRect{bottom - 1.0f, left, bottom, right}, colour);
            mDrawer.FillRect(FRect{top, left, bottom, left + 1.0f}, colour);
            mDrawer.FillRect(FRect{top, right - 1.0f, bottom, right}, colour);
        }
        return;
    }
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPenSize(FPoint{1.0f, 1.0f});
    port.SetForeColour(RGBColor{0x3333, 0x9999, 0xFFFF});
    --frame.right;
    --frame.bottom;
    for (int32_t i = 0; i <= mDropBorderWidth; ++i)
        port.FrameRect(FRect{float(frame.top + i), float(frame.left + i), float(frame.bottom - i),
                             float(frame.right - i)});
}
