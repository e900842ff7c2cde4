#pragma once
// The sky view pane: draws one situation through a projector, frame after frame on its own
// window timer. Each frame steps the flowing time, runs the agents and the flight, calculates and
// draws every layer in handler order, places the names and finishes with the captures, the
// inversion and the swap. The scene answers the interfaces the layers, the projector, the flowing
// time and the situation see it through.
//
// Built from a window layout (class 'Scen': the view record, then the frame thickness and the
// scene kind as two 32-bit integers), in code, or as a detached copy for printing.

#include "astro/TimeFlowServices.h"
#include "framework/panes/LOffscreenView.h"
#include "framework/shell/LCommander.h"
#include "framework/shell/LPeriodical.h"
#include "layers/scene/LayerScene.h"
#include "layers/scene/THitCandidate.h"
#include "math/Points.h"
#include "math/TCartesian.h"
#include "math/TTimer.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/quicktime/Files.h"
#include "platform/powerplant/LListener.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPane.h"
#include "render/projection/TProjectorHost.h"
#include "render/projection/TRenderScene.h"
#include "skyview/situation/SituationServices.h"

#include <cstdint>
#include <memory>
#include <vector>

class LStream;
class TDomeLink;
class TValueList;
class TProjector;
class LTimerTask;
template <typename T> class TTimerTask;
class TSelection;
class TSituation;
class TScreenEnvironment;
class TSceneAssociationMixin;

// Messages the scene broadcasts and answers.
constexpr MessageT msg_SceneResized = 10006;
constexpr MessageT msg_SceneProjectionReplaced = 10015;
constexpr MessageT msg_SituationFrameDrawn = 10022;
constexpr MessageT msg_SidePanelSlideBegins = 23243;
constexpr MessageT msg_SidePanelSlideStep = 23242;
constexpr MessageT msg_SidePanelSlideEnds = 23240;

// Projection kinds.
constexpr int32_t kFlatProjection = 4802;
constexpr int32_t kQTVRProjection = 4812;
constexpr int32_t kFisheyeProjection = 4817;

