#include "skyview/situation/TSituation.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/StreamVersion.h"
#include "astro/location/TLocation.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TSpaceShipLocation.h"
#include "astro/location/TStationaryLocation.h"
#include "bodies/dynamic/DisplaySwitchRecords.h"
#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/NumberedKeys.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LStream.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/resources/ClassRegistry.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/SkyBackground.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayer.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/handlers/TPlanetStandInLH.h"
#include "layers/options/TLabelOptions.h"
#include "layers/options/UOptions.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/SelectionRecords.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionMessage.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "platform/powerplant/LException.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/Refraction.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TFadeSelectionAgent.h"
#include "skyview/situation/TFlightProfile.h"
#include "skyview/situation/TSituationBodies.h"
#include "skyview/undo/TMultiUndoer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kAlertList = 10030;
constexpr int16_t kNoStarLayerWithEdition = 58;
constexpr int16_t kNoStarLayer = 56;
constexpr int16_t kOKTitle = 25;
constexpr int16_t kUnknownBodyName = 15;
constexpr int16_t kPreferenceKeys = 10070;
constexpr int16_t kAdjustmentKey = 79;
constexpr int16_t kGroupKeys = 10176; // numbered groups: a body's marked places
constexpr int16_t kMarkedPrefix = 1;
constexpr int16_t kMarkedHeader = 2;
constexpr int16_t kProductTextList = 10031;
constexpr int16_t kProductTextItem = 19;
constexpr int16_t kViewKeys = 10086;
constexpr int16_t kCrossFadeKey = 21;
constexpr int16_t kSituationKeys = 10087;
constexpr int16_t kOrientationKey = 1;
constexpr int16_t kSelectionCountKey = 4;
constexpr int16_t kDeselectKey = 14;
constexpr int16_t kHidePathsKey = 15;
constexpr int16_t kHudObjectKey = 18;
constexpr int16_t kClearHudKey = 19;
constexpr int16_t kHudPositionKey = 21;
constexpr int32_t kHudRecord = -9999;
constexpr int16_t kLayerNames = 10124;
constexpr int16_t kUserDataLayer = 6;
constexpr int16_t kUserDataLabelsLayer = 7;
constexpr int16_t kClearSelectionKey = 16;
constexpr int16_t kPathSettingsKey = 17;
constexpr int32_t kAnyBodyKind = 2147483646;
constexpr int16_t kLocationKeys = 10089;
constexpr int16_t kLocationKindKey = 1;
constexpr int16_t kStationaryKind = 2;
constexpr int16_t kSpaceshipKind = 3;
constexpr int16_t kPlanetKind = 4;
constexpr int16_t kFlyKey = 27;
constexpr int16_t kNotesList = 10203;
constexpr int16_t kNotesKey = 1;
constexpr double kLongestCrossFade = 60.0;
constexpr double kFlightTolerance = 1e-5;
constexpr double kLargeBodyRadius = 3.342293562027895e-07; // 50 km, in AU
constexpr double kLowElevation = 100.0;                   // metres
constexpr double kSmallestGroundRadius = 3.342293562027895e-08; // 5 km, in AU
constexpr double kRiseShare = 0.15; // of the body's radius
constexpr double kSurfaceRate = 0.3; // radians a second at f = 1
constexpr double kMetresPerAstronomicalUnit = 149597870660.0;
constexpr double kAstronomicalUnitsPerMetre = 6.684587124055793e-12;
constexpr OSType kOldUserSelection = FourCC("USel");
constexpr int32_t kOldUserSelectionBytes = 30;
constexpr int32_t kOldRecordBytes = 24;
constexpr ClassFamilies kOldRecordFamilies =
    kClassFamilyLocation | kClassFamilySelection | kClassFamilyOptions;

std::vector<TSituation*>* sRegistry = nullptr;
TSituation* sDefault = nullptr;
std::unique_ptr<TFlowingTime> sSharedTime;
std::vector<TLocation*> sRecentLocations; // one reference each
std::unique_ptr<TSelectionList> sHistory;

const OSType kBlankKind = FourCC("    ");

bool SameText(const LString& a, const LString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.Chars(), b.Chars(), a.Length()) == 0;
}

// The stream's bytes left must hold count more.
void RequireBytes(LStream& stream, int32_t count)
{
    if (count < 0 || stream.GetLength() - stream.GetMarker() < count)
        ThrowIfError(err_ReadPastEnd);
}

// The old record of version 2: 24 bytes, a 32-bit flag and, when the flag is 1, an object with its class
// id, which is made (so that the bytes after it line up) and thrown away. An object that cannot
// be made leaves the stream misaligned: a stream error.
void SkipOldRecord(LStream& stream)
{
    RequireBytes(stream, kOldRecordBytes + 4);
    stream.SetMarker(kOldRecordBytes, streamFrom_Marker);
    if (stream.ReadSInt32() != 1)
        return;
    RequireBytes(stream, 4);
    const auto classID = OSType(stream.ReadSInt32());
    const ClassFamilies family = GetClassIDFamily(classID);
    void* made = CreateObjectByClassID(classID, kOldRecordFamilies, &stream);
    if (made == nullptr)
        ThrowIfError(err_ReadPastEnd);
    if (family == kClassFamilyLocation)
        static_cast<TLocation*>(made)->Release();
    else if (family == kClassFamilySelection)
        delete static_cast<TSelection*>(made);
    else
        delete static_cast<TOptions*>(made);
}

struct StSituationBeingRead {
    explicit StSituationBeingRead(TTimeSituation* situation) { SetSituationBeingRead(situation); }
    ~StSituationBeingRead() { SetSituationBeingRead(nullptr); }
};

// A copy of the home location, or null when there is none (no raise).
TPlanetLocation* HomeLocationOrNull()
{
    try {
        return GetDefaultPlanetLocation();
    } catch (const LException&) {
        return nullptr;
    }
}

// A vector stored as its three coordinates separated by commas; false when absent or malformed.
bool ReadVector(const TValueList& list, int16_t listId, int16_t item, TCartesian& out)
{
    LStr255 text;
    if (!list.GetStringRes(listId, item, text))
        return false;
    const std::string value = text.ToStdString();
    double x = 0.0, y = 0.0, z = 0.0;
    char end = 0;
    if (std::sscanf(value.c_str(), " %lf , %lf , %lf %c", &x, &y, &z, &end) != 3)
        return false;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return false;
    out = TCartesian(x, y, z);
    return true;
}

// The radius (AU) of the body the location stands on; 0 without one in the tree.
double BodyRadius(TPlanetLocation& location)
{
    TSituationPlanet* body = location.GetDynamicPlanet();
    return body != nullptr ? body->GetRadius() : 0.0;
}

// A location of a kind text, or null for an unknown kind (or a kind not built yet).
TLocation* MakeLocationOfKind(const LString& kind)
{
    if (SameText(kind, LStr255(kLocationKeys, kPlanetKind))) {
        return HomeLocationOrNull();
    }
    if (SameText(kind, LStr255(kLocationKeys, kStationaryKind)))
        return new TStationaryLocation;
    const SituationServices& services = GetSituationServices();
    if (SameText(kind, LStr255(kLocationKeys, kSpaceshipKind)) && services.makeSpaceshipLocation)
        return services.makeSpaceshipLocation(TCartesian(), kIdentityMatrix);
    return nullptr;
}

TLocation* MakeLocationFromStream(OSType classID, LStream& stream)
{
    if (classID == TPlanetLocation::kClassID)
        return new TPlanetLocation(stream);
    if (classID == TStationaryLocation::kClassID)
        return new TStationaryLocation(stream);
    if (classID == TSpaceShipLocation::kClassID)
        return new TSpaceShipLocation(stream);
    return nullptr;
}

} // namespace

SituationServices& GetSituationServices()
{
    static SituationServices services;
    return services;
}

// ---------------------------------------------------------------------------------------------
// Construction and destruction

TSituation::TSituation(LCommander* superCommander, bool withoutUndo) : LCommander(superCommander)
{
    MakeParts(withoutUndo);
    mOwnTime = std::make_unique<TFlowingTime>();
    mCurrentTime = mOwnTime.get();
    mCurrentTime->AddListener(this);
    if (AreTimesLinked()) {
        UseSharedTime(true);
        if (GetSituationServices().currentScene == nullptr || GetSituationServices().currentScene() == nullptr)
            mCurrentTime->SetToNow(true);
    } else {
        mCurrentTime->SetToNow(true);
    }
    RebuildBodies();
    TLocation* first = MakeFirstLocation();
    mLocalizer = std::make_unique<TLocalizer>(this);
    SetLocation(first, false, false);
    BringBodiesUpToDate();
    if (UOptions* manager = UOptions::GetProgramOptions()) {
        manager->RestoreDefaultOptions();
        manager->ApplyDefaultsToSituation(this, true);
    }
    mModified = false; // a new situation holds nothing to save
}

