// The data browsers' hook to the application's column settings list.

#include "ui/databrowser/DataBrowserServices.h"

namespace {
ColumnSettingsProvider sColumnSettings = nullptr;
}

void SetColumnSettingsProvider(ColumnSettingsProvider provider) { sColumnSettings = provider; }

TValueList* GetColumnSettings() { return sColumnSettings != nullptr ? sColumnSettings() : nullptr; }
