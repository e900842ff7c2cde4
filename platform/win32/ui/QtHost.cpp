#include "platform/win32/ui/QtHost.h"

#include <QApplication>

namespace win32 {

void EnsureQtApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "nocturo";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives for the rest of the process
}

} // namespace win32
