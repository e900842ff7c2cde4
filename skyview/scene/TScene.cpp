#include "skyview/scene/TScene.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "foundation/streams/LStream.h"
#include "framework/draw/DebugReadout.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/product/TProduct.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowManager.h"
#include "layers/framework/TLayer.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "layers/selection/TSelection.h"
#include "math/TMatrix.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinUser.h"
#include "render/projection/TAngularFisheyeProjector.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TQTVRProjector.h"
#include "framework/shell/LTimerTask.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SceneStarQuery.h"
#include "skyview/scene/TDomeLink.h"
#include "skyview/scene/TScreenEnvironmentBuffer.h"
#include "layers/selection/TZoomSelection.h"
#include "astro/TTime.h"
#include "skyview/situation/TSituation.h"
#include "skyview/undo/TToggler.h"
#include "skyview/situation/TSituationOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The part of each joystick axis about its centre that reads as 0.
constexpr double kJoystickDeadZone = 0.2;

std::vector<TScene*> sSceneList;
TScene* sCurrentScene = nullptr;

int32_t ReadBigEndian32(LStream& stream)
{
    uint8_t bytes[4];
    stream.ReadBlock(bytes, 4);
    return int32_t((uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) |
                   (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]));
}

// The copy's pane record: the source's frame, no superview. The view constructor makes the pane
// the default view; the copy gives that back (it belongs to no view).
LView* gDefaultBeforeCopy = nullptr;

PaneSettings CopyPaneSettings(const TScene& source)
{
    gDefaultBeforeCopy = LView::GetDefaultView();
    PaneSettings settings;
    source.LPane::GetFrameSize(settings.width, settings.height);
    settings.visible = source.IsVisible();
    settings.enabled = source.IsEnabled();
    settings.superView = 0;
    return settings;
}

TProduct* Product()
{
    return GetProduct(false);
}

bool ApplicationActive()
{
    const SceneServices& services = GetSceneServices();
    return !services.isApplicationActive || services.isApplicationActive();
}

// The projector's lines in the open drawing-statistics read-out. Its marked point (the projection
// centre) is a place on the sky, which the read-out does not show: it is written as a line of its
// window coordinates, in black like the others.
class TProjectorDebugReport : public TDebugReport
{
public:
    void AddHeading(const char* text) override
    {
        if (DebugReadout* readout = GetOpenDebugReadout())
            readout->AddHeading(LStr255(text));
    }
    void AddLine(const char* label, const char* value, const RGBColor& colour) override
    {
        if (DebugReadout* readout = GetOpenDebugReadout())
            readout->AddLine(LStr255(label), LStr255(value), false, colour);
    }
    void MarkPoint(const FPoint& point, const RGBColor&, const char* text) override
    {
        char place[64];
        std::snprintf(place, sizeof place, "%.1f, %.1f", double(point.h), double(point.v));
        AddLine(text, place, RGBColor{0, 0, 0});
    }
};

// The projector's view of the situation: its localizer's frames.
class TSceneProjectorHost : public TProjectorHost
{
public:
    TDebugReport* GetDebugReport() override
    {
        static TProjectorDebugReport sReport;
        return GetOpenDebugReadout() != nullptr ? &sReport : nullptr;
    }
    explicit TSceneProjectorHost(TSituation* situation) : mSituation(situation) {}
    bool IsDomeMode() const override
    {
        TProduct* product = Product();
        return product != nullptr && product->UsesDomeViewMode();
    }
    int32_t GetOrientationFrame() const override
    {
        return mSituation != nullptr ? mSituation->GetLocalizer().GetOrientationFrame() : 1;
    }
    void GetFrameMatrix(int32_t kind, TMatrix& outMatrix) override
    {
        if (mSituation != nullptr)
            mSituation->GetLocalizer().GetFrameMatrix(kind, outMatrix);
        else
            TProjectorHost::GetFrameMatrix(kind, outMatrix);
    }
    void ToFrame(int32_t kind, const TCartesian& in, TCartesian& out) override
    {
        if (mSituation != nullptr)
            mSituation->GetLocalizer().ToFrame(kind, in, out);
        else
            TProjectorHost::ToFrame(kind, in, out);
    }
    void FromFrame(int32_t kind, const TCartesian& in, TCartesian& out) override
    {
        if (mSituation != nullptr)
            mSituation->GetLocalizer().FromFrame(kind, in, out);
        else
            TProjectorHost::FromFrame(kind, in, out);
    }
    void ConvertVector(int32_t fromKind, int32_t toKind, const TCartesian& in,
                       TCartesian& out) override
    {
        if (mSituation != nullptr)
            mSituation->GetLocalizer().ConvertVector(fromKind, toKind, in, out);
        else
            TProjectorHost::ConvertVector(fromKind, toKind, in, out);
    }
    LBroadcaster* GetLocalizerBroadcaster() override
    {
        return mSituation != nullptr ? &mSituation->GetLocalizer() : nullptr;
    }

private:
    TSituation* mSituation;
};

