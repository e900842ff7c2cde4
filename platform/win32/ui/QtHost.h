#pragma once
// The one Qt application object of the process, made on first need by any part of the layer.
// Internal to platform/win32.

namespace win32 {

// Makes the QApplication when there is none yet (the platform comes from QT_QPA_PLATFORM; tests
// run on "offscreen"). Safe to call any number of times, on the main thread only.
void EnsureQtApplication();

} // namespace win32
