#include "solarsystem/layer/TPlanetLH.h"

#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "solarsystem/layer/PlanetHandlerSettingKeys.h"
#include "bodies/planets/TStaticPlanet.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/options/TAsteroidOptions.h"
#include "layers/options/TLabelOptions.h"
#include "layers/selection/SearchScopes.h"
#include "layers/options/TSatelliteOptions.h"
#include "solarsystem/missions/TSpaceMissionOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "solarsystem/options/TPlanetOptions.h"
#include "solarsystem/layer/TPlanetLayer.h"

#include <cstdio>

namespace {

TPlanetLH* sProgramHandler = nullptr;
constexpr int16_t kHandlerNames = 10010;
constexpr int16_t kSolarSystemName = 7;
constexpr char kOutsetEdition = 'd';

// Both sets with their defaults.
template <typename Options> void MakePair(std::unique_ptr<Options> (&pair)[2])
{
    for (auto& options : pair) {
        options = std::make_unique<Options>();
        options->SetDefaults();
    }
}

// One direction of the copy between the sets, without fading.
template <typename Options> void CopyPair(std::unique_ptr<Options> (&pair)[2], int to)
{
    pair[to]->CopyFrom(nullptr, *pair[1 - to]);
}

} // namespace

TPlanetLH::TPlanetLH()
{
    sProgramHandler = this;
    SetName(LStr255(kHandlerNames, kSolarSystemName));
    SetOptionsPair(new TPlanetOptions(), new TPlanetOptions());
    MakePair(mComets);
    MakePair(mAsteroids);
    MakePair(mSatellites);
    MakePair(mMissions);
    for (auto& options : mHorizons)
        options.reset(TPlanetLayer::MakeHorizonOptions());
    if (mHorizons[0] == nullptr || mHorizons[1] == nullptr) {
        mHorizons[0].reset();
        mHorizons[1].reset();
    }
}

TPlanetLH::~TPlanetLH()
{
    if (sProgramHandler == this)
        sProgramHandler = nullptr;
}

void TPlanetLH::RestoreDefaultOptions()
{
    StSmoothTransitionsOff transitionsOff;
    mDefaultOptions->CopyFrom(nullptr, *mSavedOptions);
    if (mHorizons[0] != nullptr)
        CopyPair(mHorizons, 0);
    CopyPair(mComets, 0);
    CopyPair(mAsteroids, 0);
    CopyPair(mSatellites, 0);
    CopyPair(mMissions, 0);
    mDefaultOptions->BroadcastOptionsChanged();
}

void TPlanetLH::SaveDefaultOptions()
{
    StSmoothTransitionsOff transitionsOff;
    mSavedOptions->CopyFrom(nullptr, *mDefaultOptions);
    if (mHorizons[0] != nullptr)
        CopyPair(mHorizons, 1);
    CopyPair(mComets, 1);
    CopyPair(mAsteroids, 1);
    CopyPair(mSatellites, 1);
    CopyPair(mMissions, 1);
    mSavedOptions->BroadcastOptionsChanged();
}

void TPlanetLH::GetExtraOptionsPair(int32_t index, TOptions*& outDefault, TOptions*& outSaved)
{
    auto give = [&](auto& pair) {
        outDefault = pair[0].get();
        outSaved = pair[1].get();
    };
    if (mHorizons[0] != nullptr) {
        if (index == 0) {
            give(mHorizons);
            return;
        }
        --index;
    }
    switch (index) {
    case 0: give(mComets); return;
    case 1: give(mSatellites); return;
    case 2: give(mAsteroids); return;
    case 3: give(mMissions); return;
    default: TLayerHandler::GetExtraOptionsPair(index, outDefault, outSaved); return;
    }
}

void TPlanetLH::GetHorizonOptionsPair(TLabelOptions*& outDefault, TLabelOptions*& outSaved) const
{
    outDefault = mHorizons[0].get();
    outSaved = mHorizons[1].get();
}

void TPlanetLH::GetCometOptionsPair(TCometOptions*& outDefault, TCometOptions*& outSaved) const
{
    outDefault = mComets[0].get();
    outSaved = mComets[1].get();
}

void TPlanetLH::GetSatelliteOptionsPair(TSatelliteOptions*& outDefault, TSatelliteOptions*& outSaved) const
{
    outDefault = mSatellites[0].get();
    outSaved = mSatellites[1].get();
}

void TPlanetLH::GetAsteroidOptionsPair(TAsteroidOptions*& outDefault, TAsteroidOptions*& outSaved) const
{
    outDefault = mAsteroids[0].get();
    outSaved = mAsteroids[1].get();
}

