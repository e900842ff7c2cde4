#pragma once
// Options of layers drawn down to a faint magnitude limit (stars, user data): an offset added
// to the scene's automatic limit and a magnitude cut whose faint end caps it, with the panel's
// cut switch, cut range slider and offset slider. Magnitudes in hundredths.

#include "layers/options/TLabelOptions.h"

class LayerScene;

class TMagnitudeOptions : public TLabelOptions
{
public:
    static constexpr int16_t kKeyList = 10135;
    static constexpr int32_t kFirstVersionWithMagnitudes = 21;

    explicit TMagnitudeOptions(int32_t menuGroup);
    TMagnitudeOptions(LStream* stream, int32_t menuGroup);

    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ListenToMessage(TMessage& message) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    virtual void SetMagnitudeDefaults();

    // The limit to draw with: the scene's automatic limit plus the offset, capped by the cut's
    // faint end while the cut is on; the automatic limit and the brighter of the two limits go
    // out. Computed once per scene frame; the sum saturates at the 16-bit range.
    int16_t GetLimits(LayerScene& scene, int16_t& outAutoLimit, int16_t& outBrighterLimit);

    int32_t GetOffset() const { return mOffset; }
    void SetOffset(int32_t offset) { mOffset = offset; }
    bool IsCutOn() const { return mCutOn; }
    void SetCutOn(bool on) { mCutOn = on; }
    int32_t GetCutBrightEnd() const { return mCutBrightEnd; }
    int32_t GetCutFaintEnd() const { return mCutFaintEnd; }
    void SetCut(int32_t brightEnd, int32_t faintEnd);
    void SetControlIDs(int32_t cutSwitch, int32_t cutSlider, int32_t offsetSlider);

protected:
    int32_t mCutSwitchID = -1;
    int32_t mCutSliderID = -1;
    int32_t mOffsetSliderID = -1;
    int32_t mOffset = 0;
    bool mCutOn = false;
    int32_t mCutBrightEnd = -200;
    int32_t mCutFaintEnd = 600;
    int16_t mCachedLimit = 0;
    int16_t mCachedAutoLimit = 0;
    int16_t mCachedBrighterLimit = 0;
    int32_t mCachedFrame = -1;
};
