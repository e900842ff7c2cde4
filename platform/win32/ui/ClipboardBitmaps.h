#pragma once
// Installs GDI's part of the clipboard's CF_BITMAP (done by the window layer's start and by the
// bitmap writer).

namespace win32 {
void InstallClipboardBitmaps();
}
