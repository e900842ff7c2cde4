#pragma once
// A real-number field with a minimum and a maximum (view class 'FlRa'): while the user types it
// re-checks the text five times a second, and 1.5 seconds after the last change it writes the
// text again with its decimals.

#include "ui/controls/TFloatField.h"

class TFloatRangeField : public TFloatField {
public:
    static constexpr OSType kClassID = FourCC("FlRa");

    explicit TFloatRangeField(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TFloatRangeField() override;

    void SpendTime(const FrameworkEvent& event) override;
    void TextChanged() override;
    void SetFloatValue(double value) override;
    double GetFloatValue() override;
    void RemoveFromIdlers() override;
    void RemoveFromRepeaters() override;
    virtual void Reformat();

    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }

    // The tick count the settling is timed by (60 a second); tests give their own.
    using TickSource = uint32_t (*)();
    static void SetTickSource(TickSource source);

private:
    double mMinimum = 0.0;
    double mMaximum = 0.0;
    uint32_t mLastChange = 0;
    int32_t mSettleDelay = 90;
};
