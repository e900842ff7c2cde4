// The background options' stored forms, copying, commands and the light-pollution figures.
#include "guides/background/TBackgroundOptions.h"

#include "astro/location/LocationSituation.h"
#include "astro/location/TLocation.h"
#include "layers/framework/LayerSituation.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/background/BackgroundServices.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TBackgroundOptionRow.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "framework/product/TProduct.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/TMessage.h"
#include "math/NumericFunctions.h"
#include "math/WholeNumbers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int16_t kDoubleDigits = 18;

uint16_t GlowComponent(double value)
{
    if (!(value > 0.0))
        return 0;
    return uint16_t(TruncateToWhole<int32_t>(std::min(value, 65535.0)));
}

TLocation* ObserverOf(LayerSituation* situation)
{
    auto* located = dynamic_cast<TLocationSituation*>(situation);
    return located != nullptr ? located->GetLocation() : nullptr;
}

} // namespace

TBackgroundOptions::TBackgroundOptions() : TOptions(kGroupID)
{
    SetNameAndNumber(kLayerID, LStr255(int16_t(10092), int16_t(1)));
    SetOwnDefaults();
}

TBackgroundOptions::TBackgroundOptions(LStream* stream) : TOptions(stream, kGroupID) { SetOwnDefaults(); }

void TBackgroundOptions::SetOwnDefaults()
{
    mReservedFlag = true;
    mBlackSkyShortcut = false;
    mLightPollutionLevel = 0.5;
    mDaylight.SetImmediately(true);
    mLocalLightPollution.SetImmediately(false);
    mDistantLightPollution.SetImmediately(false);
}

void TBackgroundOptions::SetDefaults()
{
    TOptions::SetDefaults();
    SetOn(false);
    SetOwnDefaults();
}

void TBackgroundOptions::ReadValueList(TValueList& values)
{
    TOptions::ReadValueList(values);
    bool flag = false;
    if (values.GetBool(Key(kDaylightKey), flag))
        mDaylight.SetImmediately(flag);
    if (values.GetBool(Key(kLocalKey), flag))
        mLocalLightPollution.SetImmediately(flag);
    if (values.GetBool(Key(kDistantKey), flag))
        mDistantLightPollution.SetImmediately(flag);
    if (values.GetBool(Key(kReservedKey), flag))
        mReservedFlag = flag;
    if (values.GetBool(Key(kShortcutKey), flag))
        mBlackSkyShortcut = flag;
    double level = 0.0;
    if (values.GetDouble(Key(kLevelKey), level))
        mLightPollutionLevel = level;
}

void TBackgroundOptions::WriteValueList(TValueList& values)
{
    TOptions::WriteValueList(values);
    values.SetBool(Key(kDaylightKey), mDaylight.GetState(), false);
    values.SetBool(Key(kLocalKey), mLocalLightPollution.GetState(), false);
    values.SetBool(Key(kDistantKey), mDistantLightPollution.GetState(), false);
    values.SetBool(Key(kReservedKey), mReservedFlag, false);
    values.SetBool(Key(kShortcutKey), mBlackSkyShortcut, false);
    values.SetDouble(Key(kLevelKey), mLightPollutionLevel, 1, kDoubleDigits, false);
}

void TBackgroundOptions::ReadStream(LStream& stream, int32_t version)
{
    RequireBytes(stream, kStreamBytes - 4);
    TOptions::ReadStream(stream, version);
    SetNameAndNumber(kLayerID, LStr255(int16_t(10092), int16_t(1)));
    mReservedFlag = stream.ReadBool();
    mBlackSkyShortcut = stream.ReadBool();
    const double level = stream.ReadDouble();
    mLightPollutionLevel = std::isnan(level) ? 0.5 : level;
    mDaylight.ReadStream(stream);
    mLocalLightPollution.ReadStream(stream);
    mDistantLightPollution.ReadStream(stream);
}

void TBackgroundOptions::WriteStream(LStream& stream, int32_t version) const
{
    TOptions::WriteStream(stream, version);
    stream.WriteBool(mReservedFlag);
    stream.WriteBool(mBlackSkyShortcut);
    stream.WriteDouble(mLightPollutionLevel);
    mDaylight.WriteStream(stream);
    mLocalLightPollution.WriteStream(stream);
    mDistantLightPollution.WriteStream(stream);
}

