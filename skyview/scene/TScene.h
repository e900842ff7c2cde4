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
#include "bodies/draw/BodyScene.h"
#include "framework/input/TJoystick.h"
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
#include "render/chunker/TGridScene.h"
#include "render/gl/TOpenGLPane.h"
#include "render/projection/TProjectorHost.h"
#include "render/projection/TRenderScene.h"
#include "skyview/scene/ObjectMovieBody.h"
#include "skyview/scene/SceneMedium.h"
#include "skyview/scene/SceneSlides.h"
#include "skyview/scene/TStillFrameProbe.h"
#include "skyview/scene/TTrackingController.h"
#include "skyview/situation/SituationServices.h"

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SceneInfoPanel;
class LStream;
class TDomeLink;
class TValueList;
class TProjector;
class LTimerTask;
template <typename T> class TTimerTask;
class TSelection;
class TInfoAtom;
class LString;
template <typename T> class TArray;
class TSelectionList;
class TSituation;
class TSceneSidePanel;
class TScreenEnvironment;
class TZoomSelection;
class TSceneAssociationMixin;
class TNameList;
class TRealEstateRegistry;
class TLabelPassScene;
struct FSSpec;
struct TSceneDrawingExtras;
struct TSceneDrawingExtrasDeleter {
    void operator()(TSceneDrawingExtras* extras) const;
};

