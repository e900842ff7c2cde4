#include "solarsystem/options/TCometOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/options/OwnPanelControls.h"

namespace {

constexpr int16_t kDefaultPanel = 1100;

} // namespace

const TCometOptions::Identity TCometOptions::kIdentity{kNumber, 13, 10261, 3};

TCometOptions::TCometOptions() : TOwnSettingsOptions(kIdentity) {}

TCometOptions::TCometOptions(LStream* stream) : TOwnSettingsOptions(stream, kIdentity) {}

int16_t TCometOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->GetCometOptionsPanelID() : kDefaultPanel;
}

void TCometOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    stream.WriteBool(mSettings.tails);
    stream.WriteSInt32(mSettings.tailBrightness);
    stream.WriteBool(mSettings.brightCometLabels);
    stream.WriteDouble(mSettings.labelMagnitudeLimit);
}

void TCometOptions::ReadStream(LStream& stream, int32_t version)
{
    ReadLabelPart(stream, version, 14);
    mSettings.tails = stream.ReadBool();
    mSettings.tailBrightness = stream.ReadSInt32();
    mSettings.brightCometLabels = stream.ReadBool();
    mSettings.labelMagnitudeLimit = stream.ReadDouble();
}

void TCometOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    values.SetBool(MakeKey(kKeyList, 1), mSettings.tails, false);
    values.SetLong(MakeKey(kKeyList, 3), mSettings.tailBrightness, false);
    values.SetBool(MakeKey(kKeyList, 4), mSettings.brightCometLabels, false);
    values.SetDouble(MakeKey(kKeyList, 5), mSettings.labelMagnitudeLimit, 1, 18, false);
}

void TCometOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    values.GetBool(MakeKey(kKeyList, 1), mSettings.tails);
    values.GetLong(MakeKey(kKeyList, 3), mSettings.tailBrightness);
    values.GetBool(MakeKey(kKeyList, 4), mSettings.brightCometLabels);
    values.GetDouble(MakeKey(kKeyList, 5), mSettings.labelMagnitudeLimit);
}

void TCometOptions::AttachToPanel(OptionsPanel& panel)
{
    using own_controls::Kind;
    SetOnOffControlID(kOnOffControl);
    SetLabelViewID(kLabelView);
    TLabelOptions::AttachToPanel(panel);
    own_controls::ListenTo(panel, *this,
                           {{kBrightLabelsBox, Kind::Control}, {kLabelLimitSlider, Kind::Slider},
                            {kTailsBox, Kind::Control}, {kTailBrightnessSlider, Kind::Slider}});
}

void TCometOptions::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    own_controls::FillWithoutListening(*this, [&] {
        own_controls::SetCheck(panel, kBrightLabelsBox, mSettings.brightCometLabels);
        own_controls::EnablePane(panel, kLabelLimitPane, mSettings.brightCometLabels);
        own_controls::SetSlider(panel, kLabelLimitSlider, mSettings.labelMagnitudeLimit);
        own_controls::SetCheck(panel, kTailsBox, mSettings.tails);
        own_controls::EnablePane(panel, kTailsPane, mSettings.tails);
        own_controls::SetSlider(panel, kTailBrightnessSlider, mSettings.tailBrightness);
    });
}

void TCometOptions::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kBrightLabelsBox:
        mSettings.brightCometLabels = message.GetData1() != 0;
        own_controls::EnablePaneOfSender(message, kLabelLimitPane, mSettings.brightCometLabels);
        break;
    case kTailsBox:
        mSettings.tails = message.GetData1() != 0;
        own_controls::EnablePaneOfSender(message, kTailsPane, mSettings.tails);
        break;
    case kTailBrightnessSlider:
        own_controls::TruncatedSlider(message, mSettings.tailBrightness);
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
