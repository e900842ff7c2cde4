#pragma once
// What the data browsers reach above the frame of controls: the application's column settings
// list (widths, positions and shown states of every browser's columns, saved with the
// application's settings). The program installs the provider at start-up; without one, or when
// it answers null, nothing is read or stored.

class TValueList;

using ColumnSettingsProvider = TValueList* (*)();
void SetColumnSettingsProvider(ColumnSettingsProvider provider);
// The list, or null.
TValueList* GetColumnSettings();
