// The current source of the preferred display styles.

#include "foundation/text/DisplayPreferences.h"

namespace {
const TDisplayStyleSource* sDisplayStyleSource = nullptr;
}

void SetDisplayStyleSource(const TDisplayStyleSource* source) { sDisplayStyleSource = source; }

TDisplayStyles GetDisplayStyles()
{
    if (sDisplayStyleSource == nullptr)
        return {};
    return sDisplayStyleSource->GetDisplayStyles();
}
