#pragma once
// The program's Win32 menu bars and accelerator tables come from the resource file: types 'WMNU'
// and 'WACC' (resources/README.md), the bar named "MBAR_TARN" under its fixed id.

#include <cstdint>

constexpr int16_t kNamedMenuBarId = 133; // "MBAR_TARN", the Moraine edition's bar

// Makes the resource file the Win32 layer's source of menu templates (LoadMenuA,
// LoadAcceleratorsA).
void InstallMenuTemplateProvider();
