// The tab strip's question to the application.
#include "ui/tabs/TabServices.h"
#include "ui/FilledSlots.h"

namespace {
bool PreferenceDefault() { return true; }
UniformPanelWidthQuery sQuery = &PreferenceDefault;
} // namespace

void SetUniformPanelWidthQuery(UniformPanelWidthQuery query) { sQuery = query != nullptr ? query : &PreferenceDefault; }
bool IsUniformPanelWidthQueryFilled() { return sQuery != &PreferenceDefault; }


bool UsesUniformPanelWidth() { return sQuery(); }
