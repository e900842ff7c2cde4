#include "layers/options/TAsteroidOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/options/OwnPanelControls.h"

namespace {

constexpr int16_t kDefaultPanel = 1104;

} // namespace

const TAsteroidOptions::Identity TAsteroidOptions::kIdentity{kNumber, 21, 10261, 4};

TAsteroidOptions::TAsteroidOptions() : TOwnSettingsOptions(kIdentity) {}

TAsteroidOptions::TAsteroidOptions(LStream* stream) : TOwnSettingsOptions(stream, kIdentity) {}

int16_t TAsteroidOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->GetAsteroidOptionsPanelID() : kDefaultPanel;
}

void TAsteroidOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    stream.WriteSInt16(mSettings.brightnessBoost);
    stream.WriteBool(mSettings.labelLimitOn);
    stream.WriteDouble(mSettings.labelMagnitudeLimit);
}

void TAsteroidOptions::ReadStream(LStream& stream, int32_t version)
{
    ReadLabelPart(stream, version, 11);
    mSettings.brightnessBoost = stream.ReadSInt16();
    mSettings.labelLimitOn = stream.ReadBool();
    mSettings.labelMagnitudeLimit = stream.ReadDouble();
}

void TAsteroidOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    values.SetShort(MakeKey(kKeyList, 1), mSettings.brightnessBoost, false);
    values.SetBool(MakeKey(kKeyList, 2), mSettings.labelLimitOn, false);
    values.SetDouble(MakeKey(kKeyList, 3), mSettings.labelMagnitudeLimit, 1, 18, false);
}

void TAsteroidOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    values.GetShort(MakeKey(kKeyList, 1), mSettings.brightnessBoost);
    values.GetBool(MakeKey(kKeyList, 2), mSettings.labelLimitOn);
    values.GetDouble(MakeKey(kKeyList, 3), mSettings.labelMagnitudeLimit);
}

void TAsteroidOptions::AttachToPanel(OptionsPanel& panel)
{
    using own_controls::Kind;
    SetOnOffControlID(kOnOffControl);
    SetLabelViewID(kLabelView);
    TLabelOptions::AttachToPanel(panel);
    own_controls::ListenTo(panel, *this,
                           {{kLabelLimitBox, Kind::Control}, {kBoostSlider, Kind::Slider},
                            {kLabelLimitSlider, Kind::Slider}});
}

void TAsteroidOptions::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    own_controls::FillWithoutListening(*this, [&] {
        if (own_controls::Find(panel, kLabelLimitBox, own_controls::Kind::Control) != nullptr) {
            own_controls::SetCheck(panel, kLabelLimitBox, mSettings.labelLimitOn);
            own_controls::EnablePane(panel, kLabelLimitPane, mSettings.labelLimitOn);
        }
        own_controls::SetSlider(panel, kBoostSlider, mSettings.brightnessBoost);
        own_controls::SetSlider(panel, kLabelLimitSlider, mSettings.labelMagnitudeLimit);
    });
}

void TAsteroidOptions::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kBoostSlider:
        own_controls::TruncatedSlider(message, mSettings.brightnessBoost);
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
