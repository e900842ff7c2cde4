#include "platform/win32/ui/QtHost.h"

#include <QApplication>

#include <clocale>

namespace win32 {

void OnQtApplicationMade(); // HostWindow.cpp: the queue's hooks
void InstallHostServices(); // HostServices.cpp: the clipboard and the beep

void EnsureQtApplication()
{
    static bool sHooked = false;
    if (QCoreApplication::instance() == nullptr) {
        // Without any display (and no platform asked for) run headless instead of failing to
        // start: message boxes then answer at once and their text is on standard error.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // GDI drawing is in device pixels: one window pixel is one screen pixel.
        if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        static int argc = 1;
        static char name[] = "nocturo";
        static char* argv[] = {name, nullptr};
        auto* app = new QApplication(argc, argv); // lives for the rest of the process
        app->setQuitOnLastWindowClosed(false);
        // Qt takes the user's locale for every category; numbers in files and texts are always
        // read and written with a decimal point, so the numeric category goes back to "C".
        std::setlocale(LC_NUMERIC, "C");
    }
    if (!sHooked) {
        sHooked = true;
        OnQtApplicationMade();
        InstallHostServices();
    }
}

} // namespace win32
