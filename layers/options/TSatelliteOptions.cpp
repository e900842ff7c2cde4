#include "layers/options/TSatelliteOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/OwnPanelControls.h"

namespace {

constexpr int16_t kDefaultPanel = 1105;

} // namespace

const TSatelliteOptions::Identity TSatelliteOptions::kIdentity{kNumber, 20, 10010, 12};

TSatelliteOptions::TSatelliteOptions() : TOwnSettingsOptions(kIdentity) {}

TSatelliteOptions::TSatelliteOptions(LStream* stream) : TOwnSettingsOptions(stream, kIdentity) {}

bool TSatelliteOptions::IsOn() const
{
    if (mSettings.launchFilter) {
        const LayerScene* scene = GetScene() != nullptr ? GetScene() : GetCurrentLayerScene();
        double julianDate = 0.0;
        if (scene != nullptr && scene->GetSituationJulianDate(julianDate) && julianDate < kFirstLaunch)
            return false;
    }
    return TLabelOptions::IsOn();
}

int16_t TSatelliteOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->GetSatelliteOptionsPanelID() : kDefaultPanel;
}

void TSatelliteOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    stream.WriteBool(mSettings.reservedSwitch);
    stream.WriteSInt16(mSettings.brightnessBoost);
    stream.WriteBool(mSettings.labelLimitOn);
    stream.WriteDouble(mSettings.labelMagnitudeLimit);
    stream.WriteBool(mSettings.launchFilter);
}

void TSatelliteOptions::ReadStream(LStream& stream, int32_t version)
{
    ReadLabelPart(stream, version, 13);
    mSettings.reservedSwitch = stream.ReadBool();
    mSettings.brightnessBoost = stream.ReadSInt16();
    mSettings.labelLimitOn = stream.ReadBool();
    mSettings.labelMagnitudeLimit = stream.ReadDouble();
    mSettings.launchFilter = stream.ReadBool();
}

void TSatelliteOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    values.SetBool(MakeKey(kKeyList, 1), mSettings.reservedSwitch, false);
    values.SetShort(MakeKey(kKeyList, 3), mSettings.brightnessBoost, false);
    values.SetBool(MakeKey(kKeyList, 4), mSettings.labelLimitOn, false);
    values.SetDouble(MakeKey(kKeyList, 5), mSettings.labelMagnitudeLimit, 1, 18, false);
    values.SetBool(MakeKey(kKeyList, 6), mSettings.launchFilter, false);
}

void TSatelliteOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    values.GetBool(MakeKey(kKeyList, 1), mSettings.reservedSwitch);
    values.GetShort(MakeKey(kKeyList, 3), mSettings.brightnessBoost);
    values.GetBool(MakeKey(kKeyList, 4), mSettings.labelLimitOn);
    values.GetDouble(MakeKey(kKeyList, 5), mSettings.labelMagnitudeLimit);
    values.GetBool(MakeKey(kKeyList, 6), mSettings.launchFilter);
}

void TSatelliteOptions::AttachToPanel(OptionsPanel& panel)
{
    using own_controls::Kind;
    SetOnOffControlID(kOnOffControl);
    SetLabelViewID(kLabelView);
    TLabelOptions::AttachToPanel(panel);
    own_controls::ListenTo(panel, *this,
                           {{kLabelLimitBox, Kind::Control}, {kBoostSlider, Kind::Slider},
                            {kLaunchFilterBox, Kind::Control}, {kLabelLimitSlider, Kind::Slider}});
}

void TSatelliteOptions::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    own_controls::FillWithoutListening(*this, [&] {
        if (own_controls::Find(panel, kLabelLimitBox, own_controls::Kind::Control) != nullptr) {
            own_controls::SetCheck(panel, kLabelLimitBox, mSettings.labelLimitOn);
            own_controls::EnablePane(panel, kLabelLimitPane, mSettings.labelLimitOn);
        }
        own_controls::SetSlider(panel, kBoostSlider, mSettings.brightnessBoost);
        own_controls::SetCheck(panel, kLaunchFilterBox, mSettings.launchFilter);
        own_controls::SetSlider(panel, kLabelLimitSlider, mSettings.labelMagnitudeLimit);
    });
}

void TSatelliteOptions::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kBoostSlider:
        own_controls::TruncatedSlider(message, mSettings.brightnessBoost);
        break;
    case kLaunchFilterBox:
        if (own_controls::Sender(message, own_controls::Kind::Control) != nullptr)
            mSettings.launchFilter = message.GetData1() != 0;
        break;
    case kLabelLimitBox:
        mSettings.labelLimitOn = message.GetData1() != 0;
        own_controls::EnablePaneOfSender(message, kLabelLimitPane, mSettings.labelLimitOn);
        break;
    case kLabelLimitSlider:
        own_controls::RealSlider(message, mSettings.labelMagnitudeLimit);
        break;
    default:
        TLabelOptions::ListenToMessage(message);
        return;
    }
    RedrawScene();
}