// One host per situation the scenes show; they live for the run (a projector keeps its host).
TProjectorHost* HostFor(TSituation* situation)
{
    static std::vector<std::pair<TSituation*, std::unique_ptr<TSceneProjectorHost>>> sHosts;
    for (auto& entry : sHosts)
        if (entry.first == situation)
            return entry.second.get();
    sHosts.emplace_back(situation, std::make_unique<TSceneProjectorHost>(situation));
    return sHosts.back().second.get();
}

TProjector* MakeProjector(int32_t kind, float height, float width, double a, double b,
                          TProjectorHost* host)
{
    switch (kind) {
    case kFlatProjection:
        return new TFlatProjector(height, width, a, b, host);
    case kQTVRProjection:
        return new TQTVRProjector(height, width, a, b, host);
    case kFisheyeProjection:
        return new TAngularFisheyeProjector(height, width, a, b, host);
    default:
        return nullptr;
    }
}

} // namespace

// ---- The drawer's pane ----

HWND TScene::GLPane::GetHWND() const
{
    return mScene.GetOwnHWND();
}

HWND TScene::GLPane::GetSuperviewHWND() const
{
    LView* super = mScene.GetSuperView();
    return super != nullptr ? super->GetHWND() : mScene.GetParentHWND();
}

bool TScene::GLPane::GetFrameInPort(TRect16& outFrame) const
{
    return mScene.GetFrameInPort(outFrame);
}

void TScene::GLPane::GetFrameSize(int16_t& outWidth, int16_t& outHeight) const
{
    mScene.LPane::GetFrameSize(outWidth, outHeight);
}

void TScene::GLPane::GetFrameInLocal(TRect32& outFrame) const
{
    // The whole pane, also where the scene draws several pictures into it.
    TRect16 frame;
    mScene.GetFrameInLocal(frame);
    outFrame = TRect32(frame);
}

// The drawer's child window becomes the scene's own native window: the framework's window
// procedure finds the scene in it and paints it on WM_PAINT.
void TScene::GLPane::SetHWND(HWND window)
{
    mScene.LPane::SetHWND(window);
    if (window != nullptr)
        SetWindowLongPtrA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(&mScene)));
}

void TScene::GLPane::DestroyNativeWindow()
{
    mScene.LPane::DestroyNativeWindow();
}

// ---- Construction ----

TScene::TScene(LStream* stream) : LOffscreenView(stream), LCommander(), LPeriodical(true)
{
    ConstructMembers();
    mFrameThickness = int16_t(ReadBigEndian32(*stream));
    mSceneKind = uint8_t(ReadBigEndian32(*stream));
}

LRegisteredObject* TScene::CreateFromStream(LStream* stream)
{
    return new TScene(stream);
}

TScene::TScene(const PaneSettings& pane, const ViewSettings& view, TSituation* situation,
               double latitude, double longitude, double width, double height, bool canBeCurrent)
    : LOffscreenView(pane, view), LCommander(), LPeriodical(true)
{
    ConstructMembers();
    mCanBeCurrent = canBeCurrent;
    InitScene(situation, latitude, longitude, width, height);
}

