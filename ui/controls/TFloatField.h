#pragma once
// A real-number field shown with a fixed number of decimals (view class 'nFlo'): only digits,
// the point and the minus sign can be typed; an unreadable text brings back the last good value
// with a beep. Setting a value never broadcasts.

#include "ui/controls/TValidationField.h"

class TFloatField : public TValidationField {
public:
    static constexpr OSType kClassID = FourCC("nFlo");

    explicit TFloatField(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TFloatField() override;

    void RememberValue() override;
    void Revalidate() override;
    virtual void SetFloatValue(double value);
    virtual double GetFloatValue();

    double GetLastGoodValue() const { return mLastGood; }
    int16_t GetDecimals() const { return mDecimals; }

protected:
    // The text as a real: "." alone reads as the given value, a text that is no number as NaN.
    double ReadText(double pointAlone) const;
    void FormatValue(double value, LString& outText) const;

    double mLastGood = 0.0;
    int16_t mDecimals = 0;
};
