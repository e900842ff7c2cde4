// The window manager's services for the foundation's dialogs.
#include "foundation/services/ModalServices.h"
#include "foundation/FilledSlots.h"

namespace {

HWND NoMainWindow() { return nullptr; }
void NoModal() {}

const ModalServices kDefaults{&NoMainWindow, &NoModal, &NoModal};
const ModalServices* sServices = &kDefaults;

} // namespace

const ModalServices& GetModalServices() { return *sServices; }

void SetModalServices(const ModalServices* services)
{
    sServices = services != nullptr ? services : &kDefaults;
}

bool IsModalServicesFilled() { return sServices != &kDefaults; }
