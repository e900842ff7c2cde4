#pragma once
// The edition profile of the horizon tests: an edition letter and whether it saves horizon
// profiles.

#include "framework/product/TProduct.h"

namespace horizon_test {

class TestEdition : public TProduct {
public:
    explicit TestEdition(char letter, bool saves = false) : TProduct(false), mLetter(letter), mSaves(saves) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 2980;
        return false;
    }
    char GetEditionLetter() const override { return mLetter; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }
    bool CanSaveHorizonProfiles() const override { return mSaves; }

private:
    char mLetter;
    bool mSaves;
};

} // namespace horizon_test
