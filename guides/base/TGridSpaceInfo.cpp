// Grid-spacing items and the table look-up.
#include "guides/base/TGridSpaceInfo.h"

#include "foundation/strings/LString.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/text/TextParsing.h"
#include "render/chunker/TChunkerBase.h"

#include <cmath>

bool TGridSpaceInfo::Parse(const LString& text)
{
    int32_t position = 1;
    LStr255 thresholdText;
    LStr255 spacingText;
    ReadCommaField(text, position, thresholdText, true);
    ReadCommaField(text, position, spacingText, true);
    bool thresholdOk = false;
    bool spacingOk = false;
    const double threshold = ParseAngle(thresholdText, &thresholdOk, true);
    const double spacing = ParseAngle(spacingText, &spacingOk, true);
    if (!thresholdOk || !spacingOk || !std::isfinite(threshold) || !std::isfinite(spacing) || spacing <= 0.0)
        return false;
    const double count = 2.0 * M_PI / spacing + 0.2;
    fieldOfView = threshold;
    lineCount = count >= double(TChunkerBase::kMaximumCount) ? TChunkerBase::kMaximumCount
                                                             : std::max(1, int32_t(count));
    return true;
}

int32_t LookupLineCount(const TGridSpaceTable& table, double span)
{
    for (const TGridSpaceInfo& entry : table)
        if (entry.fieldOfView < span)
            return entry.lineCount;
    return 36;
}
