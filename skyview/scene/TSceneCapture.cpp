// The scene's captures: a frame taken as a picture or a bitmap at its end, one draw now with its
// image, the same as JPEG bytes, the draws made outside the frame cycle, and the pane drawn into
// the printing port.

#include "foundation/images/ImageExport.h"
#include "foundation/images/PictureFiles.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/draw/TCorvaneGDI.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TSceneDrawingExtras.h"

namespace {

constexpr uint32_t kJPEGQuality = 0x300; // high
constexpr OSType kJPEGType = FourCC("JPEG");

bool FrameworkPrinting()
{
    const SceneServices& services = GetSceneServices();
    return services.isPrinting && services.isPrinting();
}

// Ends an immediate draw however the draw inside it ends.
class StImmediateDraw
{
public:
    explicit StImmediateDraw(TScene& scene) : mScene(scene), mBegun(scene.BeginImmediateDraw()) {}
    ~StImmediateDraw()
    {
        if (mBegun)
            mScene.EndImmediateDraw();
    }
    StImmediateDraw(const StImmediateDraw&) = delete;
    StImmediateDraw& operator=(const StImmediateDraw&) = delete;
    bool IsBegun() const { return mBegun; }

private:
    TScene& mScene;
    bool mBegun;
};

// Sets a flag for the length of a scope.
class StFlag
{
public:
    explicit StFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~StFlag() { mFlag = false; }
    StFlag(const StFlag&) = delete;
    StFlag& operator=(const StFlag&) = delete;

private:
    bool& mFlag;
};

} // namespace

bool TScene::IsDrawingOnDemand() const
{
    return Extras().drawOnDemand;
}

bool TScene::IsColourPort() const
{
    return Extras().colourPort;
}

bool TScene::ConfigureDrawTarget(const TRect16& bounds, int16_t)
{
    TScreenEnvironment* environment = GetScreenEnvironment();
    const Rect area{bounds.top, bounds.left, bounds.bottom, bounds.right};
    if (IsOpenGLReady() || mRenderingCapture) {
        if (environment != nullptr)
            environment->Configure(TScreenEnvironment::kNoOffscreen, area, Point{0, 0}, nullptr);
        return true;
    }
    if (environment == nullptr)
        return false;
    return environment->Configure(TScreenEnvironment::kOffscreen, area, Point{0, 0}, nullptr);
}

void TScene::RestoreDrawTarget(const TRect16& bounds, int16_t)
{
    if (TScreenEnvironment* environment = GetScreenEnvironment())
        environment->Configure(TScreenEnvironment::kNoOffscreen,
                               Rect{bounds.top, bounds.left, bounds.bottom, bounds.right},
                               Point{0, 0}, nullptr);
}

bool TScene::CanDrawNow() const
{
    return mInitialised && mSituation != nullptr && mProjector != nullptr && !mDrawing;
}

bool TScene::BeginImmediateDraw()
{
    if (!CanDrawNow())
        return false;
    TSceneDrawingExtras& extras = Extras();
    if (extras.immediateDraws > 0) {
        ++extras.immediateDraws;
        return true;
    }
    // Keys pressed before the draw are not taken as a request to stop it.
    uint8_t ignored = 0;
    CheckAbortKeys(ignored);
    extras.captureOrigin = TPoint16{0, 0};
    if (!PrepareDrawing(nullptr))
        return false;
    GetLocalFrame16(extras.captureFrame);
    extras.captureRect = extras.captureFrame;
    LocalToPortRect(extras.captureRect);
    LocalToPortPoint(extras.captureOrigin);
    TCorvaneGDI::Instance().SetPortToPane(this);
    // The drag buffer: every draw of the bracket goes into one off-screen image (none with
    // OpenGL), made once instead of at each draw.
    if (!ConfigureDrawTarget(extras.captureRect, 32))
        return false;
    extras.immediateDraws = 1;
    return true;
}

void TScene::EndImmediateDraw()
{
    TSceneDrawingExtras& extras = Extras();
    if (extras.immediateDraws <= 0 || --extras.immediateDraws > 0)
        return;
    TCorvaneGDI::Instance().SetPortToPane(this);
    RestoreDrawTarget(extras.captureRect, 32);
    // The window repaints its visible area through the ordinary update.
    if (LPane* root = GetRootPane())
        root->Refresh();
}

bool TScene::IsInImmediateDraw() const
{
    return Extras().immediateDraws > 0;
}

void TScene::BeginCapture(bool asPicture)
{
    TSceneDrawingExtras& extras = Extras();
    extras.capturePictureRequested = true;
    extras.captureAsPicture = asPicture;
    if (extras.capturedPicture != nullptr) {
        DisposeHandle(extras.capturedPicture);
        extras.capturedPicture = nullptr;
    }
    if (extras.capturedBitmap != nullptr) {
        DeleteObject(extras.capturedBitmap);
        extras.capturedBitmap = nullptr;
    }
    mNeedsFullRedraw = true;
}

