#include "solarsystem/layer/TPlanetLayer.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/dynamic/THorizonSettings.h"
#include "foundation/strings/LString.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/TAsteroidOptions.h"
#include "layers/options/TLabelOptions.h"
#include "layers/options/TSatelliteOptions.h"
#include "layers/scene/LayerScene.h"
#include "render/labels/TNameList.h"
#include "solarsystem/layer/TDrawList.h"
#include "skyview/scene/TScene.h"
#include "solarsystem/layer/TPlanetLH.h"
#include "solarsystem/missions/TSpaceMissionOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "solarsystem/options/TPlanetOptions.h"

namespace {

constexpr int32_t kExtraOptionsCount = 5; // horizon, comets, asteroids, satellites, space missions
constexpr int32_t kFirstNewBodyCommand = 8025;
constexpr int32_t kLastNewBodyCommand = 8027;
constexpr int16_t kHandlerNames = 10010;
constexpr int16_t kSolarSystemName = 7;

TPlanetLayer::HorizonOptionsMaker& HorizonMaker()
{
    static TPlanetLayer::HorizonOptionsMaker sMaker;
    return sMaker;
}

} // namespace

void TPlanetLayer::SetHorizonOptionsMaker(HorizonOptionsMaker maker)
{
    HorizonMaker() = std::move(maker);
}

TLabelOptions* TPlanetLayer::MakeHorizonOptions()
{
    return HorizonMaker() ? HorizonMaker()() : nullptr;
}

THorizonSettings* TPlanetLayer::GetHorizonSettings() const
{
    return dynamic_cast<THorizonSettings*>(mHorizonOptions.get());
}

TPlanetLayer::TPlanetLayer(LayerSituation* situation, TPlanetLH* handler) : TLayer(situation, handler)
{
    mSearchOrder = kSearchOrder;
    mPlanetOptions = new TPlanetOptions();
    mOptions = mPlanetOptions;
    mCometOptions = std::make_unique<TCometOptions>();
    mAsteroidOptions = std::make_unique<TAsteroidOptions>();
    mSatelliteOptions = std::make_unique<TSatelliteOptions>();
    mSpaceMissionOptions = std::make_unique<TSpaceMissionOptions>();
    for (int32_t index = 1; index < kExtraOptionsCount; ++index)
        ExtraOptions(index)->SetDefaults();
    mHorizonOptions.reset(MakeHorizonOptions()); // with its defaults
}

TPlanetLayer::~TPlanetLayer() = default;

TOptions* TPlanetLayer::ExtraOptions(int32_t index) const
{
    switch (index) {
    case 0: return mHorizonOptions.get();
    case 1: return mCometOptions.get();
    case 2: return mAsteroidOptions.get();
    case 3: return mSatelliteOptions.get();
    case 4: return mSpaceMissionOptions.get();
    default: return nullptr;
    }
}

TPlanetLH* TPlanetLayer::PlanetHandler() const
{
    return dynamic_cast<TPlanetLH*>(mHandler);
}

void TPlanetLayer::CollectOptions(TArray<TOptions*>& options)
{
    options.AddItem(mPlanetOptions);
    for (int32_t index = 0; index < kExtraOptionsCount; ++index)
        if (TOptions* extra = ExtraOptions(index))
            options.AddItem(extra);
}

bool TPlanetLayer::IsVisible(bool) const
{
    return true;
}

namespace {

// The handler's default set of the layer's object of one kind (null without a handler).
TOptions* DefaultSetFor(TPlanetLH* handler, const TOptions& options)
{
    if (handler == nullptr)
        return nullptr;
    for (int32_t pair = 0; pair < handler->CountExtraOptionsPairs(); ++pair) {
        TOptions* defaults = nullptr;
        TOptions* saved = nullptr;
        handler->GetExtraOptionsPair(pair, defaults, saved);
        if (defaults != nullptr && defaults->IsEqual(options))
            return defaults;
    }
    return nullptr;
}

} // namespace

void TPlanetLayer::StoreOptionsAsDefault(LayerSituation* situation)
{
    TLayer::StoreOptionsAsDefault(situation);
    StSmoothTransitionsOff transitionsOff;
    for (int32_t index = 0; index < kExtraOptionsCount; ++index)
        if (TOptions* own = ExtraOptions(index))
            if (TOptions* defaults = DefaultSetFor(PlanetHandler(), *own))
                defaults->CopyFrom(situation, *own);
}

void TPlanetLayer::ApplyDefaultOptions(LayerSituation* situation, bool flag)
{
    TLayer::ApplyDefaultOptions(situation, flag);
    for (int32_t index = 0; index < kExtraOptionsCount; ++index)
        if (TOptions* own = ExtraOptions(index))
            if (const TOptions* defaults = DefaultSetFor(PlanetHandler(), *own))
                own->CopyFrom(situation, *defaults);
}

