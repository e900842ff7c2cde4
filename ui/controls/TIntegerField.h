#pragma once
// A whole-number field within a minimum and a maximum (view class 'nInt'): typed text snaps to
// the nearer bound, a value out of range set by the program (or found when the user leaves)
// brings back the last good value with a beep.

#include "ui/controls/TValidationField.h"

class TIntegerField : public TValidationField {
public:
    static constexpr OSType kClassID = FourCC("nInt");

    explicit TIntegerField(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TIntegerField() override;

    void SetValue(int32_t value) override;
    void SetMinValue(int32_t value) override;
    void SetMaxValue(int32_t value) override;
    void AfterCharTyped() override;
    void RememberValue() override;
    void Revalidate() override;

    int32_t GetLastGoodValue() const { return mLastGood; }
    int32_t GetMinimum() const { return mMinimum; }
    int32_t GetMaximum() const { return mMaximum; }

private:
    int32_t mLastGood = 0;
    int32_t mMinimum = 0;
    int32_t mMaximum = 0;
};