TScene::TScene(TScene& source, TSituation* copySituation)
    : LOffscreenView(CopyPaneSettings(source), ViewSettings{}), LCommander(), LPeriodical(true)
{
    LView::SetDefaultView(gDefaultBeforeCopy);
    ConstructMembers();
    mFrameThickness = source.mFrameThickness;
    mPortUpdateMode = source.mPortUpdateMode;
    mSceneKind = source.mSceneKind;
    mAnotherFrameWanted = source.mAnotherFrameWanted;
    mCanBeCurrent = false;
    mIsCopy = true;
    sSceneList.push_back(this);

    mFrameNumber = kFirstFrameNumber;
    mNeedsFullRedraw = source.mNeedsFullRedraw;
    mDeviceFactor = source.mDeviceFactor;
    mPageFactor = source.mPageFactor;
    mPrintingMark = source.mPrintingMark;
    mAverageFrameCost = source.mAverageFrameCost;
    mLastRenderTime = source.mLastRenderTime;
    mLastFrameInterval = source.mLastFrameInterval;
    mTrackedObject = source.mTrackedObject;
    mOwnsTrackedObject = false;
    mCollectingNames = true;
    mFadeDuration = source.mFadeDuration;

    mSituation = copySituation;
    if (mSituation != nullptr) {
        if (source.mSituation != nullptr && source.mSituation != mSituation)
            mSituation->CopyTimeAndLocation(*source.mSituation);
        mSituation->GetCurrentTime().SetFlowMode(2);
    }
    mOffscreenEnvironment = new TScreenEnvironmentBuffer;

    TPolar gaze;
    if (source.mProjector != nullptr)
        source.mProjector->GetGazeDirection(gaze);
    SetProjection(kFlatProjection, gaze.latitude, gaze.longitude, -1.0, -1.0);
    ApplyFlipMode();
    if (mSituation != nullptr)
        mSituation->AddListener(this);
    mLastFrameScale = mProjector != nullptr ? mProjector->GetScale() : 0.0;
    mInFrame = false;
    mSuperView = nullptr;
    mInitialised = true;
}

void TScene::ConstructMembers()
{
    // The hit records own their candidates: selections are deleted as selections.
    THitCandidate::SetCandidateDeleter([](TSelection* selection) { delete selection; });
    // After an undo the current view's situation forgets the kind of its last action, so that
    // the next zoom or scroll step posts an action of its own instead of joining the undone one.
    TToggler::SetUndoHook([] {
        if (TScene* scene = GetCurrentScene(); scene != nullptr && scene->GetSituation() != nullptr)
            scene->GetSituation()->SetLastActionKind(0);
    });
    InstallSceneStarQuery();
    const SScenePreferences& preferences = GetSceneServices().preferences;
    mFlipCommand = preferences.flipCommand;
    mSavedTool = preferences.preferredTool;
}

void TScene::SetRunTimeState()
{
    mFrameNumber = kFirstFrameNumber;
    mAgentsBusy = false;
    mRecordingMovie = false;
    mRecordingPaused = false;
    mDrawing = false;
    mCollectingNames = false;
    mFading = false;
    mFadeCaptureWanted = false;
    mFadeTexture = 0;
    mFadeRect = TRect32();
    mNeedsFullRedraw = true;
    mDeviceFactor = 1.0;
    mPageFactor = 1.0;
    mAverageFrameCost = 50.0;
    mLastRenderTime = 0.0;
    mLastFrameInterval = 0.0;
    mFadeDuration = 2.0f;
    mFrameRate = 10.0;
    mFrameStartTime = 0.0;
}

void TScene::InitScene(TSituation* situation, double latitude, double longitude, double width,
                       double height)
{
    if (mInitialised)
        return;
    mInitialised = true;
    sSceneList.push_back(this);
    SetRunTimeState();
    mSituation = situation;
    UpdateFrameRate();
    if (mOffscreenEnvironment == nullptr)
        mOffscreenEnvironment = new TScreenEnvironmentBuffer;
    SetProjection(GetSceneServices().preferences.startInFisheye ? kFisheyeProjection
                                                                : kFlatProjection,
                  latitude, longitude, width, height);
    ApplyFlipMode();
    if (mSituation != nullptr)
        mSituation->AddListener(this);
    mLastFrameRect = TRect32();
    mLastFrameScale = mProjector != nullptr ? mProjector->GetScale() : 0.0;
    mInFrame = false;
    AttachDrawer();

    TProduct* product = Product();
    if (product != nullptr && (product->IsDomeRenderer() || product->IsDomeController())) {
        const int32_t port = product->IsDomeRenderer() ? 56896 : 56895;
        mDomeLink = std::make_unique<TDomeLink>(port);
        mDomePollTask = std::make_unique<TTimerTask<TScene>>(this, &TScene::DomePoll);
        mDomePollTask->SetUserData(this);
        mDomePollTask->Start(GetParentHWND(), 0.01, 0.01); // a refused timer simply never fires
    }
}