void TSituation::MakeParts(bool withoutUndo)
{
    if (sRegistry == nullptr)
        sRegistry = new std::vector<TSituation*>();
    sRegistry->push_back(this);
    if (!withoutUndo) {
        mUndoer = new TMultiUndoer(GetSituationServices().preferences.undoDepth);
        AddAttachment(mUndoer);
    }
    mBodies = std::make_unique<TSituationBodies>(*this);
    mSelection = std::make_unique<TSelectionList>();
    mFading = std::make_unique<TSelectionList>();
    mChangeCounter = 0;
    mOptionsList.push_back(&mOptions);
    MakeLayers();
}

void TSituation::MakeLayers()
{
    TLHList* handlers = TLHList::GetProgramList();
    if (handlers == nullptr)
        return;
    handlers->MakeLayers(this); // appends through AppendLayer
    mSearchOrder = mLayers;
    std::stable_sort(mSearchOrder.begin(), mSearchOrder.end(), [](const TLayer* a, const TLayer* b) {
        return a->GetSearchOrder() < b->GetSearchOrder();
    });
    for (TLayer* layer : mLayers) {
        TArray<TOptions*> options;
        layer->CollectOptions(options);
        for (int32_t i = 1; i <= options.GetCount(); ++i)
            mOptionsList.push_back(options[i]);
    }
    mPlanetLayer = FindLayerById(kPlanetLayerID);
    mBackgroundLayer = FindLayerById(kBackgroundLayerID);
    mConstellationLayer = FindLayerById(kConstellationLayerID);
    mStarLayer = FindLayerById(kStarLayerID);
    if (mStarLayer == nullptr)
        StarLayerMissing();
}

void TSituation::StarLayerMissing()
{
    SituationServices& services = GetSituationServices();
    const bool edition = services.hasEditionProfile && services.hasEditionProfile();
    LStr255 message(kAlertList, edition ? kNoStarLayerWithEdition : kNoStarLayer);
    if (edition) {
        const LStr255 product(kProductTextList, kProductTextItem);
        if (uint8_t at = message.Find("$", 1); at != 0)
            message.Replace(at, 1, product.Chars(), product.Length());
        if (uint8_t at = message.Find("*", 1); at != 0)
            message.Replace(at, 1, product.Chars(), product.Length());
    }
    DoAlert(0, 0, message, LStr255(), kOKTitle, kAlertHideButton, kAlertHideButton);
    if (services.exitProgram)
        services.exitProgram(1);
    else
        std::exit(1);
}

TLocation* TSituation::MakeFirstLocation()
{
    if (TPlanetLocation* home = HomeLocationOrNull())
        return home;
    // No home location: a fixed point in space, as for a program without bodies. A situation
    // always has a location.
    std::fprintf(stderr, "Nocturo: no home location; the view starts at a fixed point in space\n");
    return new TStationaryLocation;
}

TSituation::~TSituation()
{
    // The default situation may go with the commander above it (the program's end).
    if (sDefault == this)
        sDefault = nullptr;
    mAgents.DeleteAllAgents();
    if (mUndoer != nullptr) {
        RemoveAttachment(mUndoer);
        delete mUndoer;
        mUndoer = nullptr;
    }
    if (sRegistry != nullptr) {
        sRegistry->erase(std::remove(sRegistry->begin(), sRegistry->end(), this), sRegistry->end());
        if (sRegistry->empty()) {
            delete sRegistry;
            sRegistry = nullptr;
        }
    }
    if (GetSituationBeingRead() == static_cast<TTimeSituation*>(this))
        SetSituationBeingRead(nullptr);
    for (auto it = mLayers.rbegin(); it != mLayers.rend(); ++it)
        delete *it;
    mLayers.clear();
    delete ReleaseRootBody();
    mNearby.Reset();
    mSearchOrder.clear();
    mOptionsList.clear();
    mSelection.reset();
    mFading.reset();
    if (mCurrentTime != nullptr)
        mCurrentTime->RemoveListener(this);
    DropLocation();
    mLocalizer.reset();
    mOwnTime.reset();
    if (mDestination != nullptr)
        mDestination->Release();
    mDestination = nullptr;
    mFlightProfile.reset();
}

void TSituation::DropLocation()
{
    TLocation* old = mLocation;
    if (old == nullptr)
        return;
    mLocation = nullptr; // the sound order: pointer, listening, situation, release
    old->RemoveListener(this);
    old->SetSituation(nullptr);
    old->Release();
}

// ---------------------------------------------------------------------------------------------
// Program-wide

TSituation* TSituation::GetDefault()
{
    if (sDefault == nullptr)
        sDefault = new TSituation(LCommander::GetTopCommander(), true);
    return sDefault;
}

void TSituation::DeleteDefault()
{
    delete sDefault;
    sDefault = nullptr;
}

void TSituation::CreateDefaultOptions()
{
    static TSituationOptions working;
    static TSituationOptions saved;
    SetSituationOptionsPair(&working, &saved);
}

TFlowingTime& TSituation::GetSharedTime()
{
    if (!sSharedTime)
        sSharedTime = std::make_unique<TFlowingTime>();
    return *sSharedTime;
}

const std::vector<TSituation*>& TSituation::GetRegistry()
{
    static const std::vector<TSituation*> empty;
    return sRegistry != nullptr ? *sRegistry : empty;
}

bool TSituation::HasRegistry()
{
    return sRegistry != nullptr;
}

void TSituation::ClearSelectionsEverywhere()
{
    for (TSituation* situation : std::vector<TSituation*>(GetRegistry()))
        if (situation->mSharesSelectionClearing)
            situation->SetSelection(nullptr);
}

void TSituation::DeselectEverywhere(const TSelection& selection)
{
    for (TSituation* situation : std::vector<TSituation*>(GetRegistry()))
        situation->Deselect(selection, false);
}

const std::vector<TLocation*>& TSituation::GetRecentLocations()
{
    return sRecentLocations;
}

void TSituation::ClearRecentLocations()
{
    for (TLocation* location : sRecentLocations)
        location->Release();
    sRecentLocations.clear();
}

void TSituation::AddRecentLocation(TLocation* location)
{
    if (location == nullptr)
        return;
    std::unique_ptr<TPlanetLocation, void (*)(TPlanetLocation*)> home(
        HomeLocationOrNull(), [](TPlanetLocation* l) { if (l) l->Release(); });
    if (home && location->IsNearlyEqual(home.get()))
        return;
    for (TLocation* listed : sRecentLocations)
        if (location->IsNearlyEqual(listed))
            return;
    sRecentLocations.insert(sRecentLocations.begin(), location->Clone());
    const int32_t length = std::max<int32_t>(0, GetSituationServices().preferences.recentLocations);
    while (int32_t(sRecentLocations.size()) > length) {
        sRecentLocations.back()->Release();
        sRecentLocations.pop_back();
    }
}

TSelectionList& TSituation::GetSelectionHistory()
{
    if (!sHistory)
        sHistory = std::make_unique<TSelectionList>();
    return *sHistory;
}

void TSituation::UseSharedTime(bool shared)
{
    if (mCurrentTime != nullptr)
        mCurrentTime->RemoveListener(this);
    mCurrentTime = shared ? &GetSharedTime() : mOwnTime.get();
    mCurrentTime->AddListener(this);
}

LayerScene* TSituation::GetSelectionScene() const
{
    return dynamic_cast<LayerScene*>(GetScene());
}