class TScene : public LOffscreenView,
               public LBroadcaster,
               public LListener,
               public LCommander,
               public LPeriodical,
               public LayerScene,
               public TSituationScene,
               public TRenderScene,
               public TTimeFlowScene
{
public:
    static constexpr OSType kClassID = FourCC("Scen");
    static constexpr int32_t kFirstFrameNumber = 10000;

    explicit TScene(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    TScene(const PaneSettings& pane, const ViewSettings& view, TSituation* situation,
           double latitude, double longitude, double width, double height, bool canBeCurrent);
    // A detached copy for drawing the same view elsewhere: flat projection at the source's
    // centre, time standing still, never current and with no timer.
    explicit TScene(TScene& source, TSituation* copySituation);
    ~TScene() override;
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;

    void InitScene(TSituation* situation, double latitude, double longitude, double width,
                   double height);

    // ---- Scene list and current scene ----
    static TScene* GetCurrentScene();
    static void SetCurrentScene(TScene* scene);
    static const std::vector<TScene*>& GetSceneList();
    static TScene* FindSceneAtPoint(const TPoint16& globalPoint, TPoint16& outLocalPoint);
    static void RedrawAllScenes(bool drawNow);

    // ---- Projection, geometry and frame rate ----
    void SetProjection(int32_t kind, double gazeA, double gazeB, double width, double height);
    void ApplyFlipMode();
    virtual void GetViewSize(int16_t& outWidth, int16_t& outHeight) const;
    virtual void GetLocalFrame32(TRect32& outRect) const;
    virtual void GetLocalFrameF(FRect& outRect) const;
    virtual void GetLocalFrame16(TRect16& outRect) const;
    virtual void GetUpdateBounds(TRect16& outRect) const;
    void UpdateProjectorSizes();
    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void OnActivated() override;
    bool IsSquareVisible(const FPoint& centre, float halfSize) const;
    bool IsQuadVisible(const FPoint& a, const FPoint& b, const FPoint& c, const FPoint& d) const;
    void DrawAtOnce() { DrawNow(); }
    virtual void SetFrameTimer(double seconds);
    void UpdateFrameRate();
    double GetFrameRate() const { return mFrameRate; }
    // Field of view now (radians); keeps the projector's clamp.
    void SetFieldOfViewNow(double width, double height);

    // ---- Frame cycle ----
    void SpendTime(const FrameworkEvent& event) override;
    bool RequestDraw(bool now);
    void Draw(RgnHandle updateRegion, bool withSubPanes = true, bool withSelf = true) override;
    void DrawSelf() override;
    virtual void DrawNow();
    void DrawNowWithMode(uint8_t mode);
    virtual void DrawLayers(const TRect32& rect, uint8_t mode);
    virtual void PrepareFrame(bool useOpenGL);
    virtual void EndFrame(bool useOpenGL);
    void InvertPicture();
    void UpdateCrossFade();
    bool IsFading() const { return mFading; }
    bool IsOpenGLReady() const;
    bool IsInvertedDrawing() const { return mPictureInverted; }
    bool IsDrawing() const { return mDrawing; }
    bool IsInFrame() const { return mInFrame; }
    TOpenGLDrawer& GetOpenGLDrawer() { return mDrawer; }
    // Draws once now and hands over the frame read back at its end (null on failure).
    std::unique_ptr<TCapturedImage> CaptureOffscreen();
    void DrawNowOnce();

    // ---- Messages and keys ----
    void ListenToMessage(TMessage& message) override;
    bool HandleKey(const FrameworkEvent& event) override;

    // ---- Dome link ----
    bool IsDomeLinkActive() const { return mDomeLink != nullptr; }
    TDomeLink* GetDomeLink() const { return mDomeLink.get(); }
    // Carries out a waiting dome message (the 10 ms poll); false when none waited.
    bool HandleDomeMessage();
    bool IsDomePollRunning() const;

    // ---- The tracked object ----
    // The scene takes the object (null stops tracking); the old one is deleted when owned.
    void SetTrackedObject(TSelection* object);
    TSelection* GetTrackedObject() const { return mTrackedObject; }

    // ---- Name and hit collection ----
    bool IsCollectingNames() const { return mCollectingNames; }
    // Offers the candidate to both records (the centre box A, the whole pane B); each keeps a
    // copy when it is strictly nearer than the one it holds and inside its rectangle. The scene
    // owns the candidate: it is deleted after the offer (also while hits are not collected).
    void OfferHitCandidate(float v, float h, double distance, TSelection* candidate);
    bool IsCollectingHits() const { return mCollectingHits; }

    // ---- LayerScene ----
    void AddAssociation(TSceneAssociationMixin* object) override;
    void RemoveAssociation(TSceneAssociationMixin* object) override;
    void ForceRedraw() override;
    int32_t GetFrameNumber() const override { return mFrameNumber; }
    int16_t GetAutoLimitingMagnitude() override;

    // ---- TSituationScene ----
    TSituation* GetSituation() const override { return mSituation; }
    void StartCrossFade(double seconds) override;
    void ResetView() override;
    void ReadViewValues(TValueList& values) override { ReadState(values); }
    double GetFrameSeconds() const override { return mFrameTimer.GetFrameTime(); }
    void SetKeepAnimating() override { mAnotherFrameWanted = true; }
    bool IsTrackingSettled() const override { return true; }

    // ---- TRenderScene ----
    TProjector& GetProjector() override { return *mProjector; }
    void GetViewRect(FRect& outRect) const override { GetLocalFrameF(outRect); }
    void FillRing(const FPoint& centre, float innerRadius, float outerRadius,
                  const TGLColour& colour) override;
    void GetObserverPosition(int32_t kind, TCartesian& outPosition) override;

    // ---- TTimeFlowScene ----
    bool IsTimeHeld() const override { return false; }
    bool IsRecordingMovie() const override { return mRecordingMovie; }
    bool IsFullRedrawPending() const override { return mNeedsFullRedraw; }
    double GetLastDrawMilliseconds() const override { return mLastRenderTime; }
    int32_t GetTimeLimitKind() const override;
    double GetTimeLimitSpanDays() const override;

    // ---- Fields others read ----
    TProjector* GetProjectorPointer() const { return mProjector; }
    TProjector* GetHomeProjector() const { return mHomeProjector; }
    uint8_t GetSceneKind() const { return mSceneKind; }
    void SetSceneKind(uint8_t kind) { mSceneKind = kind; }
    int16_t GetFrameThickness() const { return mFrameThickness; }
    bool CanBeCurrent() const { return mCanBeCurrent; }
    uint8_t GetSavedTool() const { return mSavedTool; }
    void SetSavedTool(uint8_t tool) { mSavedTool = tool; }
    uint8_t GetPortUpdateMode() const { return mPortUpdateMode; }
    bool IsDrawingSuspended() const { return mDrawingSuspended; }
    bool IsRedrawPending() const { return mRedrawPending; }
    const TCartesian& GetCentreDirection() const { return mCentreDirection; }
    double GetLastFrameScale() const { return mLastFrameScale; }
    bool IsAnotherFrameWanted() const { return mAnotherFrameWanted; }
    THitCandidate& GetExactHit() { return mExactHit; }
    THitCandidate& GetNearHit() { return mNearHit; }

    // The screen environment the scene draws into without OpenGL (null before InitScene).
    TScreenEnvironment* GetScreenEnvironment() const;

    // ---- The view's stored state (value lists and document streams) ----
    // The mirror flip, the view centre and field of view (degrees), the tracked object as
    // record 0, the media file and the associated objects' values.
    void WriteState(TValueList& list);
    // Keys that are absent leave their state; the flip is always applied again. The pane size
    // keys resize the owner window; the field-of-view height follows the pane unless given.
    void ReadState(TValueList& list);
    // The binary view record of a document stream of the version, and back. A tracked object
    // whose class is not a selection's raises err_ReadPastEnd (the record cannot be followed).
    void WriteLegacyState(LStream& stream, int32_t version);
    void ReadLegacyState(LStream& stream, int32_t version);
    int32_t GetFlipCommand() const { return mFlipCommand; }
    // The picture or movie file of the view, kept until the scene plays media.
    const FSSpec& GetMediaFile() const { return mMediaFile; }
    void SetMediaFileSpec(const FSSpec& file) { mMediaFile = file; }

private:
    // The drawer's pane: the scene's frame and its child window.
    class GLPane : public TOpenGLPane
    {
    public:
        explicit GLPane(TScene& scene) : mScene(scene) {}
        HWND GetHWND() const override;
        HWND GetSuperviewHWND() const override;
        bool GetFrameInPort(TRect16& outFrame) const override;
        void GetFrameSize(int16_t& outWidth, int16_t& outHeight) const override;
        void GetFrameInLocal(TRect32& outFrame) const override;
        void SetHWND(HWND window) override;
        void DestroyNativeWindow() override;

    private:
        TScene& mScene;
    };

    void ConstructMembers();
    void SetRunTimeState();
    void AttachDrawer();
    void DrawPasses(const TRect32& rect, bool interactive, bool useOpenGL);

    void DomePoll(LTimerTask* task);

    // ---- Fields, in the order of the data model ----
    std::unique_ptr<TDomeLink> mDomeLink;
    std::unique_ptr<TTimerTask<TScene>> mDomePollTask;
    std::vector<TSceneAssociationMixin*> mAssociatedObjects;
    LWindow* mOwnerWindow = nullptr;
    int16_t mFrameThickness = 2;
    bool mRenderingCapture = false;
    uint8_t mPortUpdateMode = 1;
    double mFrameStartTime = 0.0;
    double mFrameRate = 10.0;
    bool mCaptureOffscreenRequested = false;
    std::unique_ptr<TCapturedImage> mCapturedOffscreen;
    bool mDrawingSuspended = false;
    bool mRedrawPending = false;
    // The pane stands before the drawer, so that the drawer, which still asks its pane for the
    // window when it lets go of its context, is destroyed first.
    GLPane mGLPane{*this};
    TOpenGLDrawer mDrawer;
    bool mCollectingNames = false;
    TTimer mTimer;
    double mOverlayScale = 1.0;
    double mLabelScale = 1.0;
    bool mDrawing = false;
    bool mAnotherFrameWanted = false;
    int32_t mFlipCommand = 5812;
    TProjector* mProjector = nullptr;      // owned
    TRect32 mLastFrameRect;
    double mLastFrameScale = 0.0;
    TProjector* mHomeProjector = nullptr;  // owned
    bool mCollectingHits = false;
    THitCandidate mExactHit;
    THitCandidate mNearHit;
    TSelection* mTrackedObject = nullptr;
    bool mOwnsTrackedObject = true;
    bool mRecordingMovie = false;
    bool mFadeCaptureWanted = false;
    uint32_t mFadeTexture = 0;
    TTimer mFadeTimer;
    bool mFading = false;
    TRect32 mFadeRect;
    int32_t mFadeFrames = 0;
    float mFadeDuration = 2.0f;
    uint8_t mSceneKind = 0;
    uint8_t mSavedTool = 0;
    TSituation* mSituation = nullptr; // not owned
    TFrameTimer mFrameTimer;
    bool mCanBeCurrent = true;
    bool mAgentsBusy = false;
    bool mNeedsFullRedraw = true;
    bool mInFrame = false;
    int32_t mFrameNumber = kFirstFrameNumber;
    double mLastRenderTime = 0.0;
    double mLastFrameInterval = 0.0;
    double mAverageFrameCost = 50.0;
    bool mPictureInverted = false;
    bool mInitialised = false;
    bool mIsCopy = false;
    TCartesian mCentreDirection;
    TTimer mExportClock;
    // The view's stored state.
    FSSpec mMediaFile {};
};