void TScene::DomePoll(LTimerTask*)
{
    HandleDomeMessage();
}

bool TScene::HandleDomeMessage()
{
    if (mDomeLink == nullptr)
        return false;
    const SceneServices& services = GetSceneServices();
    return mDomeLink->HandleWaiting([this, &services](TDomeTCPMessage& message) {
        if (services.handleDomeMessage)
            services.handleDomeMessage(*this, message);
    });
}

bool TScene::IsDomePollRunning() const
{
    return mDomePollTask != nullptr && mDomePollTask->IsRunning();
}

void TScene::AttachDrawer()
{
    if (GetSceneServices().preferences.useOpenGL && GetSuperView() != nullptr)
        mDrawer.AttachToPane(&mGLPane);
}

TScene::~TScene()
{
    mMedia.reset(); // its window goes before the view
    if (mRecordingMovie) {
        try {
            FinishMovieRecording(true);
        } catch (...) {
            // A movie that cannot be finished now is lost with its temporary file; the scene goes.
        }
    }
    // No button of a finished recording is broadcasting any more once its scene goes.
    DeleteRetiredRecordingButtons();
    if (mOwnerWindow != nullptr && mOwnerWindow != GetOwnerWindow()) {
        const auto& windows = LWindow::GetWindowList();
        if (std::find(windows.begin(), windows.end(), mOwnerWindow) != windows.end())
            mOwnerWindow->AttemptClose();
    }
    mOwnerWindow = nullptr;
    for (TSceneAssociationMixin* object : std::vector<TSceneAssociationMixin*>(mAssociatedObjects))
        object->SetScene(nullptr);
    if (sCurrentScene == this)
        sCurrentScene = nullptr;
    delete mProjector;
    mProjector = nullptr;
    delete mOffscreenEnvironment;
    mOffscreenEnvironment = nullptr;
    if (mOwnsTrackedObject)
        delete mTrackedObject;
    mTrackedObject = nullptr;
    delete mLockedObject;
    mLockedObject = nullptr;
    sSceneList.erase(std::remove(sSceneList.begin(), sSceneList.end(), this), sSceneList.end());
    delete mHomeProjector;
    mHomeProjector = nullptr;
    if (mDomePollTask != nullptr)
        mDomePollTask->Stop();
    mDomePollTask.reset();
    if (mDomeLink != nullptr)
        mDomeLink->Close();
    mDomeLink.reset();
    mGLPane.DestroyNativeWindow();
}

TScreenEnvironment* TScene::GetScreenEnvironment() const
{
    auto* buffer = static_cast<TScreenEnvironmentBuffer*>(mOffscreenEnvironment);
    return buffer != nullptr ? &buffer->GetEnvironment() : nullptr;
}

// ---- Scene list and current scene ----

TScene* TScene::GetCurrentScene()
{
    return sCurrentScene;
}

const std::vector<TScene*>& TScene::GetSceneList()
{
    return sSceneList;
}

void TScene::SetCurrentScene(TScene* scene)
{
    const SceneServices& services = GetSceneServices();
    if (services.applicationExists && !services.applicationExists())
        return;
    if (scene == sCurrentScene || (scene != nullptr && scene->mSceneKind == 4))
        return;
    // The mouse tool is the program's; each view keeps the one it had while another is current.
    if (sCurrentScene != nullptr)
        sCurrentScene->mSavedTool = GetSceneToolState().GetTool();
    sCurrentScene = scene;
    if (scene != nullptr && scene->mSavedTool != 8)
        GetSceneToolState().SetTool(scene->mSavedTool);
}

TScene* TScene::FindSceneAtPoint(const TPoint16& globalPoint, TPoint16& outLocalPoint)
{
    if (!ApplicationActive() || sCurrentScene == nullptr || !sCurrentScene->IsActiveAndVisible())
        return nullptr;
    TPoint16 point = globalPoint;
    if (sCurrentScene->HitTestGlobalPoint(point)) {
        outLocalPoint = point;
        return sCurrentScene;
    }
    for (TScene* scene : sSceneList) {
        if (!scene->IsActiveAndVisible())
            continue;
        point = globalPoint;
        if (scene->HitTestGlobalPoint(point)) {
            outLocalPoint = point;
            return scene;
        }
    }
    return nullptr;
}

