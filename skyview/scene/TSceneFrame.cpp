// The frame cycle of the sky view pane: the periodic tick, one frame's draw, its passes over the
// layers, its start and end, the read-back, and the messages that ask for frames.

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "bodies/dynamic/BodySituation.h"
#include "framework/draw/DebugReadout.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/product/TProduct.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowManager.h"
#include "layers/framework/TLayer.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/scene/DrawnObjectHooks.h"
#include "layers/selection/TSelectionMessage.h"
#include "layers/selection/TZoomSelection.h"
#include "platform/powerplant/TMessage.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/projection/TProjector.h"
#include "render/texture/StarTextures.h"
#include "render/labels/TRealEstateRegistry.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"

#include "render/colour/TClippedPen.h"
#include "skyview/scene/TSceneLabelScene.h"
#include "skyview/scene/TScreenEnvironmentBuffer.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int32_t kBodiesBeforeOrder = 3000;
constexpr int32_t kSolarSystemOrder = 10000;
constexpr int32_t kEclipticGuidesOrder = 7000;

int32_t gFrameCount = 0;

bool OutsideDrawingBlocked()
{
    const SceneServices& services = GetSceneServices();
    if (services.isPrinting && services.isPrinting())
        return true;
    return false;
}

bool ModalWindowUp()
{
    const SceneServices& services = GetSceneServices();
    if (services.isModalWindowActive)
        return services.isModalWindowActive();
    return GetActiveModalWindow() != nullptr;
}

int32_t HandlerOrder(const TLayer* layer)
{
    return layer->GetHandler() != nullptr ? layer->GetHandler()->GetDrawOrder()
                                          : layer->GetDrawOrder();
}

} // namespace

// ---- The periodic tick ----

void TScene::SpendTime(const FrameworkEvent&)
{
    LWindow* window = GetOwnerWindow();
    if ((window != nullptr && window->IsMinimised()) || mRenderingCapture || mPrintingMark ||
        OutsideDrawingBlocked())
        return;
    if (mJoystick.IsAvailable())
        SteerByJoystick();
    if (ModalWindowUp())
        return;
    if (!WouldDrawTheSameFrame())
        RequestDraw(true);
    RunTimedExport();
}

bool TScene::WouldDrawTheSameFrame()
{
    if (mNeedsFullRedraw || mAnotherFrameWanted || mDrawingSuspended || mRecordingMovie || mFading ||
        mTrackedObject != nullptr || !mStillFrame.IsRecorded() || mSituation == nullptr ||
        mProjector == nullptr || mSituation->AnyAgentRunning() || !mTracking.IsSettled(this))
        return false;
    // Editions that ask for every frame, dome displays and a held mouse button get them all.
    TProduct* product = GetProduct(false);
    if (product != nullptr &&
        (product->SkipsFrameRateReductions() || product->IsDomeEdition() || product->IsMouseDownInProgress()))
        return false;
    TFlowingTime& time = mSituation->GetCurrentTime();
    // The time moves on as the frame would move it, and its read-outs with it; what the new time
    // changes in the sky is measured below instead of being redrawn at once.
    mProbingStillFrame = true;
    try {
        time.Advance(*this);
    } catch (...) {
        mProbingStillFrame = false;
        throw;
    }
    mProbingStillFrame = false;
    if (!mStillFrame.IsSameSecond(time.GetJulianDate()))
        return false;
    if (TLocation* location = mSituation->GetLocation())
        location->UpdateIfNeeded();
    return mStillFrame.MeasureMotion(*mProjector, mSituation->GetRootBody(), time.GetJulianDate()) <
           TStillFrameProbe::kLeastVisiblePixels;
}

bool TScene::RequestDraw(bool now)
{
    if (now)
        Draw(nullptr);
    else
        Refresh();
    return mNeedsFullRedraw;
}

void TScene::DrawNow()
{
    Draw(nullptr);
}

void TScene::DrawNowWithMode(uint8_t mode)
{
    const uint8_t saved = mPortUpdateMode;
    mPortUpdateMode = mode;
    try {
        DrawNow();
    } catch (...) {
        mPortUpdateMode = saved;
        throw;
    }
    mPortUpdateMode = saved;
    // Draws at once come from loops inside a button's handler (drags, sliders, flights), away
    // from the event loop that shows a window's new pixels: they go on the screen now.
    GdiFlush();
}