void TPlanetLayer::FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                     LStr255& outName)
{
    outEnabled = false;
    outUsesMark = false;
    for (int32_t index = 0; index < kExtraOptionsCount; ++index) {
        TOptions* options = ExtraOptions(index);
        if (options == nullptr)
            continue;
        options->FindCommandStatus(mSituation, command, outEnabled, outUsesMark, outMark, outName);
        if (outEnabled)
            return;
    }
    if (command == kNaturalSizesCommand) {
        outEnabled = true;
        return;
    }
    if (command >= kFirstNewBodyCommand && command <= kLastNewBodyCommand)
        return; // no orbital-elements window to make the new body in yet
    TLayer::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool TPlanetLayer::ObeyCommand(int32_t command)
{
    for (int32_t index = 0; index < kExtraOptionsCount; ++index)
        if (TOptions* options = ExtraOptions(index); options != nullptr && options->ObeyCommand(mSituation, command))
            return true;
    if (command == kNaturalSizesCommand) {
        if (mAllBodies != nullptr && mAllBodies->GetCount() > 0)
            (*mAllBodies)[1]->SetDisplayDiameter(0.0, true);
        TScene::RedrawAllScenes(false);
        return true;
    }
    if (command >= kFirstNewBodyCommand && command <= kLastNewBodyCommand)
        return false;
    return TLayer::ObeyCommand(command);
}

void TPlanetLayer::WriteDebugName()
{
    if (LayerDebugFloater* floater = GetLayerDebugFloater())
        floater->AddHeading(LStr255(kHandlerNames, kSolarSystemName));
}

void TPlanetLayer::WriteDebugInfo()
{
    TLayer::WriteDebugInfo();
    LayerDebugFloater* floater = GetLayerDebugFloater();
    if (floater == nullptr || mOptions == nullptr || !mOptions->IsOn())
        return;
    const RGBColor black{0, 0, 0};
    floater->AddLine(LStr255("Calculating"), LStr255(mCalculatingTime, 1, 0), false, black);
    floater->AddLine(LStr255("Drawing"), LStr255(mDrawingTime, 1, 0), false, black);
    floater->AddLine(LStr255("Total->"), LStr255(mTotalTime, 1, 0), true, black);
}

void TPlanetLayer::SetAllBodies(TArray<TDynamicPlanet*>* bodies)
{
    mAllBodies.reset(bodies);
}

// ---------------------------------------------------------------------------------------------
// What the body drawing reads

TLabelOptions& TPlanetLayer::OptionsOfKind(int32_t kind) const
{
    switch (kind) {
    case kCometKind: return *mCometOptions;
    case kSatelliteKind: return *mSatelliteOptions;
    case kAsteroidKind: return *mAsteroidOptions;
    case kMissionKind: return *mSpaceMissionOptions;
    default: return *mPlanetOptions;
    }
}

SKindOptions TPlanetLayer::GetKind(int32_t kind) const
{
    const TLabelOptions& options = OptionsOfKind(kind);
    SKindOptions answer;
    answer.on = options.IsOn();
    answer.level = options.GetEnabled().GetLevel();
    answer.brightness = options.GetBrightness();
    answer.labelsOn = options.AreLabelsVisible();
    answer.labelColour = options.GetLabelColour();
    switch (kind) {
    case kCometKind:
        answer.labelLimitOn = mCometOptions->Settings().brightCometLabels;
        answer.labelLimit = mCometOptions->Settings().labelMagnitudeLimit;
        answer.magnitudeOffset = mPlanetOptions->Settings().magnitudeBoost; // comets' points too
        break;
    case kSatelliteKind:
        answer.magnitudeOffset = mSatelliteOptions->Settings().brightnessBoost;
        answer.labelLimitOn = mSatelliteOptions->Settings().labelLimitOn;
        answer.labelLimit = mSatelliteOptions->Settings().labelMagnitudeLimit;
        break;
    case kAsteroidKind:
        answer.magnitudeOffset = mAsteroidOptions->Settings().brightnessBoost;
        answer.labelLimitOn = mAsteroidOptions->Settings().labelLimitOn;
        answer.labelLimit = mAsteroidOptions->Settings().labelMagnitudeLimit;
        break;
    case kMissionKind:
        answer.magnitudeOffset = mSpaceMissionOptions->Settings().magnitudeBoost;
        break;
    default:
        answer.magnitudeOffset = mPlanetOptions->Settings().magnitudeBoost;
        answer.labelLimitOn = mPlanetOptions->Settings().labelMagnitudeLimitOn;
        answer.labelLimit = mPlanetOptions->Settings().labelMagnitudeLimit;
        break;
    }
    return answer;
}

const SPlanetOptionSettings& TPlanetLayer::GetPlanetSettings() const
{
    return mPlanetOptions->Settings();
}

const SCometSettings& TPlanetLayer::GetCometSettings() const
{
    return mCometOptions->Settings();
}

const SSatelliteSettings& TPlanetLayer::GetSatelliteSettings() const
{
    return mSatelliteOptions->Settings();
}

const SAsteroidSettings& TPlanetLayer::GetAsteroidSettings() const
{
    return mAsteroidOptions->Settings();
}

const SMissionSettings& TPlanetLayer::GetMissionSettings() const
{
    return mSpaceMissionOptions->Settings();
}

const SPlanetHandlerSettings& TPlanetLayer::GetHandlerSettings() const
{
    static const SPlanetHandlerSettings defaults;
    const TPlanetLH* handler = PlanetHandler();
    return handler != nullptr ? handler->GetSettings() : defaults;
}

TFontFace* TPlanetLayer::GetLabelFontOfKind(int32_t kind) const
{
    return &OptionsOfKind(kind).GetFontFace();
}