void TScene::RedrawAllScenes(bool drawNow)
{
    for (TScene* scene : std::vector<TScene*>(sSceneList)) {
        if (drawNow)
            scene->DrawNow();
        else
            scene->Refresh();
    }
}

// ---- Projection, geometry, frame rate ----

void TScene::SetProjection(int32_t kind, double gazeA, double gazeB, double width, double height)
{
    if (mProjector != nullptr && mProjector->GetProjectionCommand() == kind)
        return;
    int16_t w = 0;
    int16_t h = 0;
    GetViewSize(w, h);
    TProduct* product = Product();
    const double homeGaze =
        product != nullptr && product->GetDomeViewPreference() ? M_PI / 2.0 : M_PI / 4.0;
    TProjectorHost* host = HostFor(mSituation);
    TProjector* projector = MakeProjector(kind, float(h), float(w), gazeA, gazeB, host);
    if (projector == nullptr)
        return;
    TProjector* home = MakeProjector(kind, float(h), float(w), homeGaze, 0.0, host);
    projector->Initialise(width, height);
    projector->SetFlipMode(mFlipCommand); // a mirrored view stays mirrored in the new projection
    home->Initialise(-1.0, -1.0);
    if (mProjector != nullptr)
        mProjector->RemoveListener(this);
    delete mProjector;
    projector->AddListener(this);
    mProjector = projector;
    BroadcastMessage(msg_SceneProjectionReplaced);
    Refresh();
    delete mHomeProjector;
    mHomeProjector = home;
}

void TScene::ApplyFlipMode()
{
    if (mProjector != nullptr)
        mProjector->SetFlipMode(mFlipCommand);
}

void TScene::GetViewSize(int16_t& outWidth, int16_t& outHeight) const
{
    LPane::GetFrameSize(outWidth, outHeight);
}

void TScene::GetLocalFrame32(TRect32& outRect) const
{
    TRect16 frame;
    GetFrameInLocal(frame);
    outRect = TRect32(frame);
}

void TScene::GetLocalFrameF(FRect& outRect) const
{
    TRect32 frame;
    GetLocalFrame32(frame);
    outRect = FRect{float(frame.top), float(frame.left), float(frame.bottom), float(frame.right)};
}

void TScene::GetLocalFrame16(TRect16& outRect) const
{
    GetFrameInLocal(outRect);
}

void TScene::GetUpdateBounds(TRect16& outRect) const
{
    outRect = TRect16{};
    RgnHandle region = GetUpdateRegion();
    if (region == nullptr)
        return;
    Rect bounds;
    GetRegionBounds(region, &bounds);
    TPoint16 origin;
    GetPortOrigin(origin);
    outRect = TRect16{int16_t(bounds.top - origin.v), int16_t(bounds.left - origin.h),
                      int16_t(bounds.bottom - origin.v), int16_t(bounds.right - origin.h)};
}

void TScene::UpdateProjectorSizes()
{
    int16_t w = 0;
    int16_t h = 0;
    GetViewSize(w, h);
    if (mProjector == nullptr)
        return;
    const double latitude = mProjector->GetLatitude();
    const FPoint size{float(h), float(w)};
    mProjector->SetSizeAndCentre(size, latitude);
    if (mHomeProjector != nullptr)
        mHomeProjector->SetSizeAndCentre(size, latitude);
}

