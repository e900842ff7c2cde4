#pragma once
// The state behind one sky view: its flowing time, the observer's location and the frame
// converter that follows from them, the layers in draw order with their options and the
// situation's own options, its agents, the selected objects and those still fading out, and its
// multi-level undo. It reads and writes its settings as value lists and as the older stream,
// applies them plainly or undoably, relays the messages of its time and location, and flies the
// observer to a new place over several frames. The program keeps a registry of all situations,
// one default situation and one shared time.

#include "astro/LocalizerSituation.h"
#include "astro/TimeSituation.h"
#include "astro/location/LocationSituation.h"
#include "bodies/dynamic/BodySituation.h"
#include "framework/shell/LCommander.h"
#include "layers/agents/TAgentList.h"
#include "layers/framework/LayerSituation.h"
#include "layers/selection/SelectionSituation.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TArray.h"
#include "skyview/situation/TNearbySearch.h"
#include "skyview/situation/TSituationOptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LAction;
class LStream;
class TDynamicPlanet;
class TSituationBodies;
class TFlightProfile;
class TFlowingTime;
class TLocalizer;
class TLocation;
class TMultiUndoer;
class TPlanetLocation;
class TSelection;
class TSelectionList;
class TSituationScene;
class SkyBackground;
struct TPolar;

// Messages of the situation to its listeners.
constexpr MessageT msg_SituationChanged = 10199;        // (false) settings changed
constexpr MessageT msg_SituationChangedRedraw = 10200;  // (true)
constexpr MessageT msg_SelectionChanging = 10202;
constexpr MessageT msg_SelectionAdded = 10203;          // a TSelectionMessage with the copy
constexpr MessageT msg_SelectionLeaving = 10204;        // a TSelectionMessage with the object
// The sky window's spaceship-mode button (its pane id too).
constexpr MessageT kSpaceshipButtonMessage = FourCC("Spac");
constexpr MessageT msg_SelectionChangedIn = 10600;      // the copy and the situation
constexpr MessageT msg_SelectionChangeDone = 10601;

constexpr int32_t kPlanetLayerID = 10000;
constexpr int32_t kBackgroundLayerID = 1000;
constexpr int32_t kConstellationLayerID = 6000;
constexpr int32_t kStarLayerID = 9000;