Handle TScene::TakeCapturedPicture()
{
    TSceneDrawingExtras& extras = Extras();
    extras.capturePictureRequested = false;
    Handle picture = extras.capturedPicture;
    extras.capturedPicture = nullptr;
    return picture;
}

HBITMAP TScene::TakeCapturedBitmap(uint8_t& outFlag)
{
    TSceneDrawingExtras& extras = Extras();
    extras.capturePictureRequested = false;
    outFlag = extras.capturedBitmapFlag;
    HBITMAP bitmap = extras.capturedBitmap;
    extras.capturedBitmap = nullptr;
    return bitmap;
}

void* TScene::Capture(bool asPicture)
{
    if (mRenderingCapture)
        return nullptr;
    StImmediateDraw immediate(*this);
    if (!immediate.IsBegun())
        return nullptr;
    BeginCapture(asPicture);
    {
        StFlag onDemand(Extras().drawOnDemand);
        try {
            DrawNowWithMode(1);
        } catch (...) {
            Extras().capturePictureRequested = false;
            throw;
        }
    }
    if (asPicture)
        return TakeCapturedPicture();
    uint8_t flag = 0;
    return TakeCapturedBitmap(flag);
}

Handle TScene::CaptureAsJPEG()
{
    auto picture = static_cast<Handle>(Capture(true));
    if (picture == nullptr)
        return nullptr;
    Handle bytes = NewHandle(0);
    if (bytes == nullptr) {
        DisposeHandle(picture);
        return nullptr;
    }
    if (!ExportPictureToHandle(&bytes, &picture, kJPEGQuality, kJPEGType)) {
        DisposeHandle(bytes);
        return nullptr;
    }
    return bytes;
}

void TScene::DrawNowOnce()
{
    if (mRenderingCapture || FrameworkPrinting())
        return;
    StImmediateDraw immediate(*this);
    if (!immediate.IsBegun())
        return;
    StFlag onDemand(Extras().drawOnDemand);
    DrawNowWithMode(1);
}

void TScene::PrintPanelSelf(uint32_t, uint32_t)
{
    StFlag printing(mRenderingCapture);
    TSceneDrawingExtras& extras = Extras();
    // Every port the program prints into has colour.
    extras.colourPort = true;
    PrepareDrawing();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    HDC dc = port.GetDC();
    const int saved = dc != nullptr ? SaveDC(dc) : 0;
    // The clip is in the device's coordinates: the frame where the pane stands on the page.
    TRect16 frame;
    if (dc != nullptr && GetFrameInPort(frame)) {
        HRGN clip = CreateRectRgn(frame.left, frame.top, frame.right, frame.bottom);
        if (clip != nullptr) {
            SelectClipRgn(dc, clip);
            DeleteObject(clip);
        }
    }
    // Through the port when it still draws there: the pen, brush and font it had selected are
    // gone from the context then, and the next panel printed selects its own again (a pen of the
    // same size as before was otherwise taken as still selected, and the next frame came out thin).
    const auto restore = [&] {
        if (dc == nullptr)
            return;
        if (port.GetDC() == dc)
            port.RestoreDC(saved);
        else
            RestoreDC(dc, saved);
    };
    try {
        DrawSelf();
    } catch (...) {
        restore();
        throw;
    }
    PrepareDrawing();
    restore();
    PrepareDrawing();
}

// At the end of a frame: the picture asked for, as a picture or a bitmap. With OpenGL it is read
// when the frame is complete, just before it goes to the screen (atSwap).
void TScene::TakeFrameCaptures(const TRect32& frame, bool useOpenGL, bool atSwap)
{
    TSceneDrawingExtras& extras = Extras();
    if (!extras.capturePictureRequested || useOpenGL != atSwap)
        return;
    Handle picture = nullptr;
    if (useOpenGL) {
        std::unique_ptr<TCapturedImage> image = mDrawer.CaptureRect(frame);
        if (image != nullptr && image->width > 0 && image->height > 0)
            picture = NewRawPicture(image->pixels.data(), image->width, image->height,
                                    image->width * 4);
    } else if (TScreenEnvironment* environment = GetScreenEnvironment();
               environment != nullptr && environment->HasOffscreen()) {
        picture = PictureFromOffscreen(environment->GetWorld());
    }
    extras.capturePictureRequested = false;
    if (extras.captureAsPicture) {
        if (extras.capturedPicture != nullptr)
            DisposeHandle(extras.capturedPicture);
        extras.capturedPicture = picture;
        return;
    }
    if (extras.capturedBitmap != nullptr)
        DeleteObject(extras.capturedBitmap);
    extras.capturedBitmap = picture != nullptr ? BitmapFromPicture(&picture) : nullptr;
    extras.capturedBitmapFlag = 0;
}