void TScene::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    int16_t oldW = 0;
    int16_t oldH = 0;
    GetViewSize(oldW, oldH);
    const bool wasEmpty = oldW <= 0 && oldH <= 0;
    double fovW = -1.0;
    double fovH = -1.0;
    if (mProjector != nullptr)
        mProjector->GetFieldOfView(fovW, fovH, false);

    TProduct* product = Product();
    LView* super = GetSuperView();
    if (product != nullptr && product->UsesDomeViewMode() && super != nullptr) {
        int16_t sw = 0;
        int16_t sh = 0;
        super->GetFrameSize(sw, sh);
        MoveToInSuperFrame(0, 0, refresh);
        LOffscreenView::ResizeBy(int16_t(sw - oldW), int16_t(sh - oldH), false);
        const int16_t side = std::min(sw, sh);
        int16_t w = 0;
        int16_t h = 0;
        GetViewSize(w, h);
        LOffscreenView::ResizeBy(int16_t(side - w), int16_t(side - h), refresh);
        if (sw > sh)
            MoveToInSuperFrame((sw - side) / 2, 0, refresh);
        else
            MoveToInSuperFrame(0, (sh - side) / 2, refresh);
    } else {
        LOffscreenView::ResizeBy(dw, dh, refresh);
    }

    int16_t newW = 0;
    int16_t newH = 0;
    GetViewSize(newW, newH);
    const bool nowEmpty = newW <= 0 && newH <= 0;
    if (!wasEmpty && !nowEmpty && mProjector != nullptr) {
        UpdateProjectorSizes();
        Refresh();
        BroadcastMessage(msg_SceneResized);
        // The same angles over the new size.
        mProjector->SetFieldOfView(fovW, fovH, true);
        ForceRedraw();
    }
    if ((newW <= 0 || newH <= 0) && mDrawer.IsReady()) {
        PrepareDrawing(nullptr);
        mDrawer.MakeCurrent();
        mDrawer.EndDrawing();
    }
}

void TScene::OnCreationComplete()
{
    mOwnerWindow = GetOwnerWindow();
    LOffscreenView::OnCreationComplete();
    // The Pavilion edition steers its views with a joystick.
    if (TProduct* product = GetProduct(false); product != nullptr && product->GetEditionLetter() == 'i')
        mJoystick.Open(kJoystickDeadZone);
}

void TScene::OnActivated()
{
    if (mCanBeCurrent)
        SetCurrentScene(this);
}

bool TScene::IsSquareVisible(const FPoint& centre, float halfSize) const
{
    FRect frame;
    GetLocalFrameF(frame);
    return centre.v - halfSize < frame.bottom && centre.v + halfSize > frame.top &&
           centre.h - halfSize < frame.right && centre.h + halfSize > frame.left;
}

bool TScene::IsQuadVisible(const FPoint& a, const FPoint& b, const FPoint& c,
                           const FPoint& d) const
{
    const float top = std::min({a.v, b.v, c.v, d.v});
    const float bottom = std::max({a.v, b.v, c.v, d.v});
    const float left = std::min({a.h, b.h, c.h, d.h});
    const float right = std::max({a.h, b.h, c.h, d.h});
    FRect frame;
    GetLocalFrameF(frame);
    return top < frame.bottom && bottom > frame.top && left < frame.right && right > frame.left;
}

void TScene::SetFrameTimer(double seconds)
{
    SetIdleTimer(seconds);
}

void TScene::UpdateFrameRate()
{
    const SScenePreferences& preferences = GetSceneServices().preferences;
    TProduct* product = Product();
    const bool full = product != nullptr && product->SkipsFrameRateReductions();
    const SceneServices& services = GetSceneServices();
    double rate = services.frameRatePreference ? services.frameRatePreference() : preferences.frameRate;
    if (!full) {
        if (!ApplicationActive())
            rate *= preferences.backgroundRateFactor;
        if (mSituation != nullptr) {
            TFlowingTime& time = mSituation->GetCurrentTime();
            if (time.GetFlowMode() == 2)
                rate = 0.001;
            if (time.IsRealTimeRate())
                rate *= 0.5;
        }
        if (!preferences.useOpenGL)
            rate *= 0.5;
    }
    const double current = GetInterval() > 0.0 ? 1.0 / GetInterval() : 0.0;
    const bool dome = product != nullptr && product->IsDomeEdition();
    const double low = dome ? 2.0 : 0.001;
    const double high = 2000.0;
    if (std::isnan(rate))
        rate = (low + high) / 2.0;
    rate = std::clamp(rate, low, high);
    if (full && rate > 90.0)
        rate *= 10.0;
    if (rate == current && IsTimerRunning())
        return;
    RemoveFromIdlers();
    SetFrameTimer(1.0 / rate);
    mFrameRate = rate;
}

// ---- LayerScene, TRenderScene, TTimeFlowScene ----

void TScene::AddAssociatedObject(TSceneAssociationMixin* object)
{
    mAssociatedObjects.push_back(object);
}

void TScene::RemoveAssociatedObject(TSceneAssociationMixin* object)
{
    auto found = std::find(mAssociatedObjects.begin(), mAssociatedObjects.end(), object);
    if (found != mAssociatedObjects.end())
        mAssociatedObjects.erase(found);
}

