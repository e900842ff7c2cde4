// The tab strip's question to the application.
#include "ui/tabs/TabServices.h"

namespace {
bool PreferenceDefault() { return true; }
UniformPanelWidthQuery sQuery = &PreferenceDefault;
} // namespace

void SetUniformPanelWidthQuery(UniformPanelWidthQuery query) { sQuery = query != nullptr ? query : &PreferenceDefault; }

bool UsesUniformPanelWidth() { return sQuery(); }