void TScene::SetZoomBox(TZoomSelection* box)
{
    if (box != mZoomBox.get())
        mZoomBox.reset(box);
}

bool TScene::IsOpenGLReady() const
{
    return mDrawer.IsReady() && GetSceneServices().preferences.useOpenGL;
}

// ---- One frame ----

void TScene::Draw(RgnHandle updateRegion, bool withSubPanes, bool withSelf)
{
    if (mDrawingSuspended) {
        mRedrawPending = true;
        return;
    }
    if (mDrawing) { // a request from inside the frame: one more frame after this one
        mAnotherFrameWanted = true;
        return;
    }
    if (mSituation == nullptr || mProjector == nullptr)
        return;
    TProduct* product = GetProduct(false);
    if (product != nullptr && product->UsesDomeViewMode() && mFrameNumber < 10003)
        ResizeBy(0, 0, false);
    if (product == nullptr || !product->IsMouseDownInProgress())
        mSituation->GetCurrentTime().Advance(*this);
    if (IsOpenGLReady() || mRenderingCapture) {
        LView::Draw(updateRegion, withSubPanes, withSelf);
    } else {
        LOffscreenView::Draw(updateRegion, withSubPanes, withSelf);
        LWindow* window = GetOwnerWindow();
        if (window != nullptr)
            window->DrawSizeGrip();
        mRedrawPending = false;
    }
    if (mPortUpdateMode == 1)
        Validate(true);
    if (mSituation->AnyAgentRunning())
        mAnotherFrameWanted = true;
    if (mAnotherFrameWanted && (product == nullptr || !product->IsDomeEdition()))
        ForceRedraw();
    mAnotherFrameWanted = false;
}

void TScene::DrawSelf()
{
    if (mOffscreenEnvironment == nullptr || mSituation == nullptr)
        return;
    TRect32 rect;
    // An OpenGL frame clears the whole picture and puts the whole of it on the screen, so it
    // draws the whole pane: an exposed part alone (under an alert or a dialog, while no tick
    // draws) would leave the rest of the sky without its stars.
    if (mNeedsFullRedraw || (IsOpenGLReady() && !mRenderingCapture)) {
        GetLocalFrame32(rect);
    } else {
        TRect16 bounds;
        GetUpdateBounds(bounds);
        rect = TRect32(bounds);
        if (rect.bottom <= rect.top || rect.right <= rect.left)
            GetLocalFrame32(rect);
    }
    TCorvaneGDI::Instance().SetPortToPane(this);
    DrawLayers(rect, mPortUpdateMode);
    TCorvaneGDI::Instance().SetPortToPane(this);
    mSituation->BroadcastMessage(msg_SituationFrameDrawn);
}

void TScene::DrawLayers(const TRect32& rect, uint8_t mode)
{
    TTimer drawTimer;
    const bool useOpenGL = !mRenderingCapture && IsOpenGLReady();
    if (!mRenderingCapture) {
        mDeviceFactor = 1.0;
        mPageFactor = 1.0;
        TScreenEnvironment* environment = GetScreenEnvironment();
        if ((environment == nullptr || !environment->HasOffscreen()) && !useOpenGL)
            return;
    }
    mDrawing = true;
    // Without OpenGL the label painter maps angled labels onto the off-screen image.
    TSceneLabelScene labelScene(*this);
    TScreenEnvironment* environment = GetScreenEnvironment();
    const bool offscreenFrame = !useOpenGL && !mRenderingCapture && environment != nullptr &&
                                environment->HasOffscreen();
    StCurrentLabelScene currentLabels(offscreenFrame ? &labelScene : nullptr);
    try {
        PrepareFrame(useOpenGL);
        const SceneServices& services = GetSceneServices();
        if (services.pluginNotice)
            services.pluginNotice(*this, 0);
        DrawPasses(rect, mode == 2, useOpenGL);
        DrawAfterLayers(rect, mode == 2, useOpenGL);
        mLastRenderTime = drawTimer.ElapsedMilliseconds();
        EndFrame(useOpenGL);
        if (!mRenderingCapture) {
            FRect view;
            GetLocalFrameF(view);
            mStillFrame.Record(*mProjector, view, mSituation->GetRootBody(),
                               mSituation->GetBodySituation().GetChangeStamp(),
                               mSituation->GetCurrentTime().GetJulianDate());
        }
    } catch (...) {
        mDrawing = false;
        mInFrame = false;
        if (mDrawer.IsFrameOpen())
            mDrawer.EndDrawing();
        throw;
    }
    mDrawing = false;
    static TTimer sFramePeriod;
    mLastFrameInterval = std::min(100.0, sFramePeriod.ElapsedMilliseconds());
    // The average cost of drawing alone: the pause between frames is not part of it.
    mAverageFrameCost = mAverageFrameCost - mAverageFrameCost / 40.0 + mLastRenderTime / 40.0;
    sFramePeriod.Start();
    KeepDisplayStationProjection();
    SetFrameHookRequest(SFrameHookRequest{});
    if (!mRenderingCapture) {
        BroadcastFrameStep(*this);
        if (DebugReadout* readout = GetOpenDebugReadout())
            readout->FrameDrawn();
    }
}

