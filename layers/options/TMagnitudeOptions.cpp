#include "layers/options/TMagnitudeOptions.h"

#include "foundation/streams/LStream.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/options/OptionsPanel.h"
#include "layers/scene/LayerScene.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
constexpr int16_t kOffsetKey = 1;
constexpr int16_t kCutOnKey = 2;
constexpr int16_t kCutBrightKey = 3;
constexpr int16_t kCutFaintKey = 4;

int16_t SaturateToInt16(int64_t value)
{
    if (value > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (value < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return int16_t(value);
}

// A slider's reading truncated toward zero; false for a value that is no number or lies
// outside the 32-bit range.
bool TruncateToInt32(double value, int32_t& outValue)
{
    const double truncated = std::trunc(value);
    if (!(truncated >= double(std::numeric_limits<int32_t>::min()) &&
          truncated <= double(std::numeric_limits<int32_t>::max())))
        return false;
    outValue = int32_t(truncated);
    return true;
}
} // namespace

TMagnitudeOptions::TMagnitudeOptions(int32_t menuGroup) : TLabelOptions(menuGroup)
{
    TMagnitudeOptions::SetMagnitudeDefaults();
}

TMagnitudeOptions::TMagnitudeOptions(LStream* stream, int32_t menuGroup) : TLabelOptions(stream, menuGroup) {}

void TMagnitudeOptions::SetMagnitudeDefaults()
{
    mOffset = 0;
    mCutOn = false;
    mCutBrightEnd = -200;
    mCutFaintEnd = 600;
}

void TMagnitudeOptions::SetCut(int32_t brightEnd, int32_t faintEnd)
{
    mCutBrightEnd = brightEnd;
    mCutFaintEnd = faintEnd;
}

void TMagnitudeOptions::SetControlIDs(int32_t cutSwitch, int32_t cutSlider, int32_t offsetSlider)
{
    mCutSwitchID = cutSwitch;
    mCutSliderID = cutSlider;
    mOffsetSliderID = offsetSlider;
}

int16_t TMagnitudeOptions::GetLimits(LayerScene& scene, int16_t& outAutoLimit, int16_t& outBrighterLimit)
{
    const int32_t frame = scene.GetFrameNumber();
    if (frame != mCachedFrame) {
        mCachedFrame = frame;
        const int16_t autoLimit = scene.GetAutoLimitingMagnitude();
        int16_t brighter = autoLimit;
        int16_t limit = SaturateToInt16(int64_t(autoLimit) + int64_t(mOffset));
        if (brighter > limit)
            brighter = limit;
        if (mCutOn) {
            const int16_t faintEnd = SaturateToInt16(mCutFaintEnd);
            if (brighter > faintEnd)
                brighter = faintEnd;
            if (limit > faintEnd)
                limit = faintEnd;
        }
        mCachedAutoLimit = autoLimit;
        mCachedBrighterLimit = brighter;
        mCachedLimit = limit;
    }
    outAutoLimit = mCachedAutoLimit;
    outBrighterLimit = mCachedBrighterLimit;
    return mCachedLimit;
}

// ---- Persistence ----

void TMagnitudeOptions::ReadStream(LStream& stream, int32_t version)
{
    TLabelOptions::ReadStream(stream, version);
    SetMagnitudeDefaults();
    if (version < kFirstVersionWithMagnitudes)
        return;
    mOffset = stream.ReadSInt32();
    mCutOn = stream.ReadUInt8() != 0;
    mCutBrightEnd = stream.ReadSInt32();
    mCutFaintEnd = stream.ReadSInt32();
}

void TMagnitudeOptions::WriteStream(LStream& stream, int32_t version) const
{
    TLabelOptions::WriteStream(stream, version);
    if (version < kFirstVersionWithMagnitudes)
        return;
    stream.WriteSInt32(mOffset);
    stream.WriteUInt8(mCutOn ? 1 : 0);
    stream.WriteSInt32(mCutBrightEnd);
    stream.WriteSInt32(mCutFaintEnd);
}

void TMagnitudeOptions::ReadValueList(TValueList& values)
{
    TLabelOptions::ReadValueList(values);
    values.GetLong(MakeKey(kKeyList, kOffsetKey), mOffset);
    values.GetBool(MakeKey(kKeyList, kCutOnKey), mCutOn);
    values.GetLong(MakeKey(kKeyList, kCutBrightKey), mCutBrightEnd);
    values.GetLong(MakeKey(kKeyList, kCutFaintKey), mCutFaintEnd);
}

void TMagnitudeOptions::WriteValueList(TValueList& values)
{
    TLabelOptions::WriteValueList(values);
    values.SetLong(MakeKey(kKeyList, kOffsetKey), mOffset, false);
    values.SetBool(MakeKey(kKeyList, kCutOnKey), mCutOn, false);
    values.SetLong(MakeKey(kKeyList, kCutBrightKey), mCutBrightEnd, false);
    values.SetLong(MakeKey(kKeyList, kCutFaintKey), mCutFaintEnd, false);
}

void TMagnitudeOptions::CopyFrom(LayerSituation* situation, const TOptions& other)
{
    TLabelOptions::CopyFrom(situation, other);
    const auto* source = dynamic_cast<const TMagnitudeOptions*>(&other);
    if (source == nullptr)
        return;
    mOffset = source->mOffset;
    mCutOn = source->mCutOn;
    mCutBrightEnd = source->mCutBrightEnd;
    mCutFaintEnd = source->mCutFaintEnd;
}

// ---- Panel ----

void TMagnitudeOptions::AttachToPanel(OptionsPanel& panel)
{
    TLabelOptions::AttachToPanel(panel);
    const struct {
        int32_t paneID;
        bool mustBeSlider;
    } controls[] = {{mOffsetSliderID, true}, {mCutSwitchID, false}, {mCutSliderID, true}};
    for (const auto& entry : controls) {
        PanelControl* control = entry.paneID != -1 ? panel.FindPaneByID(entry.paneID) : nullptr;
        if (control == nullptr || (entry.mustBeSlider && control->GetKind() != PanelControl::Kind::Slider))
            continue;
        control->AddListener(this);
    }
}

void TMagnitudeOptions::UpdatePanel(OptionsPanel& panel)
{
    TLabelOptions::UpdatePanel(panel);
    const bool wasListening = IsListening();
    StopListening();
    try {
        const auto slider = [&](int32_t paneID) -> PanelControl* {
            PanelControl* control = paneID != -1 ? panel.FindPaneByID(paneID) : nullptr;
            return control != nullptr && control->GetKind() == PanelControl::Kind::Slider ? control : nullptr;
        };
        if (PanelControl* offsetSlider = slider(mOffsetSliderID))
            offsetSlider->SetRealValue(double(mOffset), true);
        if (PanelControl* cutSwitch = mCutSwitchID != -1 ? panel.FindPaneByID(mCutSwitchID) : nullptr)
            cutSwitch->SetValue(mCutOn ? 1 : 0);
        if (PanelControl* cutSlider = slider(mCutSliderID)) {
            cutSlider->SetLowerRealValue(mCutBrightEnd / 100.0, true);
            cutSlider->SetRealValue(mCutFaintEnd / 100.0, true);
        }
    } catch (...) {
        if (wasListening)
            StartListening();
        throw;
    }
    if (wasListening)
        StartListening();
}

void TMagnitudeOptions::ListenToMessage(TMessage& message)
{
    const int32_t number = message.GetMessage();
    if (number == msg_BroadcasterDied)
        return; // a control going away: its second word is no live control
    auto* control = static_cast<PanelControl*>(message.GetData2());
    const bool fromSlider = control != nullptr && control->GetKind() == PanelControl::Kind::Slider;
    if (mCutSwitchID != -1 && number == mCutSwitchID) {
        mCutOn = message.GetData1() == 1;
    } else if (mCutSliderID != -1 && number == mCutSliderID) {
        int32_t bright;
        int32_t faint;
        if (fromSlider && TruncateToInt32(control->GetLowerRealValue() * 100.0, bright) &&
            TruncateToInt32(control->GetRealValue() * 100.0, faint))
            SetCut(bright, faint);
    } else if (mOffsetSliderID != -1 && number == mOffsetSliderID) {
        int32_t offset;
        if (fromSlider && TruncateToInt32(control->GetRealValue(), offset))
            mOffset = IsShiftKeyDown() ? offset + 100 : offset;
    } else {
        TLabelOptions::ListenToMessage(message);
        return;
    }
    if (LayerScene* scene = GetScene())
        scene->ForceRedraw();
}