bool TScene::GetSituationJulianDate(double& outJulianDate) const
{
    if (mSituation == nullptr)
        return false;
    outJulianDate = mSituation->GetTime().GetJulianDate();
    return true;
}

void TScene::ForceRedraw()
{
    mNeedsFullRedraw = true;
    Refresh();
}

int16_t TScene::GetAutoLimitingMagnitude()
{
    return mProjector != nullptr ? mProjector->GetAutomaticMagnitudeLimit() : 0;
}

void TScene::FillRing(const FPoint& centre, float innerRadius, float outerRadius,
                      const TGLColour& colour)
{
    (void)centre;
    (void)innerRadius;
    (void)outerRadius;
    (void)colour;
}

void TScene::GetObserverPosition(int32_t kind, TCartesian& outPosition)
{
    outPosition = TCartesian();
    if (mSituation != nullptr && mSituation->GetLocation() != nullptr) {
        TCartesian position;
        int32_t frame = kind;
        mSituation->GetLocation()->GetReferencePoint(position, frame);
        mSituation->GetLocalizer().ConvertVector(frame, kind, position, outPosition);
    }
}

// The situation's time-flow limit (mode 3 stops the time once it has flowed that far).
int32_t TScene::GetTimeLimitKind() const
{
    return mSituation != nullptr ? mSituation->GetOptions().GetTimeFlowLimitMode() : 0;
}

double TScene::GetTimeLimitSpanDays() const
{
    return mSituation != nullptr ? std::fabs(mSituation->GetOptions().GetTimeFlowLimit()) : 0.0;
}

void TScene::StartCrossFade(double seconds)
{
    if (!(seconds >= 0.01) || !std::isfinite(seconds) || mFading)
        return;
    mFadeDuration = float(seconds);
    mFadeCaptureWanted = true;
    DrawNow();
    mFadeCaptureWanted = false;
    mFadeTimer.Start();
    // Without OpenGL rectangle textures the frame was drawn, and nothing blends.
    mFading = IsOpenGLReady() && mDrawer.HasTextureRectangle();
}

void TScene::ResetView()
{
    SetTrackedObject(nullptr);
    SetZoomFitObject(nullptr);
    const SScenePreferences& preferences = GetSceneServices().preferences;
    mFlipCommand = preferences.flipCommand;
    ApplyFlipMode();
    if (mProjector == nullptr)
        return;
    SetFieldOfViewNow(-1.0, -1.0);
    constexpr double kRadiansPerDegree = 0.017453292519943295;
    const int32_t frame =
        mSituation != nullptr ? mSituation->GetLocalizer().GetOrientationFrame() : 1;
    mProjector->SetGazeLatitude(frame, preferences.defaultAltitude * kRadiansPerDegree, true);
    mProjector->SetGazeLongitude(frame, preferences.defaultAzimuth * kRadiansPerDegree, true);
}

bool TScene::HandleKey(const FrameworkEvent& event)
{
    // Escape ends a glide or a flight where it is, and goes on as any key.
    if ((event.message & 0xFF) == 27)
        CancelSmoothMotion();
    // A spaceship observer has keys of its own, and no other key goes anywhere.
    bool result = false;
    if (HandleSpaceshipKey(event, result))
        return result;
    if (HandleHorizonNodeKey(event))
        return true;
    const SceneServices& services = GetSceneServices();
    if (services.handleSceneKey && services.handleSceneKey(*this, event))
        return true;
    return LCommander::HandleKey(event);
}

bool TScene::WouldTakeHit(float v, float h, double distance) const
{
    if (!mCollectingHits || !std::isfinite(distance))
        return false;
    return mExactHit.WouldTake(v, h, distance) || mNearHit.WouldTake(v, h, distance);
}

void TScene::OfferHitCandidate(float v, float h, double distance, TSelection* candidate)
{
    std::unique_ptr<TSelection> offered(candidate);
    if (!mCollectingHits || offered == nullptr || !std::isfinite(distance))
        return;
    for (THitCandidate* record : {&mExactHit, &mNearHit}) {
        TSelection* copy = offered->Clone();
        if (copy != nullptr && !record->Offer(v, h, distance, copy))
            delete copy;
    }
}