int16_t TBackgroundOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(true);
    return product != nullptr ? product->GetBackgroundOptionsPanelID() : int16_t(1117);
}

void TBackgroundOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TOptions::CopyFrom(situation, other);
    const auto* source = dynamic_cast<const TBackgroundOptions*>(&other);
    if (source == nullptr)
        return;
    mReservedFlag = source->mReservedFlag;
    mBlackSkyShortcut = source->mBlackSkyShortcut;
    mLightPollutionLevel = source->mLightPollutionLevel;
    // A switch that already agrees keeps its own fade, running or not.
    if (mDaylight.GetState() != source->mDaylight.GetState())
        mDaylight.Assign(source->mDaylight, situation, nullptr);
    if (mLocalLightPollution.GetState() != source->mLocalLightPollution.GetState())
        mLocalLightPollution.Assign(source->mLocalLightPollution, situation, nullptr);
    if (mDistantLightPollution.GetState() != source->mDistantLightPollution.GetState())
        mDistantLightPollution.Assign(source->mDistantLightPollution, situation, nullptr);
}

void TBackgroundOptions::SetDaylight(bool on)
{
    if (on == mDaylight.GetState())
        return;
    mDaylight.SetImmediately(on);
    BroadcastOptionsChanged();
}

RGBColor TBackgroundOptions::GetLightPollutionColour(TLocationSituation* situation) const
{
    TLocation* observer = situation != nullptr ? situation->GetLocation() : nullptr;
    if (observer == nullptr || !observer->IsOnEarth())
        return RGBColor{0, 0, 0};
    const double elevation = observer->GetElevation();
    const double air = 1.0 - LinearStep(1000.0, 10000.0, std::isnan(elevation) ? 10000.0 : elevation);
    const double strength = mLocalLightPollution.GetLevel() * mLightPollutionLevel * air;
    return RGBColor{GlowComponent(strength * 5000.0), GlowComponent(strength * 3000.0),
                    GlowComponent(strength * 1000.0)};
}

double TBackgroundOptions::GetPollutedLimitingMagnitude() const
{
    return 6.5 - mLocalLightPollution.GetLevel() * (mLightPollutionLevel * 3.5);
}

void TBackgroundOptions::FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                           bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    outEnabled = false;
    switch (command) {
    case kDaylightCommand: {
        outEnabled = true;
        outUsesMark = false;
        if (situation != nullptr) {
            TLocation* observer = ObserverOf(situation);
            outEnabled = observer != nullptr && observer->HasAtmosphere();
        }
        outName = LStr255(int16_t(10175), int16_t(mDaylight.GetState() ? 12 : 11));
        break;
    }
    case kLocalCommand:
        outEnabled = true;
        outUsesMark = true;
        outMark = mLocalLightPollution.GetState() ? kCheckMark : 0;
        break;
    case kDistantCommand:
        outEnabled = true;
        outUsesMark = true;
        outMark = mDistantLightPollution.GetState() ? kCheckMark : 0;
        break;
    default:
        break;
    }
}

bool TBackgroundOptions::ObeyCommand(LayerSituation* situation, int32_t command)
{
    switch (command) {
    case kDaylightCommand:
        ToggleUndoable(situation, kDaylightKey, !mDaylight.GetState(), mDaylight.GetState() ? 34 : 35);
        return true;
    case kLocalCommand:
        ToggleUndoable(situation, kLocalKey, !mLocalLightPollution.GetState(), 63);
        return true;
    case kDistantCommand:
        ToggleUndoable(situation, kDistantKey, !mDistantLightPollution.GetState(), 63);
        return true;
    default:
        return false;
    }
}

void TBackgroundOptions::ToggleUndoable(LayerSituation* situation, int16_t item, bool on, int16_t undoItem)
{
    if (situation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetBool(Key(item), on, false);
    situation->ApplyValuesUndoableByIds(std::move(values), 11000, undoItem);
}

void TBackgroundOptions::AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                                        void* parentRow)
{
    using Kind = TBackgroundOptionRow::Kind;
    if (groupID == kGroupID) {
        for (Kind kind : {Kind::Daylight, Kind::LocalLightPollution, Kind::DistantGroup})
            browser.AddSettingRow(std::make_unique<TBackgroundOptionRow>(kind, situation, this), parentRow);
    } else if (groupID == TBackgroundOptionRow::kSourceBranch && sBackgroundLH != nullptr) {
        for (const auto& source : sBackgroundLH->GetDistantSources())
            browser.AddSettingRow(std::make_unique<TBackgroundOptionRow>(Kind::Source, situation, this, source.get()),
                                  parentRow);
    }
}