// The scene's movie recording as the program installs it (the frame adder, the finish and the
// overlay while recording).
void InstallMovieRecording();
// The overlay's caption: the frames and whole seconds recorded so far.
std::string RecordingCaption(int32_t frames, int32_t seconds);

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
               public TGridScene,
               public TTimeFlowScene,
               public TBodyScene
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
    void GetViewSize(int16_t& outWidth, int16_t& outHeight) const override;
    virtual void GetLocalFrame32(TRect32& outRect) const;
    void GetLocalFrameF(FRect& outRect) const override;
    virtual void GetLocalFrame16(TRect16& outRect) const;
    virtual void GetUpdateBounds(TRect16& outRect) const;
    void UpdateProjectorSizes();
    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void OnActivated() override;
    // The on-screen information's area: the frame in local coordinates inset by 10 on every
    // side, its top 30 lower while the window shows full screen with the menu bar (8102).
    void GetTextRect(TRect16& outRect) const;
    // The frame in local coordinates as floats.
    void GetFrameInLocalF(FRect& outRect) const { GetLocalFrameF(outRect); }
    // The object the information block names: the situation's one selected object (null when
    // none or several are selected).
    TSelection* GetShownSelection() const;
    bool IsSquareVisible(const FPoint& centre, float halfSize) const;
    bool IsQuadVisible(const FPoint& a, const FPoint& b, const FPoint& c, const FPoint& d) const;
    void DrawAtOnce() { DrawNow(); }
    virtual void SetFrameTimer(double seconds);
    void UpdateFrameRate();
    double GetFrameRate() const { return mFrameRate; }
    // The running average of the drawing time of a frame (milliseconds, 1/40 of each new frame).
    double GetAverageDrawMilliseconds() const { return mAverageFrameCost; }

    // ---- Frame cycle ----
    void SpendTime(const FrameworkEvent& event) override;
    // At a tick of the frame timer: whether the frame it would draw comes out as the last one
    // (nothing asked for a frame, nothing moves on its own, the time moved the sky by less than a
    // visible step and the shown second is the same). The time moves on either way.
    bool WouldDrawTheSameFrame();
    bool RequestDraw(bool now);
    void Draw(RgnHandle updateRegion, bool withSubPanes = true, bool withSelf = true) override;
    void DrawSelf() override;
    virtual void DrawNow();
    void DrawNowWithMode(uint8_t mode);
    // The zoom tool's box: the scene owns the one given and deletes the one it held (null: none).
    void SetZoomBox(TZoomSelection* box);
    TZoomSelection* GetZoomBox() const { return mZoomBox.get(); }
    virtual void DrawLayers(const TRect32& rect, uint8_t mode);
    // The figures of the last frame into the open drawing-statistics read-out, in the view the
    // drawing port is set up for: the projector's, then every layer's in drawing order. Nothing
    // while no read-out is open.
    void WriteDebugReadout();
    virtual void PrepareFrame(bool useOpenGL);
    virtual void EndFrame(bool useOpenGL);
    void InvertPicture();
    void UpdateCrossFade();
    bool IsFading() const { return mFading; }
    bool IsOpenGLReady() const;
    // Dark on light: the picture was inverted in this frame, or the scene prints.
    bool IsInvertedDrawing() const override { return mPictureInverted || mRenderingCapture; }
    bool IsDrawing() const override { return mDrawing; }
    bool IsInFrame() const { return mInFrame; }
    TOpenGLDrawer& GetOpenGLDrawer() { return mDrawer; }
    // Panes drawn inside the scene while it draws a frame find its drawer here and draw through
    // OpenGL: the drawer is attached to the port and its port renderer answered (null when the
    // drawer is not ready or has no frame open).
    TPortRenderer* FindAncestorContext() const override;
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

    // ---- View commands, go-to and tracking ----
    // Angles are radians here and degrees in value lists. Most of these write the change into a
    // value list and hand it to the situation, which reads it back through ReadViewValues.
    void SetFieldOfViewUndoable(double newWidth, double newHeight, double oldWidth,
                                double oldHeight, int16_t listId, int16_t item);
    // Field of view now (radians; negative: the default), not undoable, not sent to the dome.
    void SetFieldOfViewNow(double width, double height);
    void SetFieldOfViewFromValues(double widthDegrees, double heightDegrees, bool lock);
    void ApplyFieldOfView(double width, double height, bool clamp);
    void ZoomByFactor(bool zoomIn, double factor, bool recentre);
    void ComputeZoomedFieldOfView(bool zoomIn, double factor, double& outWidth,
                                  double& outHeight);
    bool IsWideView() const;
    void TrackViewCentre(int32_t frame);
    // Takes the object over (null: stop tracking).
    void GoToObject(TSelection* object, uint8_t lockMode, bool centring, bool dimDaylight,
                    bool select, bool hideHorizon, bool thirdFlag, bool undoable, int16_t listId,
                    int16_t item);
    // The scene takes the object (null stops tracking); the old one is deleted when owned. Lock
    // fits the zoom to the object, centring slews smoothly to it, and the third flag keeps the
    // observer where it is instead of following the object with the location.
    void SetTrackedObject(TSelection* object, bool lock = false, bool centring = false,
                          bool thirdFlag = false) override;
    TSelection* GetTrackedObject() const override { return mTrackedObject; }
    // Follows the sky direction under a window point: a spot there (no size), in the frame of
    // the orientation mode, that the tracking brings to the centre. A point outside the
    // projection has no direction and changes nothing.
    void CentreOnWindowPoint(const FPoint& point);
    // The view centre, zoom lock, field of view and tracked object of an applied value list.
    void ReadViewCommandValues(TValueList& values);
    // Stops following (the dome peers are told first) and lets go of the controller's target.
    void StopTracking();
    // Takes the object over (null releases the lock).
    void SetLockedObject(TSelection* object);
    TSelection* GetLockedObject() const { return mLockedObject; }
    void SetZoomFitObject(TSelection* object) { SetLockedObject(object); }
    bool IsFollowingWithLocation() const { return mFollowWithLocation; }
    TTrackingController& GetTracking() { return mTracking; }
    const TTrackingController& GetTracking() const { return mTracking; }
    // The per-frame tracking step, the lowest gaze latitude and the observer following.
    void StepTracking();
    double GetHorizonDip() const;
    // The horizon is drawn see-through: its style is 2, or the view is less than 8 degrees high.
    bool IsHorizonTranslucent() const;
    void FollowTrackedLocation(const TSelection& object);
    // The space bar, the Escape key and the document's requests end smooth motion.
    void EndSmoothMotion();
    void EndSmoothMotionWithFade();
    void CancelSmoothMotion();
    // The commands the keys send to the scene (up the chain when the scene does not take them).
    virtual bool ObeyCommand(int32_t command, void* param = nullptr);
    // The keys of a spaceship observer (true when the observer is one; the key's result in
    // outResult) and of a selected horizon node (true when it took the key).
    bool HandleSpaceshipKey(const FrameworkEvent& event, bool& outResult);
    bool HandleHorizonNodeKey(const FrameworkEvent& event);
    // Spots of the sky convert their frames through their situation's localizer.

    // ---- Menu commands (TSceneCommands.cpp) ----
    // A hidden pane answers every command disabled; commands the scene does not know go up.
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    bool DoCommand(CommandT command, void* ioParam) override;
    // The side panel beside the scene (null: none): the tab view the edition gave it, else the
    // one the installed hook finds.
    TSceneSidePanel* GetSidePanel();
    void SetSidePanel(TSceneSidePanel* panel) { mSidePanel = panel; }
    TSceneSidePanel* GetOwnSidePanel() const { return mSidePanel; }
    // The flip mode a mirror toggle gives from the flip mode (5814 horizontal, 5815 vertical).
    static CommandT ToggledFlip(int32_t flip, bool horizontal);
    void SetFlipCommand(int32_t flip);
    // The sky view as a bitmap on the clipboard (a beep when the clipboard cannot be opened).
    void CopyToClipboard();
    // The view as a picture through the export dialog, with time stopped meanwhile.
    void SavePicture();
    void GoHome();
    void ResetViewUndoable();

    // ---- Step-by-step navigation (TSceneNavigation.cpp) ----
    // 6100 zooms in, 6101 out; a run of steps of one kind is one undoable step.
    void ZoomStep(int32_t command, double amount);
    void ApplyZoomStep(bool zoomIn, double amount, bool allowLock);
    // 6107 up, 6108 down, 6109 and 6110 along the longitude; percent of the field of view.
    void ScrollStep(int32_t command, double percent);
    void ScrollByFraction(int32_t command, double percent);
    // The scroll commands as a grab of the sky by 40 pixels per unit.
    void GrabScrollStep(int32_t command, double amount);
    // One frame's steering by the scene's joystick, in the Pavilion edition ('i') only (false in
    // every other): with Shift a grab of 20 pixels per unit of each axis from the pane's centre,
    // else a scroll step of 1.25 % of the field of view along each axis that is off centre (only
    // the sign counts). A value that is not finite counts as 0.
    bool SteerByJoystick();
    TJoystick& GetJoystick() { return mJoystick; }
    void ApplyGrab(const FPoint& start, const FPoint& end);
    // 6111 north, 6112 south, 6113 east, 6114 west (25 degrees up), 6124 the zenith.
    void LookToward(int32_t command);
    // Centres the view on the object (taken over): zoom also frames it (and is taken for an object
    // that covers more than ten times the view's area, never for a star), centring glides to it,
    // select makes it the selection; an object below the horizon is first explained when asked.
    // One undoable change when undoable.
    void CentreOnObject(TSelection* object, bool zoom, bool centring, bool select, bool explainBelowHorizon,
                        bool undoable, int16_t listId, int16_t item);
    static constexpr double kAutomaticZoomAreaRatio = 10.0;
    // Whether centring on the object zooms to it although not asked to.
    bool WantsZoomToObject(const TSelection& object) const;
    // The view file "<number><suffix>" of the numbered-views folder (0 to 9); nothing without it.
    void GoToNumberedView(int number);

    // ---- The view's information rows (TSceneInfoRows.cpp) ----
    // Appends the view's rows (owned by the array's owner): the export row unless the edition is
    // 'k', the direction, altitude, field of view, faintest stars, and the date; the Julian date
    // and Delta T with the advanced features.
    virtual void AddInfoAtoms(TArray<TInfoAtom*>& rows);
    // The value of one row; another code leaves the text as it is.
    void GetInfoAtomText(int32_t code, LString& text);

    // ---- Slides and the text margin (TSceneSlides.cpp) ----
    // The local frame inset by 10 pixels on every side (not clamped: a frame under 20 pixels
    // gives an inverted rectangle).
    void GetMarginRect(TRect16& outRect) const;
    // The slide player (made at the first command) performs the list's commands.
    void HandleSlideCommands(TValueList& commands);
    // Every slide goes, here and, in a dome edition with the link active, on the peers; the
    // second also resets the movie cache.
    void RemoveAllSlides();
    void RemoveAllSlidesAndResetMovies();
    TSceneSlidePlayer* GetSlidePlayer() const { return mSlidePlayer.get(); }
    // True when a mirror (forMirror) or the all-sky image layer (forLayer) may go on.
    bool ConfirmAllSkyImageCompatibility(bool forLayer, bool forMirror);
    void SetSkipAllSkyCheck(bool skip) { mSkipAllSkyCheck = skip; }

    // ---- Hit testing and mouse input (TSceneHitTest.cpp, TSceneInput.cpp) ----
    // The one object a click at the local point means (a new copy for the caller, or null): a
    // selected object within 7 pixels, else the best layer candidate within 7 pixels. Within one
    // frame the answer is kept while the point stays within 3.5 pixels of the searched one.
    // outDistance: the object's distance from the point in pixels.
    TSelection* FindObjectAt(const FPoint& point, double& outDistance);
    TSelection* FindObjectAt(const FPoint& point);
    // Every object within 15 pixels, from every layer (new, for the caller), or null.
    TSelectionList* FindObjectsAt(const TPoint16& point);
    void ClickSelf(MouseDownRecord& record) override;
    void RightClickSelf(MouseDownRecord& record) override;
    void MiddleClickSelf(MouseDownRecord& record) override;
    void MouseWheelSelf(const TPoint16& where, uint16_t modifiers, int16_t axis, int32_t notches) override;
    void AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event, RgnHandle region) override;
    virtual void DispatchToolClick(MouseDownRecord& record, uint8_t tool, bool inside);
    virtual void SelectToolClick(MouseDownRecord& record, bool inside, uint8_t tool);
    virtual void LocationToolClick(MouseDownRecord& record, bool inside);
    virtual void MovieToolClick(MouseDownRecord& record, bool inside);
    virtual void PictureToolClick(MouseDownRecord& record, bool inside);
    virtual void MeasureToolClick(MouseDownRecord& record, bool inside);
    virtual void ZoomToolClick(MouseDownRecord& record, bool inside);
    virtual void GrabToolClick(MouseDownRecord& record, bool inside);
    virtual void LookAroundToolClick(MouseDownRecord& record, bool inside);
    virtual void RotateIndicatorToolClick(MouseDownRecord& record, bool inside);
    // One zoom step about a point of the window port: the sky under it stays under it while
    // nothing (or only a spot) is tracked; otherwise about the view centre. A run of steps is one
    // undoable change.
    void ZoomAtPoint(const TPoint16& portPoint, bool zoomIn, double factor);
    // The zoom action that starts a run of zoom steps, unless the run goes on.
    void PostZoomRunAction();
    // The framed picture region (local coordinates), cleared by the tools.
    void SetPictureMarquee(const TRect16& rect) { mPictureMarquee = rect; mPictureFramed = true; }
    void ClearPictureMarquee() { mPictureFramed = false; }
    bool IsPictureFramed() const { return mPictureFramed; }
    const TRect16& GetPictureMarquee() const { return mPictureMarquee; }
    // The scene's port-update mode for the drawing it does while a tracker runs (2 during a
    // drag's immediate draw, else 1).
    void SetPortUpdateMode(uint8_t mode) { mPortUpdateMode = mode; }

    // ---- Name and hit collection ----
    bool IsCollectingNames() const override { return mCollectingNames; }
    // Offers the candidate to both records (the centre box A, the whole pane B); each keeps a
    // copy when it is strictly nearer than the one it holds and inside its rectangle. The scene
    // owns the candidate: it is deleted after the offer (also while hits are not collected).
    void OfferHitCandidate(float v, float h, double distance, TSelection* candidate) override;
    bool IsCollectingHits() const override { return mCollectingHits; }
    // Whether either record would keep an object at the point and distance.
    bool WouldTakeHit(float v, float h, double distance) const override;

    // ---- LayerScene ----
    void AddAssociatedObject(TSceneAssociationMixin* object) override;
    void RemoveAssociatedObject(TSceneAssociationMixin* object) override;
    void ForceRedraw() override;
    int32_t GetFrameNumber() const override { return mFrameNumber; }
    int16_t GetAutoLimitingMagnitude() override;
    bool GetSituationJulianDate(double& outJulianDate) const override;

    // ---- TSituationScene ----
    void RefreshPane() override { Refresh(); }
    TSituation* GetSituation() const override { return mSituation; }
    SelectionSituation* GetSelectionSituation() const override;
    double GetDrawingScale() const override { return mPageFactor; }
    void StartCrossFade(double seconds) override;
    void ResetView() override;
    void ReadViewValues(TValueList& values) override { ReadState(values); }
    double GetFrameSeconds() const override { return mFrameTimer.GetFrameTime(); }
    void SetKeepAnimating() override { mAnotherFrameWanted = true; }
    bool IsTrackingSettled() const override { return mTracking.IsSettled(this); }
    // Spaceship mode (TSceneSpaceship.cpp): the gaze, the projector's orientation switch, the
    // object the view centres on and the animated rise of the observer.
    void GetGazeMatrix(TMatrix& out) const override;
    void SetGazeVector(int32_t frame, const TCartesian& direction) override;
    void SetOrientationSwitch(bool on) override;
    TSelection* CopyCentredObject() override;
    void FlyToElevation(TLocation& location, double metres) override;

    // ---- TRenderScene ----
    TProjector& GetProjector() override { return *mProjector; }
    void GetViewRect(FRect& outRect) const override { GetLocalFrameF(outRect); }
    void FillRing(const FPoint& centre, float innerRadius, float outerRadius,
                  const TGLColour& colour) override;
    void GetObserverPosition(int32_t kind, TCartesian& outPosition) override;

    // ---- TBodyScene (the solar-system bodies) ----
    TOpenGLDrawer* FindOpenGLDrawer() override { return IsOpenGLReady() ? &mDrawer : nullptr; }
    void DrawListedName(int32_t layerId, int32_t category, int32_t identifier) override
    {
        DrawNameOfKey(layerId, category, identifier);
    }
    TRenderScene& GetRenderScene() override { return *this; }

    // ---- TGridScene (the coordinate guides' grids) ----
    void GetFrameRect32(TRect32& outRect) const override { GetLocalFrame32(outRect); }
    TRealEstateRegistry* GetLabelRegistry() override
    {
        return static_cast<const TScene*>(this)->GetLabelRegistry();
    }
    double GetTextScale() const override { return GetLabelPrintScale(); }
    double GetLineScale() const override { return GetPrintScale(); }
    bool IsDrawingAtOtherScale() const override { return IsPrinting(); }

    // ---- TTimeFlowScene ----
    bool IsTimeHeld() const override { return mTracking.IsInTransit(); }
    bool IsRecordingMovie() const override { return mRecordingMovie; }
    // While paused no frame is added to the movie.
    bool IsRecordingPaused() const { return mRecordingPaused; }
    void SetRecordingPaused(bool paused) { mRecordingPaused = paused; }
    // Ends a recording in progress (the movie is opened afterwards when asked and preferred).
    void FinishMovieRecording(bool openAfterwards);
    // Deletes the control strip's buttons that finished recordings set aside (a button may be
    // broadcasting when its recording ends, so it is not deleted there).
    static void DeleteRetiredRecordingButtons();
    // Records the rectangle (local coordinates) into the file, or into one the save dialog asks
    // for (null); false when nothing started (a running recording, a rectangle below 1 x 1, a
    // cancelled dialog, a file or movie that could not be made). TSceneRecording.cpp.
    bool StartMovieRecording(const TRect16& rect, const FSSpec* file, bool askSettings);
    // The band of the recording controls under the recorded rectangle, a pixel wider each side.
    void GetMovieControlStripRect(TRect16& outRect) const;
    // Command 8010: the preferred movie size centred in the pane, limited by the pane.
    void RecordMovieOfView();
    // The cubic panorama movie of the view at the quality (1-4: faces of 256, 767, 1150 or 1916
    // pixels), written into the file; the view's size, projection and gaze are put back. 0 when
    // written; nothing is written when the first face cannot be taken.
    int32_t ExportCubicPanorama(const FSSpec& file, int32_t quality);
    // With the panorama-quality preference, then the file opened when the open-after-export
    // preference is on; command 7919 asks for the file first.
    void ExportPanoramaAndOpen(const FSSpec& file);
    void ExportPanoramaWithDialog();
    // The object movie of the body: the observer flies round it on the grid of views, one frame
    // each, and the recording becomes an object movie in the file. The pane's size is put back
    // afterwards. 0 when written, else the failing step's code. TSceneObjectMovie.cpp.
    int32_t ExportObjectMovie(const FSSpec& file, TObjectMovieBody& body, const SObjectMovieViews& views);
    // The media code marks the recording it started.
    void SetRecordingMovie(bool recording) { mRecordingMovie = recording; }
    // The part of the pane the movie records (local coordinates).
    void SetRecordingRect(const TRect16& rect) { mRecordingRect = rect; }
    const TRect16& GetRecordingRect() const { return mRecordingRect; }
    // A frame that goes into the movie: recording, not paused, and drawn in full.
    bool IsMovieFrame() const { return mRecordingMovie && !mRecordingPaused && mNeedsFullRedraw; }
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
    // The window that held the scene when its layout was complete; the scene asks it to close
    // when the scene goes while standing in another window. A controller window clears it.
    void OnCreationComplete() override;
    LWindow* GetWindowLink() const { return mOwnerWindow; }
    void ClearWindowLink() { mOwnerWindow = nullptr; }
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

    // ---- Names, labels, overlays, timed export and captures ----
    // (TSceneNames.cpp, TSceneOverlays.cpp, TSceneExport.cpp, TSceneCapture.cpp)
    // Name lists: kept while nothing changed (no forced redraw, the same change counter, time not
    // stopped), else deleted, with a new empty label registry, and collected again this frame.
    void PrepareNameLists();
    // Takes the list over while collecting (else deletes it); null: nothing.
    void AddNameList(TNameList* list, double scale) override;
    // Hides the names of the selected, fading and nearby objects and of the frame's hits.
    void SuppressMarkedNames();
    void PlaceNames();
    void DrawNameLists(bool onlyKind6);
    void DrawNameListsOfLayer(int32_t layerId) override;
    void DrawNameOfKey(int32_t layerId, int32_t kind, int32_t key);
    void RemoveNameOf(const TSelection& selection);
    int32_t CountNameLists() const;
    TNameList* GetNameList(int32_t index) const; // 0-based, null outside
    int32_t GetNameStamp() const;
    // The screen areas this picture's labels took (null before the first rebuild).
    TRealEstateRegistry* GetLabelRegistry() const;
    // The scene as the label pass sees it (text port, view, registry, turned names).
    TLabelPassScene& GetLabelPass();
    // Draws what the registry holds and has not drawn yet in this frame.
    void DrawUndrawnLabels();

    virtual void DrawOverlays(const TRect32& rect);
    virtual void DrawOrientationMarks(const TRect32& rect);
    // The watermark with its bottom-right corner at the corner, sized by the rectangle's width.
    void DrawWatermark(const TPoint32& corner, const TRect32& rect);
    // The highlight of a drop over the sky window: nested one-pixel frames inside the pane.
    void SetDropHighlight(bool on) { mDropHighlight = on; }
    bool IsDropHighlighted() const { return mDropHighlight; }
    void DrawDropHighlight();
    // Lets go of the mark and watermark images every scene shares (looked up again at next use).
    static void ReleaseOverlayImages();
    // True while the scene draws a printed page.
    bool IsPrinting() const override { return mRenderingCapture; }
    // The printing mark: set by a document from the moment it prepares its view for paper until
    // the print is over. Meanwhile the scene draws no frames of its own on the screen.
    void SetPrintingMark(bool on) { mPrintingMark = on; }
    bool HasPrintingMark() const { return mPrintingMark; }
    // The printer's factors (1.0 on the screen): the device factor, printer pixels per point
    // (pens, point sizes), and the page factor, page pixels per window pixel (window-sized
    // things, the labels' text). Screen frames drawn without the printing mark set both back.
    double GetPrintScale() const { return mDeviceFactor; }
    double GetLabelPrintScale() const { return mPageFactor; }
    // Non-finite or non-positive factors are taken as 1.0.
    void SetPrintFactors(double device, double page);
    // The print layout's state around a printed page: the printing flag and the printer's scale
    // (device pixels per point) for both factors; off gives the screen's 1.0 back.
    void SetPrintingState(bool printing, double scale);
    bool IsDrawingOnDemand() const;
    bool IsColourPort() const;

    // The timed picture export of every scene: on or off for all, and whether any asks for it.
    static bool AnyTimedExportOn();
    static void SetTimedExportEnabled(bool on);
    static bool IsTimedExportEnabled();
    // Writes the scene as a picture file of the type (JPEG, high quality); false on failure.
    bool WriteExportPicture(const FSSpec& file, uint32_t fileType);
    bool WriteAuxiliaryFile(const FSSpec& file);
    bool UploadExportFile(const FSSpec& file, const std::string& url);
    // One export step when the interval has passed (a failure is reported once per situation and
    // never stops the frames).
    void RunTimedExport();
    void RestartExportClock() { mExportClock.Start(); }
    // Exports that failed since the scene was made (each first one after a success reported).
    int32_t CountExportFailures() const;

    // Captures: the next frame's picture (as a picture or a bitmap), taken by the caller.
    void BeginCapture(bool asPicture);
    Handle TakeCapturedPicture();
    HBITMAP TakeCapturedBitmap(uint8_t& outFlag);
    // One complete draw now and its image (a picture handle or a bitmap); null while printing.
    void* Capture(bool asPicture);
    // The scene as JPEG bytes in a new handle, or null.
    Handle CaptureAsJPEG();
    // The printing framework's draw of the pane into the printing port (one panel).
    void PrintPanelSelf(uint32_t across, uint32_t down) override;
    // The drawing target of draws outside the frame cycle: with OpenGL (or printing) the
    // off-screen image is let go of and the answer is true; otherwise one is made for the bounds
    // (false without a screen environment or when it cannot be made). Restore lets go of it.
    bool ConfigureDrawTarget(const TRect16& bounds, int16_t depth);
    void RestoreDrawTarget(const TRect16& bounds, int16_t depth);
    // Whether the scene can draw at once now: initialised, with a situation and a projector, and
    // not inside a draw of its own.
    bool CanDrawNow() const;
    // The bracket around one or more immediate draws (DrawNowWithMode) outside the frame cycle:
    // clears the abort keys, focuses the pane, takes its frame and sets up the drag buffer over
    // it. False means no draw: the caller skips the draws and EndImmediateDraw. Brackets nest;
    // the outermost end lets the buffer go and has the window repaint.
    bool BeginImmediateDraw();
    void EndImmediateDraw();
    bool IsInImmediateDraw() const;

    // The screen environment the scene draws into without OpenGL (null before InitScene).
    TScreenEnvironment* GetScreenEnvironment() const override;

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
    // The scroll command (10136/1: up to four scroll steps) and the click command (10137/1: one
    // action at a point of the pane, after one draw) a list may carry.
    void ApplyCommandStrings(TValueList& list);
    void ReadLegacyState(LStream& stream, int32_t version);
    int32_t GetFlipCommand() const { return mFlipCommand; }
    // The picture, movie or sound file of the view. SetMediaFile opens it (or, failing that, the
    // file of its name beside the view's document) and plays it once; a file that opens in
    // neither place leaves the view as it was.
    const FSSpec& GetMediaFile() const { return mMediaFile; }
    void SetMediaFileSpec(const FSSpec& file) { mMediaFile = file; }
    void SetMediaFile(const FSSpec& file);
    // The view's medium (null until its first media file, or without media code).
    SceneMedium* GetMedium() const { return mMedia.get(); }

    // The scene's own info panel (not owned; null: none). The panel registers and withdraws
    // itself; the scene forgets it when it goes.
    void SetInfoPanel(SceneInfoPanel* panel) { mInfoPanel = panel; }
    SceneInfoPanel* GetInfoPanel() const { return mInfoPanel; }