void TPlanetLH::GetSpaceMissionOptionsPair(TSpaceMissionOptions*& outDefault, TSpaceMissionOptions*& outSaved) const
{
    outDefault = mMissions[0].get();
    outSaved = mMissions[1].get();
}

namespace {

void RegisterBodyTypes(const TStaticPlanet& body)
{
    RegisterObjectType(body.GetTypeCode());
    const int32_t count = body.CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (const auto* child = dynamic_cast<const TStaticPlanet*>(body.GetChild(index)))
            RegisterBodyTypes(*child);
}

} // namespace

void TPlanetLH::RegisterObjectTypes()
{
    TLayerHandler::RegisterObjectTypes();
    if (const TStaticPlanet* root = mDatabase.GetRoot())
        RegisterBodyTypes(*root);
}

void TPlanetLH::AddSearchScopes(TArray<TDatabaseMenuItem*>& scopes)
{
    constexpr int16_t kScopeNames = 10004;
    constexpr int16_t kSolarSystemScopeName = 8;
    auto* scope = new TDatabaseMenuItem;
    scope->name = LStr255(kScopeNames, kSolarSystemScopeName);
    scope->scopeID = kSearchScope;
    scope->group = kSearchScopeGroup;
    scope->handler = this;
    scopes.AddItem(scope);
}

TPlanetLH* TPlanetLH::GetProgramHandler()
{
    return sProgramHandler;
}

void TPlanetLH::InitDefaults()
{
    mSettings = SPlanetHandlerSettings();
    const TProduct* product = GetProduct(false);
    if (product != nullptr && product->GetEditionLetter() == kOutsetEdition) {
        mSettings.satelliteLimit = 20;
        mSettings.cometLimit = 10;
        mSettings.asteroidLimit = 10;
    }
    ResetRenderingValues();
}

void TPlanetLH::ReadFromValueList(TValueList& values)
{
    ReadPlanetHandlerSettings(values, mSettings);
}

void TPlanetLH::WriteToValueList(TValueList& values)
{
    WritePlanetHandlerSettings(values, mSettings);
}

void TPlanetLH::AddDataFile(std::unique_ptr<LStream> stream)
{
    if (auto* file = dynamic_cast<LFileStream*>(stream.get())) {
        (void)stream.release();
        mDatabase.AddDataFile(file);
    }
}

bool TPlanetLH::HasPlanetData() const
{
    return mDatabase.CountDataFiles() > 0;
}

SBodyImportSettings MakeImportSettings(const SPlanetHandlerSettings& settings)
{
    SBodyImportSettings import;
    import.cometLimit = settings.cometLimit;
    import.cometColours = {settings.cometBodyColour, settings.cometOrbitColour, settings.cometPrintOrbitColour};
    import.asteroidLimit = settings.asteroidLimit;
    import.asteroidColours = {settings.asteroidBodyColour, settings.asteroidOrbitColour,
                              settings.asteroidPrintOrbitColour};
    import.satelliteLimit = settings.satelliteLimit;
    import.satelliteColours = {settings.satelliteBodyColour, settings.satelliteOrbitColour,
                               settings.satellitePrintOrbitColour};
    import.satelliteMagnitude = settings.satelliteMagnitude;
    // Spacecraft take the space missions' colours and the satellites' magnitude.
    import.spacecraftColours = {settings.missionBodyColour, settings.missionOrbitColour,
                                settings.missionPrintOrbitColour};
    import.spacecraftMagnitude = settings.satelliteMagnitude;
    return import;
}

bool TPlanetLH::FinishLoading()
{
    mFinished = true;
    mDatabase.SetImportSettings(MakeImportSettings(mSettings));
    if (!mDatabase.LoadBodies())
        return false;
    // Every location starts on the Earth and its sky of date turns with it: a catalogue without
    // the Earth is no catalogue to start from (the scan then alerts as for a missing one).
    TStaticPlanet* root = mDatabase.GetRoot();
    if (root == nullptr || root->FindByID(kEarthIdentifier) == nullptr) {
        std::fprintf(stderr, "Nocturo: the planet catalogue holds no Earth\n");
        return false;
    }
    return true;
}

bool TPlanetLH::ClaimTextFile(LFileStream* stream, void*)
{
    if (stream == nullptr)
        return false;
    LStr255 name;
    stream->GetName(name);
    std::unique_ptr<LStream> held(stream);
    if (mDatabase.AcceptElementFile(name, held))
        return true;
    (void)held.release(); // not ours: the scan keeps it
    return false;
}

TLayer* TPlanetLH::MakeLayer(LayerSituation* situation)
{
    return new TPlanetLayer(situation, this);
}

void InstallPlanetHandlerMaker(ScanHooks& hooks)
{
    hooks.makePlanetHandler = [] { return static_cast<TPlanetStandInLH*>(new TPlanetLH()); };
}
