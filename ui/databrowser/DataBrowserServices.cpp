// The data browsers' hook to the application's column settings list.

#include "ui/databrowser/DataBrowserServices.h"
#include "ui/FilledSlots.h"

namespace {
ColumnSettingsProvider sColumnSettings = nullptr;
}

void SetColumnSettingsProvider(ColumnSettingsProvider provider) { sColumnSettings = provider; }
bool IsColumnSettingsProviderFilled() { return sColumnSettings != nullptr; }


TValueList* GetColumnSettings() { return sColumnSettings != nullptr ? sColumnSettings() : nullptr; }
