#include "layers/options/TAsteroidOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/MarkedLabels.h"
#include "framework/product/TProduct.h"
#include "layers/options/OwnPanelControls.h"
#include "layers/scene/LayerScene.h"

namespace {

constexpr int16_t kOptionNames = 10092;
constexpr int16_t kAsteroidName = 21;
constexpr int16_t kLayerNames = 10261;
constexpr int16_t kAsteroidLayerName = 4;
constexpr int16_t kDefaultPanel = 1104;

} // namespace

TAsteroidOptions::TAsteroidOptions() : TLabelOptions(kOptionsGroup)
{
    SetIdentity();
}

TAsteroidOptions::TAsteroidOptions(LStream* stream) : TLabelOptions(stream, kOptionsGroup) {}

void TAsteroidOptions::SetIdentity()
{
    SetNameAndNumber(kNumber, LStr255(kOptionNames, kAsteroidName));
}

void TAsteroidOptions::SetDefaults()
{
    TLabelOptions::SetDefaults();
    SetOn(true);
    mSettings = SAsteroidSettings();
    RGBColor second = kDefaultLabelColour;
    InvertColorLightness(second);
    SetLabelColours(kDefaultLabelColour, second);
}

void TAsteroidOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TLabelOptions::CopyFrom(situation, other);
    if (const auto* source = dynamic_cast<const TAsteroidOptions*>(&other))
        mSettings = source->mSettings;
}

void TAsteroidOptions::GetLayerName(LString& outName) const
{
    outName = LStr255(kLayerNames, kAsteroidLayerName);
}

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
    TLabelOptions::ReadStream(stream, version);
    SetIdentity();
    RequireBytes(stream, 11);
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
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}
