#pragma once
// What the on-screen information's tests share: an edition profile whose answers the test sets,
// and a sky-view world whose handler list holds the information handler (60000).

#include "skyview/scene/tests/SceneTestSupport.h"

#include "framework/product/TProduct.h"
#include "guides/info/TInfoLH.h"
#include "guides/info/TInfoLayer.h"
#include "guides/info/TInfoOptions.h"
#include "layers/tests/LayerFakes.h"

#include <string>
#include <vector>

namespace info_test {

// An edition whose letter, advanced features, dome role and adjustment the test chooses.
class InfoTestEdition : public TProduct
{
public:
    InfoTestEdition() : TProduct(false) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 2980;
        return false;
    }
    char GetEditionLetter() const override { return letter; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }
    bool HasAdvancedFeatures() const override { return advanced; }
    bool IsDomeRenderer() const override { return domeRenderer; }
    void AdjustInfoOptions(InfoOptionsAdjustment& ioOptions) const override
    {
        if (adjust)
            adjust(ioOptions);
    }
    char letter = 'l';
    bool advanced = false;
    bool domeRenderer = false;
    std::function<void(InfoOptionsAdjustment&)> adjust;
};

// The lines a column writer sends, as text.
inline std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

} // namespace info_test