protected:
    // A frame of several pictures (the stereo scene draws two): a picture that continues the
    // frame neither begins nor clears it again, and while the frame goes on after a picture, that
    // picture's end neither reads the frame back nor shows it.
    bool mFrameContinues = false;
    bool mFrameGoesOn = false;
    // The part of the pane a finished frame shows, which its read-backs take: the drawing
    // rectangle, or more where several pictures share the pane.
    virtual void GetShownFrame32(TRect32& outRect) const { GetLocalFrame32(outRect); }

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

    SceneInfoPanel* mInfoPanel = nullptr; // not owned
    void SetRunTimeState();
    void AttachDrawer();
    void DrawPasses(const TRect32& rect, bool interactive, bool useOpenGL);

    void DomePoll(LTimerTask* task);
    void ToggleTab(int16_t titleItem);
    void ShowTabWithSidePanel(int16_t titleItem, bool focusField);
    bool ContinuesViewRun(OSType kind) const;
    void DrawStepNow();

    // ---- Fields, in the order of the data model ----
    std::unique_ptr<TDomeLink> mDomeLink;
    TJoystick mJoystick; // opened in the Pavilion edition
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
    std::unique_ptr<TZoomSelection> mZoomBox;
    bool mDrawingSuspended = false;
    bool mRedrawPending = false;
    // The pane stands before the drawer, so that the drawer, which still asks its pane for the
    // window when it lets go of its context, is destroyed first.
    GLPane mGLPane{*this};
    TOpenGLDrawer mDrawer;
    bool mCollectingNames = false;
    TTimer mTimer;
    double mDeviceFactor = 1.0;
    double mPageFactor = 1.0;
    bool mPrintingMark = false;
    bool mDrawing = false;
    bool mAnotherFrameWanted = false;
    int32_t mFlipCommand = 5812;
    TSceneSidePanel* mSidePanel = nullptr; // the window's tab view; not owned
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
    bool mRecordingPaused = false;
    TRect16 mRecordingRect;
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
    TStillFrameProbe mStillFrame; // the last frame on the screen, for the ticks that change nothing
    bool mProbingStillFrame = false;
    TTimer mExportClock;
    // ---- Names, labels, overlays, timed export and captures ----
    TSceneDrawingExtras& Extras() const;
    void RunNamePassBeforeSolarSystem();
    void DrawAfterLayers(const TRect32& rect, bool interactive, bool useOpenGL);
    void TakeFrameCaptures(const TRect32& frame, bool useOpenGL, bool atSwap);
    void KeepDisplayStationProjection();
    mutable std::unique_ptr<TSceneDrawingExtras, TSceneDrawingExtrasDeleter> mExtras;
    bool mSkipAllSkyCheck = false;
    bool mDropHighlight = false;
    std::unique_ptr<TSceneSlidePlayer> mSlidePlayer;
    std::unique_ptr<SceneMedium> mMedia;
    int16_t mDropBorderWidth = 2;

    // ---- Hit testing ----
    struct HitCache {
        std::unique_ptr<TSelection> object;
        int32_t frame = 0;
        FPoint point{0.0f, 0.0f};
        double distance = 0.0; // pixels, of the search that filled it
    } mHitCache;
    TRect16 mPictureMarquee{};
    bool mPictureFramed = false;

    // ---- View commands, go-to and tracking ----
    TTrackingController mTracking;
    TSelection* mLockedObject = nullptr; // owned
    bool mFollowWithLocation = false;
    // The view's stored state.
    FSSpec mMediaFile {};
};