void TScene::WriteDebugReadout()
{
    if (GetOpenDebugReadout() == nullptr || mSituation == nullptr)
        return;
    if (mProjector != nullptr)
        mProjector->ReportDebugInfo();
    for (TLayer* layer : mSituation->GetLayers())
        layer->WriteDebugInfo();
}

void TScene::DrawPasses(const TRect32& rect, bool interactive, bool useOpenGL)
{
    // Lines clipped by the program's pen stay inside this frame (both edges of each axis in).
    gClippedPen.SetClipRect(TRect32(rect.top, rect.left, rect.bottom - 1, rect.right - 1));
    std::vector<TLayer*> layers = mSituation->GetLayers();
    for (TLayer* layer : layers)
        layer->Calculate(this, rect, interactive);
    bool bodiesDrawn = false;
    const SceneServices& services = GetSceneServices();
    for (TLayer* layer : layers) {
        const int32_t order = HandlerOrder(layer);
        if (!useOpenGL && !bodiesDrawn && order >= kBodiesBeforeOrder) {
            if (services.drawBodies)
                services.drawBodies(*this, rect, interactive);
            bodiesDrawn = true;
        }
        if (order == kSolarSystemOrder) {
            RunNamePassBeforeSolarSystem();
            if (mSituation->GetOptions().IsWhiteSky())
                InvertPicture();
        }
        // Each layer's own drawing time, for the drawing-statistics read-out.
        TTimer layerTimer;
        layer->Draw(this, rect, interactive);
        FlushStarVertexArrays();
        layer->SetDrawTime(layerTimer.ElapsedMilliseconds());
        if (order == kSolarSystemOrder)
            DrawNameLists(true);
        else if (order == kEclipticGuidesOrder)
            DrawUndrawnLabels();
    }
    DrawUndrawnLabels();
}

void TScene::PrepareFrame(bool useOpenGL)
{
    mPictureInverted = false;
    ++mFrameNumber;
    ++gFrameCount;
    mFrameTimer.Update();
    mFrameStartTime = NowSeconds();
    mSituation->StepAgents();
    mSituation->PrepareNearbySearch();
    mSituation->StepFlight(this);
    StepTracking();
    if (TLocation* location = mSituation->GetLocation())
        location->UpdateIfNeeded();
    const SceneServices& services = GetSceneServices();
    if (services.pluginNotice)
        services.pluginNotice(*this, 1);
    if (mFrameContinues) {
        // a later picture of a frame that is already open
    } else if (useOpenGL) {
        mDrawer.BeginSceneDrawing(this);
        // A frame starts on a known picture: the layers draw over black.
        mDrawer.Clear(TGLColour(0.0f, 0.0f, 0.0f, 1.0f));
    } else if (TScreenEnvironment* environment = GetScreenEnvironment();
               environment != nullptr && !mRenderingCapture) {
        environment->BeginDraw();
        environment->FillBlack();
    }
    mInFrame = true;
    PrepareNameLists();
    SetFrameHookRequest(mRenderingCapture ? SFrameHookRequest{} : BeginFrameHooks(*this));
    if (TRealEstateRegistry* registry = GetLabelRegistry())
        registry->MarkAllUndrawn();
    mExactHit.Reset();
    mNearHit.Reset();
    // The location says whether this frame collects hit candidates, and where: a box round the
    // centre (record A) and the whole pane (record B).
    TRect16 box;
    TRect16 pane;
    TLocation* location = mSituation->GetLocation();
    mCollectingHits = location != nullptr && location->GetTargetAreas(this, &box, &pane);
    if (mCollectingHits) {
        mExactHit.bounds = FRect{float(box.top), float(box.left), float(box.bottom), float(box.right)};
        mNearHit.bounds = FRect{float(pane.top), float(pane.left), float(pane.bottom), float(pane.right)};
    }
}