class TSituation : public LListener,
                   public LBroadcaster,
                   public LCommander,
                   public LayerSituation,
                   public TTimeSituation,
                   public TLocalizerSituation,
                   public TLocationSituation,
                   public TObserverElevationQuery,
                   public SelectionSituation
{
public:
    // Documents pass false (they get an undoer); the default and scratch situations true.
    TSituation(LCommander* superCommander, bool withoutUndo);
    ~TSituation() override;
    TSituation(const TSituation&) = delete;
    TSituation& operator=(const TSituation&) = delete;

    // ---- Program-wide ----
    static TSituation* GetDefault();
    // Deletes the default situation (the program's end, and tests).
    static void DeleteDefault();
    static TFlowingTime& GetSharedTime();
    // Makes the working and the saved default situation options and installs them (start-up).
    static void CreateDefaultOptions();
    static const std::vector<TSituation*>& GetRegistry();
    static bool HasRegistry();
    static void ClearSelectionsEverywhere();
    static void DeselectEverywhere(const TSelection& selection);
    static const std::vector<TLocation*>& GetRecentLocations();
    static void AddRecentLocation(TLocation* location);
    static void ClearRecentLocations();
    // The program-wide history of selected objects, newest first.
    static TSelectionList& GetSelectionHistory();

    void UseSharedTime(bool shared);
    TFlowingTime& GetCurrentTime() { return *mCurrentTime; }
    TFlowingTime& GetOwnTime() { return *mOwnTime; }
    TSituationScene* GetScene() const;
    TSituationOptions& GetOptions() { return mOptions; }
    TMultiUndoer* GetUndoer() const { return mUndoer; }
    const std::vector<TLayer*>& GetLayers() const { return mLayers; }
    const std::vector<TLayer*>& GetSearchOrder() const override { return mSearchOrder; }
    const std::vector<TOptions*>& GetOptionsList() const { return mOptionsList; }
    TLayer* GetStarLayer() const { return mStarLayer; }
    TLayer* GetPlanetLayer() const { return mPlanetLayer; }
    // The sky background (layer 1000) as the other layers read it; null while it is a stand-in.
    SkyBackground* GetSkyBackground() const;
    // Compared for equality only: it wraps.
    int32_t GetChangeCounter() const override { return int32_t(mChangeCounter); }
    OSType GetLastActionKind() const { return mLastActionKind; }
    void SetLastActionKind(OSType kind) { mLastActionKind = kind; }
    bool IsModified() const { return mModified; }
    void SetSharesSelectionClearing(bool on) { mSharesSelectionClearing = on; }

    // ---- Layers ----
    TLayer* FindLayerById(int32_t handlerID) const override;
    // The first layer whose handler name contains the text (an empty text: the first layer).
    TLayer* FindLayerByName(const LString& text) const;

    // ---- Notes ----
    const std::string& GetNotes() const { return mNotes; }
    void SetNotes(const std::string& notes) { mNotes = notes; }

    // ---- Settings ----
    void ReadValues(TValueList& list, bool reset);
    void WriteValues(TValueList& list);
    void ReadStream(LStream& stream, int32_t version);
    void WriteStream(LStream& stream, int32_t version);
    void ApplyValues(std::unique_ptr<TValueList>& list, bool sendToDome, bool reset, bool dispose);
    void ApplyValuesUndoable(std::unique_ptr<TValueList>& list, const LString& undoText,
                             const LString& redoText, bool reset, bool whole,
                             std::unique_ptr<TValueList> before);
    void ApplyValuesUndoableByIds(std::unique_ptr<TValueList>& list, int16_t listId, int16_t item,
                                  bool reset, bool whole, std::unique_ptr<TValueList> before);
    void ResetToDefaults(double crossFadeSeconds);

    // ---- Actions ----
    void PostAction(LAction* action);
    void SubmitActionWithKind(LAction* action);

    // ---- Location and flights ----
    using TLocationSituation::SetLocation;
    void SetLocation(TLocation* location, bool addToRecent, bool fly);
    void ReplaceLocation(TLocation* location);
    void CopyTimeAndLocation(TSituation& other);
    void StepFlight(TSituationScene* scene);
    void CancelFlight() { mFlightActive = false; }
    void ClearFlight();
    bool IsFlying() const { return mDestination != nullptr; }
    // Puts the observer into space where it is now (a spaceship with Shift down, else a fixed
    // point), through ApplyLocation when undoable.
    void LeaveSurface(bool addToRecent, bool undoable, int16_t listId, int16_t item);
    // The flight's destination's full name (emptied, false, without a flight).
    bool GetDestinationName(LString& outName);
    // Applies the location as a value list (the location is released at the end; the situation
    // makes its own from the list); with a selection, it goes along as record 0 for the scene.
    void ApplyLocation(TLocation* location, bool addToRecent, bool fly, TSelection* selection,
                       bool withSelection, bool undoable, int16_t listId, int16_t item);
    TLocation* GetDestination() const { return mDestination; }
    // ---- Spaceship mode ----
    // Enters (on) or leaves the mode; true when it changed anything. Needs a scene, and a
    // location that is not a spaceship to enter, a spaceship to leave.
    bool SetSpaceshipMode(bool on, bool animate);
    // Makes the ship look where the view looks (nothing unless the location is a spaceship).
    void AlignSpaceshipToView();
    bool IsSpaceshipMode() const { return mSpaceshipMode; }
    // The sky window's spaceship button (message 'Spac'): the mode switches, animated, and the
    // button 'Spac' of the scene's window shows it. Nothing without a scene in a window.
    void ToggleSpaceshipFromButton();
    // Asked by the operations that move the observer, acted on by the scene's next frame.
    bool IsSpaceshipReentryPending() const { return mSpaceshipPending; }
    void SetSpaceshipReentryPending(bool pending) { mSpaceshipPending = pending; }

    // Corrects a direction in a frame for the air's refraction at the observer.
    void ApplyRefraction(int32_t frame, TPolar& ioPosition);

    // ---- Objects near the guide centre ----
    // The centre (a vector in the frame numbered frame) of a guide layer's search.
    void BeginNearbySearch(const TCartesian& centre, int32_t frame);
    // At the start of every frame: the search stays only while the nearby objects are on, the
    // limit is above 0 and a guide options object has its centre switch on.
    void PrepareNearbySearch();
    void ResetNearbySearch() { mNearby.Reset(); }
    TNearbySearch& GetNearbySearch() { return mNearby; }

    // ---- Selection ----
    const TSelectionList& GetSelection() const { return *mSelection; }
    const TSelectionList& GetFadingList() const { return *mFading; }
    // Replaces the selection by a copy of the object (null: clears it).
    void SetSelection(const TSelection* object);
    void AddToSelection(const TSelection* object, bool atFront, bool quiet);
    void Deselect(const TSelection& object, bool quiet);
    // The undoable change: clears the selection first (clearFirst), then adds the object at the
    // front or removes it; without an object it only clears. Where a document owns the situation
    // the whole document comes back with the undo; else the change is made plainly.
    void ChangeSelectionUndoable(const TSelection* object, bool remove, bool clearFirst);
    // The plain replacement: clear first, then the object.
    void ChangeSelectionUndoable(const TSelection* object) { ChangeSelectionUndoable(object, false, true); }
    bool HasSelection() const;
    // The one selected object (the situation's own copy, valid until the selection changes) when
    // exactly one is selected, else null.
    TSelection* GetSoleSelection() const;
    bool FindSelected(const TSelection* object, TSelection*& outFound) const;
    bool IsSelected(const TSelection* object) const;
    // Takes the whole list over as the selection (null: nothing happens); no message, no fade.
    void ReplaceSelectionList(TSelectionList* list);
    // Asks the scene's pane to redraw (the flag is not used).
    void RefreshScene(TSituationScene* scene, bool flag);
    void RemoveFadedSelection(TSelection* object);
    // During a draw: the labels of the selected, then the fading objects, in list order.
    void CollectSelectionLabels(LayerScene* scene);

    // ---- Agents ----
    void AddAgent(TAgent* agent) { mAgents.AddAgent(agent); }
    void RemoveAgent(TAgent* agent) { mAgents.RemoveAgent(agent); }
    void StepAgents() { mAgents.StepAgents(); }
    bool AnyAgentRunning() const { return mAgents.AnyAgentRunning(); }
    void FinishAllAgents() { mAgents.FinishAllAgents(); }

    // ---- LayerSituation ----
    TAgentList& GetAgents() override { return mAgents; }
    int32_t CountLayers() const override { return int32_t(mLayers.size()); }
    TLayer* GetLayerAt(int32_t index) const override;
    void AppendLayer(TLayer* layer) override;
    LayerScene* GetLayerScene() override { return nullptr; }
    void ApplyValuesUndoable(std::unique_ptr<TValueList> values, const LStr255& undoText,
                             const LStr255& redoText) override;
    void ApplyValuesUndoableByIds(std::unique_ptr<TValueList> values, int16_t listId,
                                  int16_t item) override;
    void BroadcastChange(bool redraw) override;
    void SetModified(bool modified) override;
    void StoreSituationOptionsAsDefault() override;
    void ApplyDefaultSituationOptions() override;

    // ---- TTimeSituation and TLocalizerSituation ----
    TFlowingTime* GetFlowingTime() override { return mCurrentTime; }
    void GetLocalDate(SDateRec& outDate) override;
    double LocalDateToJulian(const SDateRec& localDate) override;
    double GetTimeZoneOffset() override;
    void RestartDocumentStopwatch() override;
    double GetTimeChangePreference() const override;
    void ApplyValuesUndoable(std::unique_ptr<TValueList> values, int16_t listId,
                             int16_t item) override;
    void ApplyValuesUndoableWithRecord(std::unique_ptr<TValueList> values, int16_t listId,
                                       int16_t item, std::unique_ptr<TValueList> record) override;
    TTime& GetTime() override;
    void GetOrientationMatrix(TMatrix& out) override;
    bool IsInSpaceView() const override { return mSpaceshipMode; }
    void SetHorizonEditMode(bool) override {}
    int32_t GetOrientationPreference() const override;
    LBroadcaster& GetBroadcaster() override { return *this; }

    // ---- TLocationSituation ----
    TLocalizer& GetLocalizer() override { return *mLocalizer; }
    TLocation* GetLocation() override { return mLocation; }
    void SetLocation(TLocation* location) override { SetLocation(location, false, false); }
    TSituationPlanet* FindPlanet(int32_t identifier) override;
    TSituationPlanet* FindPlanetByName(const LString& name) override;
    // The ground hides what lies below the horizon (the situation services' answer).
    bool IsGeometricHorizonShown() override;
    double GetDaylightLevel() override;
    bool IsDaylightOn() override;

    bool IsOnBodyWithinElevation(double metres) const override;

    // ---- SelectionSituation ----
    LayerScene* GetSelectionScene() const override;

    void ListenToMessage(TMessage& message) override;

    // ---- Commands: the layers, then the own options, then the own table, then the super ----
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;
    bool DoCommand(CommandT command, void* ioParam) override;
    bool MayCloseSub(LCommander* sub) override;

    // ---- Bodies ----
    // The root of the situation's body tree (the Sun), or null; the situation owns it.
    TDynamicPlanet* GetRootBody() const { return mRootBody; }
    // Takes the tree over (the one before is deleted).
    void SetRootBody(TDynamicPlanet* root);
    // Gives the tree up without deleting it (a root being deleted elsewhere).
    TDynamicPlanet* ReleaseRootBody();
    // What the bodies of the tree see of the situation.
    TBodySituation& GetBodySituation();
    // Deletes the body tree; with a solar-system handler that has its body database, the
    // database makes the new tree, the planet layer gets the list of all bodies, and the
    // location (when there is one) is bound to its body in the new tree.
    void RebuildBodies();
    // A new list (the caller's) of every body of the tree, the root first, then its descendants
    // depth first; null without a tree.
    TArray<TDynamicPlanet*>* GetAllBodies() const;
    bool IsAnyOrbitOrPathShown() const;
    // The observer's barycentric velocity over the speed of light (J2000 equatorial), with which
    // every direction of date is aberrated once; zero without a body under the observer. It is
    // computed again when the bodies' change stamp moves (the time or the place changed).
    const TCartesian& GetAberrationVector();
    // The observer's position from the Sun in AU, J2000 equatorial (the origin without a
    // location), for the stars' parallax.
    TCartesian GetObserverPositionJ2000();
    // True when the object lies behind the ground of the body the observer stands on.
    bool IsBelowHorizon(const TSelection* selection);
    // The cached selections of the root body and of body 5, made on first request (null while
    // the body or the selection maker is missing; asked again next time).
    TSelection* GetRootBodySelection();
    TSelection* GetBody5Selection();
    // The bodies' display adjustments (10070/79 + n, n = 1 to 20, gaps allowed).
    void ReadBodyAdjustments(TValueList& list);
    void WriteBodyAdjustments(TValueList& list);
    // The bodies' marked places (10176/1 + n + 10176/2, n = 1, 2, ... to the first gap). A
    // complete state (reset) first clears every body's places, else only those the list's
    // reset entries name.
    void ReadBodyEntries(TValueList& list, bool reset);
    void WriteBodyEntries(TValueList& list);

private:
    bool AnswerOwnCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                uint16_t& outMark, unsigned char* outName);
    // The star labels' check mark (when carrying out: only while the star layer answers too).
    bool AreStarLabelsShown(bool whenCarryingOut);
    void OpenDialog(int16_t viewID, bool withSituation);
    void ApplyBuiltInDefaults();
    // 0: the file the user chooses; else the settings file of the menu command.
    void LoadSettingsFile(CommandT command);
    void ToggleAllLabels();

    void MakeParts(bool withoutUndo);
    void MakeLayers();
    void StarLayerMissing();
    TLocation* MakeFirstLocation();
    // Caches the frame converter and the layer's objects in every body and computes each once.
    void BringBodiesUpToDate();
    void ReadLocationValues(TValueList& list);
    void ReadSelectionValues(TValueList& list);
    void ReadBodyPaths(TValueList& list);
    void ShowUserDataLayers();
    void HideAllOrbitsAndPaths();
    void DropLocation();
    bool ShouldFlyTo(TLocation* destination);
    void FinishFlight();
    // One frame of each flight phase; each answers whether it moved the observer.
    bool StepRise(TSituationScene* scene);
    bool StepSurface(TSituationScene* scene);
    bool StepSpace(TSituationScene* scene);
    bool StepDescent(TSituationScene* scene);
    bool StepElevation(TPlanetLocation& here, double target, TSituationScene* scene);
    // Where the destination stands now (frame 4) and how it looks; false without one.
    bool LocateDestination(TCartesian& outPosition, TMatrix& outOrientation);
    static double SurfaceAngle(TPlanetLocation& here, TPlanetLocation& there);
    // The orientation that shows, with the gaze along local x, what the view shows now.
    void OrientationFromView(TSituationScene& scene, TMatrix& out);
    void FadeIn(TSelection* object);
    void FadeOut(TSelection* object);
    void CloseSelectionChange(TSelection* object);

    bool mModified = false;
    std::string mNotes;
    TAgentList mAgents;
    TFlowingTime* mCurrentTime = nullptr;
    TLocation* mLocation = nullptr; // one reference held
    std::unique_ptr<TFlowingTime> mOwnTime;
    TLocation* mDestination = nullptr; // owned while a flight runs
    bool mFlightActive = true;
    std::unique_ptr<TFlightProfile> mFlightProfile;
    bool mRiseDone = false;
    bool mSharesSelectionClearing = true;
    std::unique_ptr<TSelectionList> mSelection;
    std::unique_ptr<TSelectionList> mFading;
    std::vector<TLayer*> mLayers; // owned, in draw order
    std::vector<TLayer*> mSearchOrder;
    std::vector<TOptions*> mOptionsList; // not owned: the own options first
    TLayer* mPlanetLayer = nullptr;
    TLayer* mBackgroundLayer = nullptr;
    TLayer* mConstellationLayer = nullptr;
    TLayer* mStarLayer = nullptr;
    uint32_t mChangeCounter = 0; // wraps (defined for unsigned)
    TSituationOptions mOptions;
    TNearbySearch mNearby;
    std::unique_ptr<TLocalizer> mLocalizer;
    OSType mLastActionKind = FourCC("    ");
    TMultiUndoer* mUndoer = nullptr; // owned by the attachment list
    TDynamicPlanet* mRootBody = nullptr; // owned
    std::unique_ptr<TSituationBodies> mBodies;
    TCartesian mAberration;
    int32_t mAberrationStamp = 0;
    std::unique_ptr<TSelection> mRootBodySelection;
    std::unique_ptr<TSelection> mBody5Selection;
    bool mSpaceshipMode = false;
    bool mSpaceshipPending = false;
    std::unique_ptr<LStream> mSavedSettings; // the options when the mode was entered
};
