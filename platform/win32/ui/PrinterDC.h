#pragma once
// Printer device contexts, for the GDI code: their device capabilities and their deletion.
// Internal to platform/win32/ui.

#include "platform/win32/WinTypes.h"

namespace win32 {

// True (with the value) when the DC is a printer DC.
bool PrinterDeviceCaps(HDC dc, int index, int& outValue);
// True when the DC was a printer DC, now deleted (a job still running is dropped).
bool DeletePrinterDC(HDC dc);

// The error CommDlgExtendedError answers next (CommonDialogs.cpp).
void SetCommonDialogError(DWORD error);

} // namespace win32