void TScene::EndFrame(bool useOpenGL)
{
    mInFrame = false;
    mCollectingNames = false;
    mCollectingHits = false;
    TRect32 frame;
    GetLocalFrame32(frame);
    TRect32 shown;
    GetShownFrame32(shown);
    const bool lastPicture = !mFrameGoesOn;
    if (mCaptureOffscreenRequested && lastPicture) {
        mCapturedOffscreen.reset();
        if (useOpenGL) {
            // read back below, as the frame goes to the screen
        } else if (TScreenEnvironment* environment = GetScreenEnvironment();
                   environment != nullptr && environment->HasOffscreen()) {
            auto image = std::make_unique<TCapturedImage>();
            image->width = shown.right - shown.left;
            image->height = shown.bottom - shown.top;
            image->pixels.resize(size_t(std::max(0, image->width)) * size_t(std::max(0, image->height)));
            environment->ReadOpaquePixels(image->width, image->height, image->pixels.data());
            mCapturedOffscreen = std::move(image);
        }
    }
    if (lastPicture)
        TakeFrameCaptures(shown, useOpenGL, false);
    const bool readBackWanted = mCaptureOffscreenRequested && useOpenGL && lastPicture;
    if (lastPicture)
        mCaptureOffscreenRequested = false;

    mLastFrameRect = frame;
    const FPoint centre{float(frame.top + frame.bottom) / 2.0f,
                        float(frame.left + frame.right) / 2.0f};
    mProjector->WindowToSky(4, centre, mCentreDirection);
    mLastFrameScale = mProjector->GetScale();
    const SceneServices& services = GetSceneServices();
    if (services.pluginNotice)
        services.pluginNotice(*this, 2);
    mNeedsFullRedraw = false;
    // A view still on its way to the tracked object asks for the next frame.
    if (!mTracking.IsSettled(this))
        mAnotherFrameWanted = true;
    ++mFrameNumber;
    if (!lastPicture)
        return;
    if (services.drawTrackerFeedback)
        services.drawTrackerFeedback(*this);
    if (mRecordingMovie && !mRenderingCapture && services.drawRecordingOverlay)
        services.drawRecordingOverlay(*this);
    DrawDropHighlight();
    if (useOpenGL) {
        if (services.drawSlides)
            services.drawSlides(*this);
        UpdateCrossFade();
        if (mSituation->GetOptions().IsInvertedPicture())
            InvertPicture();
        if (readBackWanted)
            mCapturedOffscreen = mDrawer.CaptureRect(shown);
        TakeFrameCaptures(shown, useOpenGL, true);
        mDrawer.EndDrawing();
        mDrawer.SwapBuffers();
        if (services.slidesAfterFrame)
            services.slidesAfterFrame(*this);
    } else if (TScreenEnvironment* environment = GetScreenEnvironment();
               environment != nullptr && !mRenderingCapture) {
        environment->EndDraw();
    }
}