TSituationScene* TSituation::GetScene() const
{
    const SituationServices& services = GetSituationServices();
    if (services.currentScene)
        if (TSituationScene* scene = services.currentScene(); scene && scene->GetSituation() == this)
            return scene;
    if (services.scenes)
        for (TSituationScene* scene : services.scenes())
            if (scene != nullptr && scene->GetSituation() == this)
                return scene;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layers

TLayer* TSituation::GetLayerAt(int32_t index) const
{
    return index >= 1 && index <= CountLayers() ? mLayers[size_t(index - 1)] : nullptr;
}

void TSituation::AppendLayer(TLayer* layer)
{
    if (layer != nullptr)
        mLayers.push_back(layer);
}

SkyBackground* TSituation::GetSkyBackground() const { return dynamic_cast<SkyBackground*>(mBackgroundLayer); }

double TSituation::GetDaylightLevel()
{
    const SkyBackground* background = GetSkyBackground();
    return background != nullptr ? background->GetDaylightLevel() : 1.0;
}

bool TSituation::IsDaylightOn()
{
    const SkyBackground* background = GetSkyBackground();
    return background == nullptr || background->IsDaylightOn();
}

TLayer* TSituation::FindLayerById(int32_t handlerID) const
{
    if (handlerID == 0)
        return nullptr;
    for (TLayer* layer : mLayers)
        if (layer->GetID() == handlerID)
            return layer;
    return nullptr;
}

TLayer* TSituation::FindLayerByName(const LString& text) const
{
    for (TLayer* layer : mLayers) {
        if (text.Length() == 0)
            return layer;
        if (TLayerHandler* handler = layer->GetHandler()) {
            LStr255 name;
            handler->GetName(name);
            if (name.Find(text, 1) != 0)
                return layer;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Changes and actions

void TSituation::SetModified(bool modified)
{
    if (modified == mModified)
        return;
    mModified = modified;
    LCommander::SetMenusNeedUpdate(true);
}

void TSituation::BroadcastChange(bool redraw)
{
    BroadcastMessage(redraw ? msg_SituationChangedRedraw : msg_SituationChanged);
}

void TSituation::PostAction(LAction* action)
{
    mLastActionKind = kBlankKind;
    SubmitAction(action);
    SetModified(true);
}

void TSituation::SubmitActionWithKind(LAction* action)
{
    const auto* toggler = dynamic_cast<const TToggler*>(action);
    const OSType kind = toggler != nullptr ? toggler->GetKind() : kBlankKind;
    SubmitAction(action);
    mLastActionKind = kind;
}

void TSituation::StoreSituationOptionsAsDefault()
{
    TOptions* defaults = nullptr;
    TOptions* saved = nullptr;
    GetSituationOptionsPair(defaults, saved);
    if (defaults != nullptr)
        defaults->CopyFrom(nullptr, mOptions);
}

void TSituation::ApplyDefaultSituationOptions()
{
    TOptions* defaults = nullptr;
    TOptions* saved = nullptr;
    GetSituationOptionsPair(defaults, saved);
    if (defaults != nullptr)
        mOptions.CopyFrom(this, *defaults);
}

// ---------------------------------------------------------------------------------------------
// Time, localizer and location interfaces

TTime& TSituation::GetTime()
{
    return *mCurrentTime;
}

void TSituation::GetLocalDate(SDateRec& outDate)
{
    if (mLocation != nullptr)
        mLocation->GetLocalDate(outDate);
}

double TSituation::LocalDateToJulian(const SDateRec& localDate)
{
    return mLocation != nullptr ? mLocation->LocalDateToJulian(localDate) : 0.0;
}

double TSituation::GetTimeZoneOffset()
{
    return mLocation != nullptr ? mLocation->GetTimeZoneOffset() : 0.0;
}

void TSituation::RestartDocumentStopwatch()
{
    const SituationServices& services = GetSituationServices();
    if (services.findDocument)
        if (TSituationDocument* document = services.findDocument(this))
            document->RestartStopwatch();
}

double TSituation::GetTimeChangePreference() const
{
    return GetSituationServices().preferences.timeChangePreference;
}

int32_t TSituation::GetOrientationPreference() const
{
    return GetSituationServices().preferences.orientation;
}

void TSituation::GetOrientationMatrix(TMatrix& out)
{
    if (mLocation != nullptr)
        mLocation->GetOrientationMatrix(out);
    else
        out = TMatrix(0.0, uint8_t(0));
}

TSituationPlanet* TSituation::FindPlanet(int32_t identifier)
{
    return mRootBody != nullptr ? mRootBody->FindDynamicByID(identifier) : nullptr;
}

void TSituation::SetRootBody(TDynamicPlanet* root)
{
    if (root == mRootBody)
        return;
    TDynamicPlanet* old = mRootBody;
    mRootBody = root; // first: the dying root asks to be forgotten
    mRootBodySelection.reset();
    mBody5Selection.reset();
    delete old;
    AdvanceBodyTreeGeneration(); // the selections' remembered bodies of this tree are gone
    mBodies->IncrementChangeStamp();
}

TDynamicPlanet* TSituation::ReleaseRootBody()
{
    TDynamicPlanet* root = mRootBody;
    mRootBody = nullptr;
    mRootBodySelection.reset();
    mBody5Selection.reset();
    AdvanceBodyTreeGeneration();
    mBodies->IncrementChangeStamp();
    return root;
}

void TSituation::RebuildBodies()
{
    auto* listLayer = dynamic_cast<TBodyListLayer*>(mPlanetLayer);
    if (listLayer != nullptr)
        listLayer->SetAllBodies(nullptr); // the layer's list goes before the bodies it names
    delete ReleaseRootBody();
    TLHList* handlers = TLHList::GetProgramList();
    auto* planets = handlers != nullptr ? dynamic_cast<TPlanetStandInLH*>(handlers->GetHandler(kPlanetLayerID)) : nullptr;
    TPlanetDI* database = planets != nullptr ? planets->GetBodyDatabase() : nullptr;
    if (database == nullptr)
        return; // no tree: every body query answers none
    SetRootBody(database->NewDynamicTree(mBodies.get()));
    if (listLayer != nullptr && mRootBody != nullptr)
        listLayer->SetAllBodies(GetAllBodies());
    if (mLocation != nullptr && mLocalizer != nullptr) {
        mLocation->SetSituation(this); // the location stands on the new tree's body
        BringBodiesUpToDate();
    }
}

void TSituation::BringBodiesUpToDate()
{
    if (mRootBody == nullptr)
        return;
    mRootBody->AttachToSituation(); // the frame converter exists from here on
    std::unique_ptr<TArray<TDynamicPlanet*>> bodies(GetAllBodies());
    for (int32_t index = 1; index <= bodies->GetCount(); ++index)
        (*bodies)[index]->UpdateApparentPosition(0.0);
}

TArray<TDynamicPlanet*>* TSituation::GetAllBodies() const
{
    if (mRootBody == nullptr)
        return nullptr;
    TArray<TFamilyObject*> descendants;
    mRootBody->AppendDescendants(descendants);
    auto* bodies = new TArray<TDynamicPlanet*>;
    for (int32_t index = 1; index <= descendants.GetCount(); ++index)
        if (auto* body = dynamic_cast<TDynamicPlanet*>(descendants[index]))
            bodies->AddItem(body);
    return bodies;
}

TSelection* TSituation::GetRootBodySelection()
{
    const auto& make = GetSituationServices().makeBodySelection;
    if (!mRootBodySelection && mRootBody != nullptr && make)
        mRootBodySelection.reset(make(mRootBody));
    return mRootBodySelection.get();
}

TSelection* TSituation::GetBody5Selection()
{
    const auto& make = GetSituationServices().makeBodySelection;
    if (!mBody5Selection && mRootBody != nullptr && make)
        if (TDynamicPlanet* body = mRootBody->FindDynamicByID(5))
            mBody5Selection.reset(make(body));
    return mBody5Selection.get();
}

bool TSituation::IsGeometricHorizonShown()
{
    const auto& hides = GetSituationServices().groundHidesObjects;
    return hides && hides(*this);
}

bool TSituation::IsBelowHorizon(const TSelection* selection)
{
    auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation);
    if (selection == nullptr || onBody == nullptr || IsInSpaceView())
        return false;
    // The body underfoot never hides itself (a body's selection carries its identifier).
    if (selection->IsSolarSystemBody() && int32_t(selection->GetCatalogueIndex(this)) == onBody->GetBodyID())
        return false;
    const auto& hides = GetSituationServices().groundHidesObjects;
    if (!hides || !hides(*this))
        return false;
    const double radius = BodyRadius(*onBody);
    if (!(radius > kSmallestGroundRadius))
        return false; // too small to have ground worth hiding behind
    TPolar direction;
    if (!selection->GetPosition(this, kFrameJ2000, direction))
        return false;
    TCartesian local;
    mLocalizer->ConvertVector(kFrameJ2000, kFrameLocal, TCartesian(TPolar(direction.longitude, direction.latitude, 1.0)), local);
    // The horizon dips below the level by acos(R / (R + h)) at height h.
    const double height = std::max(onBody->GetElevation(), 0.0) * kAstronomicalUnitsPerMetre;
    const double horizonCosine = -std::sin(std::acos(radius / (radius + height)));
    return local.z < horizonCosine;
}

TBodySituation& TSituation::GetBodySituation()
{
    return *mBodies;
}

void TSituation::HideAllOrbitsAndPaths()
{
    if (mRootBody == nullptr)
        return;
    mRootBody->SetOrbitShown(false, true, kAnyBodyKind);
    mRootBody->SetPathShown(false, true, kAnyBodyKind);
    mRootBody->SetLocalPathShown(false, true, kAnyBodyKind);
}

TSituationPlanet* TSituation::FindPlanetByName(const LString& name)
{
    TDynamicPlanet* found = nullptr;
    if (mRootBody != nullptr) {
        TArray<TFamilyObject*> bodies;
        mRootBody->AppendDescendants(bodies);
        for (int32_t i = 1; i <= bodies.GetCount(); ++i) {
            auto* body = dynamic_cast<TDynamicPlanet*>(bodies[i]);
            const TStaticPlanet* description = body != nullptr ? body->GetDescription() : nullptr;
            if (description == nullptr)
                continue;
            LStr255 shown;
            description->GetDisplayName(shown);
            if (SameText(shown, name))
                found = body; // the last match in the tree's order
        }
    }
    if (found != nullptr)
        return found;
    const auto& isTarget = GetSituationServices().isApplicationTarget;
    if (isTarget && isTarget())
        DoAlert(0, 0, LStr255(kAlertList, kUnknownBodyName), LStr255(), kAlertKeepTitle,
                kAlertHideButton, kAlertHideButton);
    return FindPlanet(kEarthID);
}

void TSituation::ReadBodyAdjustments(TValueList& list)
{
    TStaticPlanet* catalogue = mRootBody != nullptr ? mRootBody->GetStaticPlanet() : nullptr;
    if (catalogue == nullptr)
        return;
    for (int32_t n = 1; n <= kMaxDiameterEntries; ++n) {
        LStr255 key;
        key.AssignResource(kPreferenceKeys, kAdjustmentKey);
        key.AppendInteger(n);
        LStr255 value;
        if (!list.GetString(key, value))
            continue; // gaps are allowed
        LStr255 name;
        double adjustment = 0.0;
        if (!ParseDiameterEntry(value, name, adjustment))
            continue;
        TStaticPlanet* body = nullptr;
        for (int32_t kind : {1, 3, 7, AnyBodyKind}) {
            if ((body = catalogue->FindByNameAndKind(name, kind)) != nullptr)
                break;
        }
        if (body == nullptr)
            continue;
        if (TDynamicPlanet* dynamic = mRootBody->FindDynamicByID(body->GetIdentifier()))
            dynamic->SetDisplayDiameter(adjustment, false);
    }
}

void TSituation::WriteBodyAdjustments(TValueList& list)
{
    if (mRootBody == nullptr)
        return;
    int32_t counter = 1;
    mRootBody->WriteDisplayDiameters(counter, list, false);
}

void TSituation::ReadBodyEntries(TValueList& list, bool reset)
{
    if (mRootBody == nullptr)
        return;
    // A complete state starts from no marked places; a change clears only the bodies it names.
    if (reset)
        mRootBody->ClearLocationMarkers(true);
    else
        mRootBody->ReadMarkerReset(list);
    TStaticPlanet* catalogue = mRootBody->GetStaticPlanet();
    if (catalogue == nullptr)
        return;
    // Each group has its header key, so there are never more groups than entries.
    const int32_t most = list.GetCount();
    for (int32_t n = 1; n <= most; ++n) {
        LStr255 key;
        LStr255 header;
        if (!list.GetString(MakeNumberedKey(kGroupKeys, kMarkedPrefix, kMarkedHeader, key, n, 0),
                            header))
            break; // the groups end at the first gap
        int32_t position = 1;
        LStr255 name;
        LStr255 field;
        ReadCommaField(header, position, name, true);
        ReadCommaField(header, position, field, true);
        const int32_t kind = field.ToInteger();
        ReadCommaField(header, position, field, true);
        const int32_t count = field.ToInteger();
        if (TStaticPlanet* body = catalogue->FindByNameAndKind(name, kind))
            body->ReadMarkedLocations(list, n, count);
    }
}

void TSituation::WriteBodyEntries(TValueList& list)
{
    if (mRootBody == nullptr)
        return;
    int32_t counter = 1;
    mRootBody->WriteLocationMarkers(list, counter);
}

bool TSituation::IsOnBodyWithinElevation(double metres) const
{
    auto* planet = dynamic_cast<TPlanetLocation*>(mLocation);
    return planet != nullptr && planet->GetElevation() <= metres;
}

void TSituation::ListenToMessage(TMessage& message)
{
    const MessageT code = message.GetMessage();
    switch (code) {
    case msg_LocationChanged:
    case msg_SurfaceCoordinatesChanged:
    case msg_ElevationChanged:
    case msg_TimeChanging:
    case msg_DaylightSavingChanged:
        ++mChangeCounter;
        mBodies->IncrementChangeStamp();
        BroadcastMessage(message);
        break;
    case msg_TimeChanged:
    case msg_TimeZoneChanged:
    case msg_FlowModeChanged:
    case msg_TimeChangedOnSmallBody:
    case 10022:
        BroadcastMessage(message);
        break;
    case kSpaceshipButtonMessage:
        ToggleSpaceshipFromButton();
        break;
    case msg_LocationDying:
        if (static_cast<TLocationMessage&>(message).GetLocation() == mLocation)
            mLocation = nullptr; // it is going: forget it without touching it again
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Settings

void TSituation::ReadValues(TValueList& list, bool reset)
{
    SetTimesLinked(false);
    StSituationBeingRead reading(this);

    double crossFade = 0.0;
    if (list.GetDoubleRes(kViewKeys, kCrossFadeKey, crossFade) && std::isfinite(crossFade) &&
        crossFade > 0.01)
        if (TSituationScene* scene = GetScene())
            scene->StartCrossFade(std::min(crossFade, kLongestCrossFade));

    void* block = nullptr;
    int32_t count = 0;
    if (list.GetValueDataRes(kNotesList, kNotesKey, &block, count)) {
        if (count > 0)
            mNotes.assign(static_cast<const char*>(block), size_t(count));
        std::free(block);
    }

    mCurrentTime->ReadValueList(list);
    ReadLocationValues(list);
    mCurrentTime->ReadValueList(list);

    int32_t orientation = 0;
    if (list.GetLongRes(kSituationKeys, kOrientationKey, orientation))
        mLocalizer->SetOrientationMode(orientation);

    ReadSelectionValues(list);

    if (UOptions* manager = UOptions::GetProgramOptions()) {
        manager->StoreSituationAsDefaults(this);
        manager->ReadDefaultsFromValueList(list);
        manager->ApplyDefaultsToSituation(this, false);
    } else {
        mOptions.ReadValueList(list);
    }
    BroadcastMessage(msg_SelectionChanging);
    ReadBodyPaths(list);
    ReadBodyAdjustments(list);
    ReadBodyEntries(list, reset);
    mAgents.ReadFromValueList(list);
    LCommander::SetMenusNeedUpdate(true);
}

void TSituation::ShowUserDataLayers()
{
    // An old document that held a user-data selection shows the two user-data layers and their
    // labels.
    for (int16_t item : {kUserDataLayer, kUserDataLabelsLayer}) {
        TLayer* layer = FindLayerByName(LStr255(kLayerNames, item));
        if (layer == nullptr)
            continue;
        TArray<TOptions*> options;
        layer->CollectOptions(options);
        for (int32_t i = 1; i <= options.GetCount(); ++i) {
            options[i]->SetOn(true);
            if (auto* labels = dynamic_cast<TLabelOptions*>(options[i]))
                labels->SetLabelsShown(true);
        }
    }
}

void TSituation::CollectSelectionLabels(LayerScene* scene)
{
    // The preference holds 0x00RRGGBB.
    const uint32_t packed = GetSituationServices().preferences.selectionLabelColour;
    const RGBColor colour{uint16_t(((packed >> 16) & 0xFF) * 257), uint16_t(((packed >> 8) & 0xFF) * 257),
                          uint16_t((packed & 0xFF) * 257)};
    for (TSelection* object : mSelection->Items())
        object->CollectName(scene, colour);
    for (TSelection* object : mFading->Items())
        object->CollectName(scene, colour);
}

void TSituation::ReadBodyPaths(TValueList& list)
{
    if (mRootBody == nullptr)
        return;
    // Lists of format version 2 on carry path settings only when they say so.
    bool carried = list.mVersion < 2;
    if (!carried)
        list.GetBoolRes(kSituationKeys, kPathSettingsKey, carried);
    if (!carried)
        return;
    bool hide = false;
    if (list.GetBoolRes(kSituationKeys, kHidePathsKey, hide) && hide)
        HideAllOrbitsAndPaths();
    mRootBody->ReadOrbitSettingsTree(list);
}

void TSituation::ReadLocationValues(TValueList& list)
{
    bool fly = false;
    list.GetBoolRes(kLocationKeys, kFlyKey, fly);
    if (!fly && mLocation != nullptr && mLocation->AcceptsValueList(list)) {
        // The location reads quietly; a list that moved the observer up or down (an undone
        // height change) is told to the situation's listeners, as the location tells its own
        // steps, so that the tool bar's place text follows.
        const double elevation = mLocation->GetElevation();
        mLocation->ReadFromValueList(list);
        if (mLocation->GetElevation() != elevation) {
            TLocationMessage moved(msg_ElevationChanged, mLocation);
            BroadcastMessage(moved);
        }
        return;
    }
    LStr255 kind;
    if (!list.GetStringRes(kLocationKeys, kLocationKindKey, kind))
        return;
    TLocation* made = MakeLocationOfKind(kind);
    if (made == nullptr)
        return; // an unknown kind leaves the location as it is
    if (this == sDefault) {
        SetLocation(made, false, false);
        made->ReadFromValueList(list);
        return;
    }
    TSituation* scratch = GetDefault();
    scratch->SetLocation(made, false, false);
    made->ReadFromValueList(list);
    SetLocation(scratch->GetLocation()->Clone(), false, fly);
}

void TSituation::ReadSelectionValues(TValueList& list)
{
    const SituationServices& services = GetSituationServices();
    const bool hudKeys = services.hudKeysEnabled && services.hudKeysEnabled();
    bool flag = false;
    if (hudKeys && list.GetBoolRes(kSituationKeys, kClearHudKey, flag) && flag && services.clearHudObject)
        services.clearHudObject();
    if (hudKeys && list.GetBoolRes(kSituationKeys, kHudObjectKey, flag) && flag) {
        // The head-up display's object instead of a selection: the selection stays.
        std::unique_ptr<TSelection> object(CreateSelectionFromValueList(list, kHudRecord));
        if (object && services.setHudObject) {
            TCartesian position;
            const bool placed = ReadVector(list, kSituationKeys, kHudPositionKey, position);
            services.setHudObject(object.release(), placed ? &position : nullptr);
        }
        return;
    }
    bool clear = false;
    if (list.GetBoolRes(kSituationKeys, kClearSelectionKey, clear) && clear)
        SetSelection(nullptr);
    int32_t n = 0;
    if (!list.GetLongRes(kSituationKeys, kSelectionCountKey, n) || n <= 0)
        return;
    n = std::min(n, list.GetCount()); // every record needs at least one key
    bool deselect = false;
    list.GetBoolRes(kSituationKeys, kDeselectKey, deselect);
    // A complete selection (cleared first) is appended from record n down to 1, so that the
    // order written comes back; an incremental change puts each at the front as written.
    for (int32_t k = n; k >= 1; --k) {
        std::unique_ptr<TSelection> record(CreateSelectionFromValueList(list, k));
        if (!record || !record->IsObject())
            continue;
        if (deselect)
            Deselect(*record, false);
        else
            AddToSelection(record.get(), !clear, false);
    }
}

void TSituation::WriteValues(TValueList& list)
{
    StSituationBeingRead writing(this);
    mCurrentTime->WriteValueList(list);
    void* block = AllocBlock(uint32_t(mNotes.size()));
    if (block != nullptr || mNotes.empty()) {
        if (!mNotes.empty())
            std::memcpy(block, mNotes.data(), mNotes.size());
        // The notes are stored also where adding keys is switched off.
        const bool allowAdd = list.mAllowAdd;
        list.mAllowAdd = true;
        list.SetBlockRes(kNotesList, kNotesKey, block, int32_t(mNotes.size()), false);
        list.mAllowAdd = allowAdd;
    }
    if (mLocation != nullptr)
        mLocation->WriteToValueList(list);
    list.SetLongRes(kSituationKeys, kOrientationKey, mLocalizer->GetOrientationMode(), false);
    list.SetBoolRes(kSituationKeys, kClearSelectionKey, true, false);
    list.SetBoolRes(kSituationKeys, kDeselectKey, false, false);
    const int32_t n = mSelection->GetCount();
    list.SetLongRes(kSituationKeys, kSelectionCountKey, n, false);
    for (int32_t i = 1; i <= n; ++i)
        mSelection->GetAt(i)->WriteValueList(list, n + 1 - i);
    if (UOptions* manager = UOptions::GetProgramOptions()) {
        manager->StoreSituationAsDefaults(this);
        manager->WriteDefaultsToValueList(list);
    } else {
        mOptions.WriteValueList(list);
    }
    list.SetBoolRes(kSituationKeys, kPathSettingsKey, true, false);
    list.SetBoolRes(kSituationKeys, kHidePathsKey, true, false);
    if (mRootBody != nullptr)
        mRootBody->WriteOrbitSettingsTree(list, true);
    WriteBodyAdjustments(list);
    WriteBodyEntries(list);
    mAgents.WriteToValueList(list);
}

void TSituation::WriteStream(LStream& stream, int32_t version)
{
    StSituationBeingRead writing(this);
    gStreamVersion = version;
    mCurrentTime->WriteStream(stream, version);
    if (mLocation != nullptr)
        mLocation->WriteToStream(stream, version);
    if (version >= 4)
        stream.WriteSInt32(mLocalizer->GetOrientationMode());
    stream.WriteSInt32(mSelection->GetCount());
    for (TSelection* object : mSelection->Items())
        object->WriteStream(stream); // its class code first
    if (UOptions* manager = UOptions::GetProgramOptions()) {
        manager->StoreSituationAsDefaults(this);
        manager->WriteDefaultsToStream(stream, version);
    } else {
        mOptions.WriteStream(stream, version);
    }
    if (mRootBody != nullptr) {
        mRootBody->WriteOrbitFlagsStream(stream); // each part ends with its own 0
        mRootBody->WriteDisplayDiametersStream(stream);
    } else {
        stream.WriteSInt32(0); // no body tree: both body parts empty
        stream.WriteSInt32(0);
    }
}

void TSituation::ReadStream(LStream& stream, int32_t version)
{
    if (version < kOldestStreamVersion || version > kCurrentStreamVersion)
        ThrowError(err_AssertFailed, "the view's stream version is not one this program reads");
    SetTimesLinked(false);
    StSituationBeingRead reading(this);
    gStreamVersion = version;

    RequireBytes(stream, 4);
    (void)stream.ReadSInt32();
    mCurrentTime->ReadStream(stream, version);

    RequireBytes(stream, 4);
    const auto classID = OSType(stream.ReadSInt32());
    TLocation* location = MakeLocationFromStream(classID, stream); // raises on a short record
    if (location == nullptr)
        ThrowIfError(err_ReadPastEnd); // not a location: the old one stays
    SetLocation(location, false, false);

    int32_t orientation = 4805;
    if (version >= 4) {
        RequireBytes(stream, 4);
        orientation = stream.ReadSInt32();
    }
    mLocalizer->SetOrientationMode(orientation);

    // Version 2 keeps an older record here that the document reads again after the situation.
    int32_t remembered = -1;
    if (version == 2) {
        remembered = stream.GetMarker();
        SkipOldRecord(stream);
    }

    SetSelection(nullptr);
    bool oldUserSelection = false;
    RequireBytes(stream, 4);
    const int32_t n = stream.ReadSInt32();
    // Every record has at least its class id; the count is compared without multiplying it.
    if (n < 0 || n > (stream.GetLength() - stream.GetMarker()) / 4)
        ThrowIfError(err_ReadPastEnd);
    for (int32_t k = n; k >= 1; --k) {
        RequireBytes(stream, 4);
        const auto id = OSType(stream.ReadSInt32());
        std::unique_ptr<TSelection> object(CreateSelectionFromStream(id, stream));
        if (!object) {
            if (id != kOldUserSelection)
                ThrowIfError(err_ReadPastEnd); // its length is unknown: nothing after it reads
            RequireBytes(stream, kOldUserSelectionBytes);
            stream.SetMarker(kOldUserSelectionBytes, streamFrom_Marker);
            oldUserSelection = true;
            continue;
        }
        AddToSelection(object.get(), false, false);
    }
    if (UOptions* manager = UOptions::GetProgramOptions()) {
        manager->ReadDefaultsFromStream(stream, version);
        if (GetSituationServices().preferences.reloadDefaultsForOldDocuments)
            manager->ReloadDefaults(UOptions::kEverything);
        manager->ApplyDefaultsToSituation(this, false);
    } else {
        RequireBytes(stream, 4);
        (void)stream.ReadSInt32();
        mOptions.ReadStream(stream, version);
    }
    if (oldUserSelection)
        ShowUserDataLayers();
    BroadcastMessage(msg_SelectionChanging);
    if (mRootBody != nullptr) {
        HideAllOrbitsAndPaths();
        mRootBody->ReadOrbitFlagsStream(stream);
        mRootBody->ReadDisplayDiametersStream(stream);
    } else {
        RequireBytes(stream, 8);
        (void)stream.ReadSInt32();
        (void)stream.ReadSInt32();
    }
    if (remembered >= 0)
        stream.SetMarker(remembered, streamFrom_Start);
    LCommander::SetMenusNeedUpdate(true);
}

// ---------------------------------------------------------------------------------------------
// Applying settings

void TSituation::ApplyValues(std::unique_ptr<TValueList>& list, bool sendToDome, bool reset,
                             bool dispose)
{
    if (!list)
        return;
    SetModified(true);
    SituationServices& services = GetSituationServices();
    if (sendToDome && services.hasDomeNetworking && services.hasDomeNetworking() &&
        services.sendDomeState)
        services.sendDomeState(this, *list, reset);
    list->mState = false;
    TSituationDocument* document = services.findDocument ? services.findDocument(this) : nullptr;
    if (document != nullptr) {
        document->ApplyValueList(*list, reset);
    } else {
        if (reset)
            ResetToDefaults(0.0);
        ReadValues(*list, reset);
        if (TSituationScene* scene = GetScene())
            scene->ReadViewValues(*list);
    }
    BroadcastChange(false);
    if (dispose)
        list.reset();
}

void TSituation::ApplyValuesUndoable(std::unique_ptr<TValueList>& list, const LString& undoText,
                                     const LString& redoText, bool reset, bool whole,
                                     std::unique_ptr<TValueList> before)
{
    if (!list)
        return;
    SituationServices& services = GetSituationServices();
    if (services.hasDomeNetworking && services.hasDomeNetworking() && services.sendDomeState)
        services.sendDomeState(this, *list, reset);
    TSituationDocument* document = services.findDocument ? services.findDocument(this) : nullptr;
    std::unique_ptr<LStream> snapshot;
    if (reset || whole) {
        if (document != nullptr) {
            snapshot = std::make_unique<TFastHandleStream>(2000);
            document->WriteStream(*snapshot, kCurrentStreamVersion);
            snapshot->SetMarker(0, streamFrom_Start);
        }
    } else if (!before) {
        before = std::make_unique<TValueList>(*list);
        before->mState = true;
        before->mAllowAdd = false;
        WriteValues(*before);
        before->mAllowAdd = true;
    }
    try {
        ApplyValues(list, false, reset, false);
    } catch (...) {
        // Half applied: put back what the change replaced, then pass the error on.
        if (before) {
            std::unique_ptr<TValueList> restore = std::move(before);
            try {
                ApplyValues(restore, false, false, false);
            } catch (...) {
            }
        } else if (snapshot && document != nullptr) {
            snapshot->SetMarker(0, streamFrom_Start);
            try {
                document->ReadStateStream(*snapshot, kCurrentStreamVersion);
            } catch (...) {
            }
        }
        throw;
    }
    if (!reset && !whole) {
        PostAction(new TValueListAction(std::move(before), std::move(list), *this, undoText,
                                        redoText, true));
        return;
    }
    if (snapshot && document != nullptr)
        PostAction(new TUberAction(std::move(snapshot), *document, undoText, redoText, true));
    list.reset();
}

void TSituation::ApplyValuesUndoableByIds(std::unique_ptr<TValueList>& list, int16_t listId,
                                          int16_t item, bool reset, bool whole,
                                          std::unique_ptr<TValueList> before)
{
    ApplyValuesUndoable(list, LStr255(listId, item), LStr255(int16_t(listId + 1), item), reset,
                        whole, std::move(before));
}

void TSituation::ApplyValuesUndoable(std::unique_ptr<TValueList> values, const LStr255& undoText,
                                     const LStr255& redoText)
{
    ApplyValuesUndoable(values, undoText, redoText, false, false, nullptr);
}

void TSituation::ApplyValuesUndoableByIds(std::unique_ptr<TValueList> values, int16_t listId,
                                          int16_t item)
{
    ApplyValuesUndoableByIds(values, listId, item, false, false, nullptr);
}

void TSituation::ApplyValuesUndoable(std::unique_ptr<TValueList> values, int16_t listId,
                                     int16_t item)
{
    ApplyValuesUndoableByIds(values, listId, item, false, false, nullptr);
}

void TSituation::ApplyValuesUndoableWithRecord(std::unique_ptr<TValueList> values, int16_t listId,
                                               int16_t item, std::unique_ptr<TValueList> record)
{
    ApplyValuesUndoableByIds(values, listId, item, false, false, std::move(record));
}

void TSituation::ResetToDefaults(double crossFadeSeconds)
{
    if (TSituationScene* scene = GetScene(); scene && crossFadeSeconds > 0.01)
        scene->StartCrossFade(std::min(crossFadeSeconds, kLongestCrossFade));
    FinishAllAgents();
    if (TPlanetLocation* home = HomeLocationOrNull())
        SetLocation(home, false, false);
    mLocalizer->SetOrientationMode(4805);
    SetSelection(nullptr);
    mCurrentTime->SetResumeMode(kFlowStopped);
    mCurrentTime->SetToNow(true);
    if (TSituationScene* scene = GetScene())
        scene->ResetView();
    if (UOptions* manager = UOptions::GetProgramOptions()) {
        manager->RestoreDefaultOptions();
        manager->ApplyDefaultsToSituation(this, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Location and flights

void TSituation::SetLocation(TLocation* location, bool addToRecent, bool fly)
{
    if (location == nullptr)
        return;
    if (addToRecent)
        AddRecentLocation(location);
    mFlightActive = false;
    const SSituationPreferences& preferences = GetSituationServices().preferences;
    auto* newOnBody = dynamic_cast<TPlanetLocation*>(location);
    auto* currentOnBody = dynamic_cast<TPlanetLocation*>(mLocation);
    if (mLocation == nullptr || !preferences.animateLocationChanges)
        fly = false;
    if (fly && newOnBody != nullptr && !preferences.animateBetweenBodies &&
        (currentOnBody == nullptr || currentOnBody->GetBodyID() != newOnBody->GetBodyID()))
        fly = false;
    mFlightProfile.reset();
    if (fly) {
        if (mDestination != nullptr && mDestination != location)
            mDestination->Release();
        mDestination = location;
        mFlightActive = true;
        mRiseDone = newOnBody != nullptr && preferences.skipRiseOnSameBody &&
                    currentOnBody != nullptr && currentOnBody->GetBodyID() == newOnBody->GetBodyID();
        return;
    }
    if (mDestination != nullptr && mDestination != location)
        mDestination->Release();
    mDestination = nullptr;
    mRiseDone = true;
    ReplaceLocation(location);
}

void TSituation::ReplaceLocation(TLocation* location)
{
    if (location == nullptr || location == mLocation)
        return; // the location in force is never released before it is used
    SetModified(true);
    DropLocation();
    mLocation = location;
    location->SetSituation(this);
    location->AddListener(this);
    location->MarkForUpdate();
    ++mChangeCounter;
    TLocationMessage changed(msg_LocationChanged, location);
    BroadcastMessage(changed);
    TLocationMessage took(msg_SituationTookLocation, location);
    BroadcastMessage(took);
}

void TSituation::CopyTimeAndLocation(TSituation& other)
{
    if (&other == this)
        return;
    if (other.mLocation != nullptr)
        SetLocation(other.mLocation->Clone(), false, false);
    mCurrentTime->SetJulianDate(other.mCurrentTime->GetJulianDate());
}

void TSituation::ClearFlight()
{
    if (mDestination != nullptr)
        mDestination->Release();
    mDestination = nullptr;
    mFlightActive = false;
    mRiseDone = true;
    mFlightProfile.reset();
}

bool TSituation::ShouldFlyTo(TLocation* destination)
{
    if (destination == nullptr || mLocation == nullptr)
        return false;
    auto* there = dynamic_cast<TPlanetLocation*>(destination);
    auto* here = dynamic_cast<TPlanetLocation*>(mLocation);
    if ((there != nullptr && there->GetElevation() < 0.0) || (here != nullptr && here->GetElevation() < 0.0))
        return false;
    return !mLocation->IsNearlyEqual(destination);
}

void TSituation::FinishFlight()
{
    TLocation* destination = mDestination;
    mDestination = nullptr;
    mFlightProfile.reset();
    mFlightActive = false;
    mRiseDone = true;
    ReplaceLocation(destination);
}

void TSituation::StepFlight(TSituationScene* scene)
{
    if (mDestination == nullptr)
        return;
    if (!mFlightActive || !ShouldFlyTo(mDestination)) {
        FinishFlight();
        return;
    }
    bool moved = !mRiseDone && StepRise(scene);
    if (!moved) {
        mRiseDone = true;
        moved = StepSurface(scene) || StepSpace(scene) || StepDescent(scene);
    }
    if (!moved) {
        FinishFlight();
        return;
    }
    if (scene != nullptr)
        scene->SetKeepAnimating();
}

bool TSituation::StepElevation(TPlanetLocation& here, double target, TSituationScene* scene)
{
    const double e = here.GetElevation();
    // Finished when e reaches the target, or when they are within 1e-5 of their size (at least
    // 1 m): a descent to sea level must end although (d - e) / (d + e) is then 0/0.
    const double tolerance = kFlightTolerance * std::max(std::fabs(target) + std::fabs(e), 1.0);
    if (e == target || !(std::fabs(target - e) > tolerance) || scene == nullptr)
        return false;
    const bool climbing = target > e;
    const double step = here.ComputeElevationStep(scene->GetFrameSeconds(), climbing);
    if (!(step != 0.0))
        return false; // no frame to step in
    const double next =
        climbing ? std::clamp(e + step, e, target) : std::clamp(e + step, target, e);
    here.SetElevation(next, true);
    // A target the location's own limits keep it from (below its lowest elevation) ends the
    // phase where the location stopped, rather than stepping at it for ever.
    return here.GetElevation() != e;
}

bool TSituation::StepRise(TSituationScene* scene)
{
    auto* here = dynamic_cast<TPlanetLocation*>(mLocation);
    if (here == nullptr)
        return false;
    auto* there = dynamic_cast<TPlanetLocation*>(mDestination);
    if (there != nullptr && there->GetBodyID() == here->GetBodyID() &&
        SurfaceAngle(*here, *there) < kFlightTolerance)
        return false; // the very same spot: straight down or up
    const double target = BodyRadius(*here) * kRiseShare * kMetresPerAstronomicalUnit;
    if (here->GetElevation() >= target)
        return false; // high enough already: the rise never descends
    return StepElevation(*here, target, scene);
}

double TSituation::SurfaceAngle(TPlanetLocation& here, TPlanetLocation& there)
{
    const TCartesian a(TPolar(here.GetLongitude(), here.GetLatitude(), 1.0));
    const TCartesian b(TPolar(there.GetLongitude(), there.GetLatitude(), 1.0));
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return std::acos(std::clamp(dot, -1.0, 1.0));
}

bool TSituation::StepSurface(TSituationScene* scene)
{
    auto* here = dynamic_cast<TPlanetLocation*>(mLocation);
    auto* there = dynamic_cast<TPlanetLocation*>(mDestination);
    if (here == nullptr || there == nullptr || here->GetBodyID() != there->GetBodyID())
        return false;
    const double a = SurfaceAngle(*here, *there);
    if (!(a >= kFlightTolerance))
        return false;
    const double frame = scene != nullptr ? scene->GetFrameSeconds() : 0.0;
    const double factor =
        TFlightProfile::SanitiseSpeedFactor(GetSituationServices().preferences.flightSpeed);
    double rate = factor * kSurfaceRate * frame;
    // Slower near the ground: the elevation's share of the horizon distance at that height.
    const double height = std::max(here->GetElevation(), 0.0) * kAstronomicalUnitsPerMetre;
    const double radius = BodyRadius(*here);
    const double horizon = std::sqrt(height * (2.0 * radius + height));
    const double share = horizon > 0.0 ? height / horizon : 1.0;
    rate *= std::clamp(share, 0.1, 1.0);
    const double step = std::clamp(rate, kFlightTolerance, a);
    // Turns the surface direction toward the destination's about the axis normal to both.
    const TCartesian u(TPolar(here->GetLongitude(), here->GetLatitude(), 1.0));
    const TCartesian w(TPolar(there->GetLongitude(), there->GetLatitude(), 1.0));
    const double sinA = std::sin(a);
    TCartesian next = w;
    if (step < a && sinA > 0.0) {
        const double p = std::sin(a - step) / sinA;
        const double q = std::sin(step) / sinA;
        next = TCartesian(p * u.x + q * w.x, p * u.y + q * w.y, p * u.z + q * w.z);
    }
    const TPolar direction(next);
    here->SetLatitude(direction.latitude, false, false);
    here->SetLongitude(direction.longitude, false, false, true);
    return true;
}

bool TSituation::LocateDestination(TCartesian& outPosition, TMatrix& outOrientation)
{
    // A copy of the destination placed in this situation for a moment, at the present time and
    // with this situation's bodies, so that a place on a body moves with the body.
    TLocation* probe = mDestination != nullptr ? mDestination->Clone() : nullptr;
    if (probe == nullptr)
        return false;
    probe->SetSituation(this);
    probe->GetPosition(kFrameJ2000, outPosition);
    probe->GetOrientationMatrix(outOrientation);
    probe->SetSituation(nullptr);
    probe->Release();
    return std::isfinite(outPosition.x) && std::isfinite(outPosition.y) &&
           std::isfinite(outPosition.z);
}

bool TSituation::StepSpace(TSituationScene* scene)
{
    auto* hereOnBody = dynamic_cast<TPlanetLocation*>(mLocation);
    auto* thereOnBody = dynamic_cast<TPlanetLocation*>(mDestination);
    if (hereOnBody != nullptr && thereOnBody != nullptr &&
        hereOnBody->GetBodyID() == thereOnBody->GetBodyID())
        return false; // along the surface, not through space
    if (scene == nullptr)
        return false; // no frames to fly in
    TCartesian target;
    TMatrix targetOrientation;
    if (!LocateDestination(target, targetOrientation))
        return false;

    if (hereOnBody != nullptr) {
        // The body is left only once the view has come to rest.
        if (!scene->IsTrackingSettled())
            return true;
        TCartesian position;
        TMatrix orientation;
        hereOnBody->GetPosition(kFrameJ2000, position);
        hereOnBody->GetOrientationMatrix(orientation);
        auto* point = new TStationaryLocation;
        point->SetPosition(kFrameJ2000, position);
        point->SetOrientationMatrix(orientation);
        ReplaceLocation(point);
    }
    auto* point = dynamic_cast<TStationaryLocation*>(mLocation);
    if (point == nullptr)
        return false;
    point->SetAutoRevolving(false); // a flight does not revolve about the centre
    point->SetTargetOrientation(targetOrientation);

    TCartesian here;
    point->GetPosition(kFrameJ2000, here);
    TCartesian toTarget;
    SubtractVectors(toTarget, target, here);
    const double distance = toTarget.Length();
    if (!mFlightProfile) {
        mFlightProfile = std::make_unique<TFlightProfile>(
            distance, GetSituationServices().preferences.flightSpeed);
        point->RestartTurning(); // the turn counts from the start of the phase
    }
    const double step = mFlightProfile->Step(scene->GetFrameSeconds(), distance);
    if (step > 0.0 && distance > 0.0) {
        toTarget.Scale(step / distance);
        AddVectors(here, here, toTarget);
        point->SetPosition(kFrameJ2000, here);
    }
    TLocationMessage changed(msg_LocationChanged, point);
    BroadcastMessage(changed);
    TLocationMessage took(msg_SituationTookLocation, point);
    BroadcastMessage(took);
    if (mFlightProfile->IsFinished()) {
        mFlightProfile.reset();
        return false;
    }
    return true;
}

bool TSituation::StepDescent(TSituationScene* scene)
{
    auto* there = dynamic_cast<TPlanetLocation*>(mDestination);
    if (there == nullptr)
        return false;
    auto* here = dynamic_cast<TPlanetLocation*>(mLocation);
    if (here == nullptr || here->GetBodyID() != there->GetBodyID()) {
        // Arrival from space: on the destination's body, as high as the observer is now.
        TCartesian from;
        const bool placed = mLocation != nullptr;
        if (placed)
            mLocation->GetPosition(kFrameJ2000, from);
        auto* arrival = dynamic_cast<TPlanetLocation*>(there->Clone());
        if (arrival == nullptr)
            return false;
        ReplaceLocation(arrival);
        if (placed)
            arrival->SetElevation(arrival->ComputeElevationAt(from), false);
        here = arrival;
    }
    return StepElevation(*here, there->GetElevation(), scene);
}

void TSituation::LeaveSurface(bool addToRecent, bool undoable, int16_t listId, int16_t item)
{
    if (mLocation == nullptr)
        return;
    const SituationServices& services = GetSituationServices();
    TMatrix orientation;
    TCartesian position;
    if (auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation)) {
        const double elevation = onBody->GetElevation();
        const double lift = services.leaveSurfaceKilometres ? services.leaveSurfaceKilometres() : 0.0;
        if (BodyRadius(*onBody) > kLargeBodyRadius && elevation < kLowElevation &&
            std::isfinite(lift) && lift > 0.0) {
            // Out of the ground a little first, so that the body does not fill the view.
            onBody->SetElevation(elevation + lift * 1000.0, false);
            onBody->GetPosition(kFrameJ2000, position);
            onBody->SetElevation(elevation, false);
        } else {
            onBody->GetPosition(kFrameJ2000, position);
        }
        onBody->GetOrientationMatrix(orientation);
    } else {
        mLocation->GetPosition(kFrameJ2000, position);
    }
    TLocation* inSpace = nullptr;
    if (IsShiftKeyDown() && services.makeSpaceshipLocation)
        inSpace = services.makeSpaceshipLocation(position, orientation);
    if (inSpace == nullptr) {
        auto* point = new TStationaryLocation;
        point->SetPosition(kFrameJ2000, position);
        point->SetOrientationMatrix(orientation);
        inSpace = point;
    }
    if (undoable)
        ApplyLocation(inSpace, addToRecent, false, nullptr, false, true, listId, item);
    else
        SetLocation(inSpace, addToRecent, false);
}

bool TSituation::GetDestinationName(LString& outName)
{
    outName.AssignBytes(nullptr, 0);
    if (mDestination == nullptr)
        return false;
    mDestination->GetName(outName, false);
    return true;
}

void TSituation::ApplyLocation(TLocation* location, bool addToRecent, bool fly,
                               TSelection* selection, bool withSelection, bool undoable,
                               int16_t listId, int16_t item)
{
    if (location == nullptr)
        return;
    if (addToRecent)
        AddRecentLocation(location);
    auto list = std::make_unique<TValueList>(true, 2);
    location->WriteToValueList(*list);
    list->SetBoolRes(kLocationKeys, kFlyKey, fly, false);
    if (selection != nullptr && withSelection) {
        selection->SetKeepCentred(true); // its record's centring flag (10107/42)
        selection->WriteValueList(*list, 0);
    }
    location->Release(); // the situation makes its own from the list
    if (undoable)
        ApplyValuesUndoableByIds(list, listId, item, false, true, nullptr);
    else
        ApplyValues(list, true, false, true);
}

void TSituation::ApplyRefraction(int32_t frame, TPolar& ioPosition)
{
    auto* planet = dynamic_cast<TPlanetLocation*>(mLocation);
    if (planet == nullptr || !planet->IsOnEarth())
        return;
    const double h = planet->GetElevation();
    if (!(h >= 0.0 && h <= 43000.0))
        return;
    TPolar local = ioPosition;
    if (frame != kFrameLocal) {
        TCartesian v(ioPosition);
        TCartesian out;
        mLocalizer->ConvertVector(frame, kFrameLocal, v, out);
        local = TPolar(out);
    }
    if (!RefractAltitude(local.latitude, h))
        return;
    if (frame == kFrameLocal) {
        ioPosition.longitude = local.longitude;
        ioPosition.latitude = local.latitude;
        return;
    }
    const double radius = ioPosition.radius;
    TCartesian v(local);
    TCartesian out;
    mLocalizer->ConvertVector(kFrameLocal, frame, v, out);
    TPolar back(out);
    ioPosition.longitude = back.longitude;
    ioPosition.latitude = back.latitude;
    ioPosition.radius = radius;
}

// ---------------------------------------------------------------------------------------------
// Objects near the guide centre

void TSituation::BeginNearbySearch(const TCartesian& centre, int32_t frame)
{
    mNearby.Reset();
    TCartesian observer;
    if (mLocation != nullptr)
        mLocation->GetPosition(kFrameJ2000, observer);
    TCartesian inJ2000;
    TCartesian inSupergalactic;
    mLocalizer->ConvertVector(frame, kFrameJ2000, centre, inJ2000);
    mLocalizer->ConvertVector(frame, kFrameSupergalactic, centre, inSupergalactic);
    mNearby.Begin(inJ2000, inSupergalactic, observer, mOptions.GetNearbyLimit());
}

void TSituation::PrepareNearbySearch()
{
    bool centred = false;
    const auto& isCentred = GetSituationServices().isCentredGuideOptions;
    if (isCentred)
        for (const TOptions* options : mOptionsList)
            if (isCentred(options)) {
                centred = true;
                break;
            }
    if (!mOptions.IsNearbySearchOn() || mOptions.GetNearbyLimit() <= 0 || !centred)
        mNearby.Reset();
}

// ---------------------------------------------------------------------------------------------
// Selection

void TSituation::CloseSelectionChange(TSelection* object)
{
    TSelectionMessage changed(msg_SelectionChangedIn, object, this);
    BroadcastMessage(changed);
    BroadcastMessage(msg_SelectionChangeDone);
}

void TSituation::FadeIn(TSelection* object)
{
    TFadingBoolean& fade = object->GetFade();
    fade.SetImmediately(true);
    if (GetSmoothTransitions()) {
        fade.SetLevel(0.0);
        AddAgent(new TFadeSelectionOnAgent(*this, *object));
    }
}

void TSituation::FadeOut(TSelection* object)
{
    // Without a fade the object goes at once; a fading copy waits in the fading list.
    TFadingBoolean& fade = object->GetFade();
    const double level = fade.GetLevel();
    if (GetSmoothTransitions() && level > 0.0) {
        fade.SetImmediately(false);
        fade.SetLevel(level);
        mFading->Append(object);
        AddAgent(new TFadeSelectionOffAgent(*this, *object));
        return;
    }
    delete object;
}

void TSituation::RemoveFadedSelection(TSelection* object)
{
    if (mFading->Remove(object))
        delete object;
}

void TSituation::SetSelection(const TSelection* object)
{
    for (TSelection* leaving : mSelection->Items()) {
        TSelectionMessage message(msg_SelectionLeaving, leaving, this);
        BroadcastMessage(message);
    }
    BroadcastMessage(msg_SelectionChanging);
    while (mSelection->GetCount() > 0)
        FadeOut(mSelection->RemoveAt(mSelection->GetCount()));
    TSelection* copy = nullptr;
    if (object != nullptr && (copy = object->Clone()) != nullptr) {
        mSelection->Append(copy);
        TSelectionMessage added(msg_SelectionAdded, copy, this);
        BroadcastMessage(added);
        FadeIn(copy);
        TSelection* known = nullptr;
        if (!GetSelectionHistory().FindEqual(copy, known))
            if (TSelection* remembered = copy->Clone())
                GetSelectionHistory().InsertAt(1, remembered);
    }
    ++mChangeCounter;
    CloseSelectionChange(copy);
}

void TSituation::AddToSelection(const TSelection* object, bool atFront, bool quiet)
{
    if (object == nullptr)
        return; // an object is required: no change
    TSelection* known = nullptr;
    if (mSelection->FindEqual(object, known))
        return;
    TSelection* copy = object->Clone();
    if (copy == nullptr)
        return;
    if (atFront)
        mSelection->InsertAt(1, copy);
    else
        mSelection->Append(copy);
    if (!quiet) {
        TSelectionMessage added(msg_SelectionAdded, copy, this);
        BroadcastMessage(added);
    }
    FadeIn(copy);
    if (!GetSelectionHistory().FindEqual(copy, known))
        if (TSelection* remembered = copy->Clone())
            GetSelectionHistory().InsertAt(1, remembered);
    ++mChangeCounter;
    if (!quiet)
        CloseSelectionChange(copy);
}

void TSituation::Deselect(const TSelection& object, bool quiet)
{
    TSelection* found = nullptr;
    if (!mSelection->FindEqual(&object, found))
        return;
    if (!quiet) {
        TSelectionMessage leaving(msg_SelectionLeaving, found, this);
        BroadcastMessage(leaving);
    }
    mSelection->Remove(found);
    FadeOut(found);
    ++mChangeCounter;
    if (!quiet)
        CloseSelectionChange(nullptr);
}

