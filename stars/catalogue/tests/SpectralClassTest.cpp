// The spectral type and luminosity class estimated from a star's colour and luminosity.

#include "stars/catalogue/tests/StarTestRecords.h"

#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(SpectralClassEstimate, BandThenLuminosityThenTheTableFromTheCoolEnd)
{
    const struct {
        int16_t colourThousandths;
        double luminosity;
        const char* estimate;
    } cases[] = {
        {650, 1.0, "G2 V"},       // inside the main-sequence band
        {700, 100.0, "G0 III"},   // above it, below 560
        {1650, 1000.0, "M3 II"},
        {1500, 100.0, "M7 III"},  // the cool end of class III is met first
        {1490, 100.0, "K3 III"},
        {25, 50000.0, "A1 Ia"},   // A1 before A0 of equal colour
        {-400, 1000.0, ""},       // inside the band, bluer than every row
        {650, 0.005, "Undefined"},
        {650, 0.0, "Undefined"},
        {650, -3.0, "Undefined"},
        // Outside the band the thresholds themselves belong to their class.
        {2000, 30000.0, "M4 Ia"},
        {2000, 3370.0, "M4 Ib"},
        {2000, 560.0, "M3 II"},
        {2000, 0.01, "M7 III"},
    };
    for (const auto& c : cases) {
        RecordFields f;
        f.colourIndex = c.colourThousandths;
        bool ok = false;
        const LStr255 text = MakeRecord(f).EstimateSpectralClass(c.luminosity, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(text.ToStdString(), c.estimate) << c.colourThousandths << " " << c.luminosity;
    }
    // On the band's lower line (B-V 0.65: -1.018) the star is on the main sequence.
    RecordFields f;
    f.colourIndex = 650;
    bool ok = false;
    EXPECT_EQ(MakeRecord(f).EstimateSpectralClass(std::pow(10.0, 0.806 - 2.806 * 0.65) * (1 + 1e-12), ok)
                  .ToStdString(),
        "G2 V");
    f.colourIndex = HTStarRecord::kNoColourIndex;
    EXPECT_EQ(MakeRecord(f).EstimateSpectralClass(1.0, ok).ToStdString(), "");
    EXPECT_FALSE(ok);
}

} // namespace