void TScene::InvertPicture()
{
    if (IsOpenGLReady() && mDrawer.IsDrawing()) {
        FRect frame;
        GetLocalFrameF(frame);
        mDrawer.DisableTexturing();
        mDrawer.SetDrawMode(1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex2f(frame.left, frame.top);
        glVertex2f(frame.right, frame.top);
        glVertex2f(frame.right, frame.bottom);
        glVertex2f(frame.left, frame.bottom);
        glEnd();
        mDrawer.SetDrawMode(3);
        mPictureInverted = true;
        return;
    }
    TScreenEnvironment* environment = GetScreenEnvironment();
    if (environment == nullptr || !environment->HasOffscreen() || environment->GetDepth() != 32)
        return;
    auto* base = reinterpret_cast<uint8_t*>(environment->GetPixelBase());
    if (base == nullptr)
        return;
    const int32_t rowBytes = environment->GetRowBytes();
    if (rowBytes <= 0)
        return;
    const uint32_t rows = environment->GetImageBytes() / uint32_t(rowBytes);
    for (uint32_t row = 0; row < rows; ++row) {
        auto* pixel = reinterpret_cast<uint32_t*>(base + size_t(row) * size_t(rowBytes));
        for (int32_t i = 0; i < rowBytes / 4; ++i)
            pixel[i] ^= 0x00FFFFFFu;
    }
    mPictureInverted = true;
}

// ---- Cross-fade ----

void TScene::UpdateCrossFade()
{
    if (!mDrawer.IsReady() || !mDrawer.HasTextureRectangle())
        return;
    constexpr GLenum kRectangle = 0x84F5;
    constexpr GLint kRGBA8 = 0x8058;
    TRect32 frame;
    GetLocalFrame32(frame);
    const TRect32 size(0, 0, frame.bottom - frame.top, frame.right - frame.left);
    auto sameSize = [this, &size] {
        return size.bottom == mFadeRect.bottom && size.right == mFadeRect.right;
    };
    if (mFadeCaptureWanted) {
        bool fresh = false;
        if (!sameSize() || mFadeTexture == 0) {
            if (mFadeTexture != 0) {
                GLuint name = mFadeTexture;
                glDeleteTextures(1, &name);
            }
            GLuint name = 0;
            glGenTextures(1, &name);
            mFadeTexture = name;
            mFadeRect = size;
            fresh = true;
        }
        mDrawer.BindTexture(mFadeTexture, true);
        if (fresh)
            glCopyTexImage2D(kRectangle, 0, kRGBA8, 0, 0, size.right, size.bottom, 0);
        else
            glCopyTexSubImage2D(kRectangle, 0, 0, 0, 0, 0, size.right, size.bottom);
        mFadeCaptureWanted = false;
        mFading = true;
        mFadeFrames = 0;
    }
    if (!mFading)
        return;
    if (mFadeFrames <= 1) {
        mFadeTimer.Start();
        ++mFadeFrames;
    }
    double f = (double(mFadeDuration) - mFadeTimer.ElapsedSeconds()) / double(mFadeDuration);
    if (!(f > 0.0)) {
        mFading = false;
        return;
    }
    f = std::sqrt(f);
    mAnotherFrameWanted = true;
    if (!sameSize())
        return;
    const float w = float(size.right);
    const float h = float(size.bottom);
    auto quad = [w, h](bool textured) {
        glBegin(GL_QUADS);
        if (textured)
            glTexCoord2f(0.0f, h);
        glVertex2f(0.0f, 0.0f);
        if (textured)
            glTexCoord2f(w, h);
        glVertex2f(w, 0.0f);
        if (textured)
            glTexCoord2f(w, 0.0f);
        glVertex2f(w, h);
        if (textured)
            glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, h);
        glEnd();
    };
    mDrawer.DisableTexturing();
    mDrawer.SetDrawMode(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    const float keep = float(1.0 - f);
    glColor4f(keep, keep, keep, keep);
    quad(false);
    mDrawer.BindTexture(mFadeTexture, true);
    glEnable(kRectangle);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(float(f), float(f), float(f), float(f));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    quad(true);
    glDisable(kRectangle);
    mDrawer.ForgetBoundTexture();
    mDrawer.ApplyDrawModePreset(1); // the whole preset again, whatever the cache held
    mDrawer.DisableTexturing();
}

// ---- The drawing context of the panes inside ----

TPortRenderer* TScene::FindAncestorContext() const
{
    // The drawer is a part of the scene that drawing changes; asking for it does not.
    auto* drawer = const_cast<TOpenGLDrawer*>(&mDrawer);
    if (!drawer->IsReady() || !drawer->IsFrameOpen())
        return nullptr;
    SetOpenGLRenderer(drawer);
    return GetOpenGLPortRenderer();
}

// ---- Read-back ----

std::unique_ptr<TCapturedImage> TScene::CaptureOffscreen()
{
    mCaptureOffscreenRequested = true;
    mNeedsFullRedraw = true;
    DrawNow();
    mCaptureOffscreenRequested = false;
    return std::move(mCapturedOffscreen);
}

// ---- Messages ----

void TScene::ListenToMessage(TMessage& message)
{
    SceneServices& services = GetSceneServices();
    auto tellPlugins = [this, &services](int32_t operation) {
        if (services.pluginOperation)
            services.pluginOperation(*this, operation);
    };
    const MessageT number = message.GetMessage();
    const bool valueIsOne = message.GetData1() == 1;
    switch (number) {
    case 9600: // the location changed
        ForceRedraw();
        tellPlugins(13);
        break;
    case 9601: // the location's details changed
        ForceRedraw();
        if (mSituation != nullptr && mSituation->GetLocation() != nullptr &&
            mSituation->GetLocation()->IsOnEarth())
            tellPlugins(43);
        break;
    case 9701: // the time changed: the plug-ins hear of it, the frame timer draws it
        tellPlugins(34);
        break;
    case 10005: // the view changed
        tellPlugins(6);
        ForceRedraw();
        break;
    case 9700: // the time changed: a tick that only asks whether the sky moved draws nothing yet
        if (!mProbingStillFrame)
            ForceRedraw();
        break;
    case 10014:
    case 10199:
    case 13000:
    case 10202:
    case 10203:
    case FourCC("Moon"):
        ForceRedraw();
        break;
    case msg_SelectionChangedIn: // the drawn-object hook hears of the situation's one selected object
        if (auto* changed = dynamic_cast<TSelectionMessage*>(&message);
            changed != nullptr && mSituation != nullptr && changed->GetContext() == mSituation)
            BroadcastSelection(*this, mSituation->GetSoleSelection());
        break;
    case 10204: // an object leaves the selection: its layer names it again
        if (auto* leaving = dynamic_cast<TSelectionMessage*>(&message);
            leaving != nullptr && leaving->GetSelection() != nullptr)
            RemoveNameOf(*leaving->GetSelection());
        break;
    case 10004:
        ForceRedraw();
        BroadcastMessage(10004);
        break;
    case 10011:
    case 10012:
        UpdateFrameRate();
        break;
    case 10200:
        DrawNow();
        break;
    case msg_SidePanelSlideBegins:
        mDrawingSuspended = true;
        break;
    case msg_SidePanelSlideEnds:
        mDrawingSuspended = false;
        break;
    case msg_SidePanelSlideStep:
        if (mRedrawPending) {
            mDrawingSuspended = false;
            mPortUpdateMode = 2;
            DrawNow();
            mPortUpdateMode = 1;
            mDrawingSuspended = true;
        }
        break;
    case FourCC("Home"): // the home buttons and the home zoom run the scene's commands
        DoCommand(6130, nullptr);
        break;
    case FourCC("HomT"):
        DoCommand(6131, nullptr);
        break;
    case FourCC("SFOV"):
        DoCommand(6102, nullptr);
        break;
    case FourCC("QTPa"):
        if (valueIsOne)
            mRecordingPaused = true;
        break;
    case FourCC("QTRe"):
        if (valueIsOne)
            mRecordingPaused = false;
        break;
    case FourCC("QTSt"):
        if (valueIsOne)
            FinishMovieRecording(true);
        break;
    case FourCC("SysT"): // the time control's "now": the step included, the cross-fade not
        if (mSituation != nullptr && mSituation->GetFlowingTime() != nullptr)
            mSituation->GetFlowingTime()->PostGoToNowAction(mSituation, true, false);
        break;
    case FourCC("refA"):
        if (services.setInfoPanelAutoRefresh)
            services.setInfoPanelAutoRefresh(message.GetData1() != 0);
        break;
    default:
        break;
    }
}

void TScene::FinishMovieRecording(bool openAfterwards)
{
    if (!mRecordingMovie)
        return;
    mRecordingMovie = false;
    mRecordingPaused = false;
    if (GetSceneServices().finishMovieRecording)
        GetSceneServices().finishMovieRecording(*this, openAfterwards);
}
