#include "solarsystem/missions/TSpaceMissionOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/options/OwnPanelControls.h"

namespace {

constexpr int16_t kDefaultPanel = 1111;

} // namespace

const TSpaceMissionOptions::Identity TSpaceMissionOptions::kIdentity{kNumber, 27, 10261, 5};

TSpaceMissionOptions::TSpaceMissionOptions() : TOwnSettingsOptions(kIdentity) {}

TSpaceMissionOptions::TSpaceMissionOptions(LStream* stream) : TOwnSettingsOptions(stream, kIdentity) {}

int16_t TSpaceMissionOptions::GetPanelID() const
{
    const TProduct* product = GetProduct(true);
    return product != nullptr ? product->GetSpaceMissionOptionsPanelID() : kDefaultPanel;
}

void TSpaceMissionOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    stream.WriteSInt16(mSettings.magnitudeBoost);
    stream.WriteBool(mSettings.futureShown);
    stream.WriteBool(mSettings.futureDimmed);
}

void TSpaceMissionOptions::ReadStream(LStream& stream, int32_t version)
{
    ReadLabelPart(stream, version, 4);
    mSettings.magnitudeBoost = stream.ReadSInt16();
    mSettings.futureShown = stream.ReadBool();
    mSettings.futureDimmed = stream.ReadBool();
}

void TSpaceMissionOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    values.SetShort(MakeKey(kKeyList, 1), mSettings.magnitudeBoost, false);
    values.SetBool(MakeKey(kKeyList, 2), mSettings.futureShown, false);
    values.SetBool(MakeKey(kKeyList, 3), mSettings.futureDimmed, false);
}

void TSpaceMissionOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    values.GetShort(MakeKey(kKeyList, 1), mSettings.magnitudeBoost);
    values.GetBool(MakeKey(kKeyList, 2), mSettings.futureShown);
    values.GetBool(MakeKey(kKeyList, 3), mSettings.futureDimmed);
}

void TSpaceMissionOptions::AttachToPanel(OptionsPanel& panel)
{
    using own_controls::Kind;
    SetOnOffControlID(kOnOffControl);
    SetLabelViewID(kLabelView);
    TLabelOptions::AttachToPanel(panel);
    own_controls::ListenTo(panel, *this,
                           {{kBoostSlider, Kind::Slider}, {kFutureShownBox, Kind::Control},
                            {kFutureDimmedBox, Kind::Control}});
}

void TSpaceMissionOptions::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    own_controls::FillWithoutListening(*this, [&] {
        own_controls::SetSlider(panel, kBoostSlider, mSettings.magnitudeBoost);
        own_controls::SetCheck(panel, kFutureShownBox, mSettings.futureShown);
        if (PanelControl* dimmed = own_controls::Find(panel, kFutureDimmedBox, own_controls::Kind::Control)) {
            dimmed->SetValue(mSettings.futureDimmed ? 1 : 0);
            dimmed->Enable(mSettings.futureShown);
        }
    });
}

void TSpaceMissionOptions::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kBoostSlider:
        own_controls::TruncatedSlider(message, mSettings.magnitudeBoost);
        break;
    case kFutureShownBox:
        mSettings.futureShown = message.GetData1() == 1;
        own_controls::EnablePaneOfSender(message, kFutureDimmedBox, mSettings.futureShown);
        break;
    case kFutureDimmedBox:
        mSettings.futureDimmed = message.GetData1() == 1;
        break;
    default:
        TLabelOptions::ListenToMessage(message);
        return;
    }
    RedrawScene();
}