// ---- The options panel ----

namespace {

PanelControl* FindOfKind(OptionsPanel& panel, int32_t paneID, PanelControl::Kind kind)
{
    PanelControl* control = panel.FindPaneByID(paneID);
    return control != nullptr && control->GetKind() == kind ? control : nullptr;
}

void EnablePane(PanelControl* pane, bool enabled)
{
    if (pane != nullptr)
        pane->Enable(enabled);
}

} // namespace

void TBackgroundOptions::AttachToPanel(OptionsPanel& panel)
{
    TOptions::AttachToPanel(panel);
    for (int32_t box : {kLocalBox, kDistantBox})
        if (PanelControl* control = FindOfKind(panel, box, PanelControl::Kind::Control))
            control->AddListener(this);
    if (PanelControl* slider = FindOfKind(panel, kLevelSlider, PanelControl::Kind::Slider))
        slider->AddListener(this);
    const BackgroundServices& services = GetBackgroundServices();
    const bool sourceList = services.attachSourceList && services.attachSourceList(panel, *this);
    for (int32_t button : {kAddButton, kRemoveButton}) {
        PanelControl* control = panel.FindPaneByID(button);
        if (control == nullptr)
            continue;
        control->AddListener(this);
        // Remove waits for a selected row; without the list neither button has anything to do.
        control->Enable(sourceList && button == kAddButton);
    }
}

void TBackgroundOptions::UpdatePanel(OptionsPanel& panel)
{
    TOptions::UpdatePanel(panel);
    const bool wasListening = IsListening();
    StopListening();
    if (PanelControl* box = FindOfKind(panel, kLocalBox, PanelControl::Kind::Control))
        box->SetValue(mLocalLightPollution.GetState() ? 1 : 0);
    EnablePane(panel.FindPaneByID(kLocalPane), mLocalLightPollution.GetState());
    if (PanelControl* slider = FindOfKind(panel, kLevelSlider, PanelControl::Kind::Slider))
        slider->SetRealValue(mLightPollutionLevel, true);
    if (PanelControl* box = FindOfKind(panel, kDistantBox, PanelControl::Kind::Control))
        box->SetValue(mDistantLightPollution.GetState() ? 1 : 0);
    EnablePane(panel.FindPaneByID(kDistantPane), mDistantLightPollution.GetState());
    if (wasListening)
        StartListening();
}

void TBackgroundOptions::ListenToMessage(TMessage& message)
{
    auto* control = static_cast<PanelControl*>(message.GetData2());
    const auto inWindow = [control](int32_t paneID) {
        return control != nullptr ? control->FindPaneInWindow(paneID) : nullptr;
    };
    const BackgroundServices& services = GetBackgroundServices();
    switch (message.GetMessage()) {
    case kLocalBox:
        mLocalLightPollution.SetImmediately(message.GetData1() == 1);
        EnablePane(inWindow(kLocalPane), mLocalLightPollution.GetState());
        break;
    case kLevelSlider:
        if (control != nullptr) {
            const double level = control->GetRealValue();
            if (std::isfinite(level))
                mLightPollutionLevel = std::clamp(level, 0.0, 1.0);
        }
        break;
    case kDistantBox:
        mDistantLightPollution.SetImmediately(message.GetData1() == 1);
        EnablePane(inWindow(kDistantPane), mDistantLightPollution.GetState());
        break;
    case kAddButton:
        if (!services.addSource || control == nullptr)
            return;
        mDistantLightPollution.SetImmediately(true);
        if (PanelControl* box = inWindow(kDistantBox)) {
            const bool wasListening = IsListening();
            StopListening();
            box->SetValue(1);
            if (wasListening)
                StartListening();
        }
        EnablePane(inWindow(kDistantPane), true);
        services.addSource(*this, *control);
        break;
    case kRemoveButton:
        if (!services.removeSelectedSource || control == nullptr)
            return;
        services.removeSelectedSource(*this, *control);
        break;
    default:
        TOptions::ListenToMessage(message);
        return;
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}
