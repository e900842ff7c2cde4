// The foundation's image and modal services over the drawing port and the window manager.
#include "framework/windows/FoundationServices.h"

#include "foundation/images/ImageServices.h"
#include "foundation/services/ModalServices.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/shell/LTimerTask.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/windows/WindowManager.h"

namespace {

void GetPortWorld(CGrafPtr* outPort, GDHandle* outDevice)
{
    void* device = nullptr;
    TCorvaneGDI::Instance().GetQuickTimeGWorld(outPort, &device);
    if (outDevice != nullptr)
        *outDevice = static_cast<GDHandle>(device);
}

void SetPortWorld(CGrafPtr port, GDHandle device)
{
    TCorvaneGDI::Instance().SetQuickTimeGWorld(port, device);
}

void PortCopyBits(const PixMap* source, const PixMap* destination, const Rect* sourceRect,
                  const Rect* destinationRect, int16_t mode, RgnHandle mask)
{
    TCorvaneGDI::Instance().CopyBits(source, destination, sourceRect, destinationRect, mode, mask);
}

HWND ProgramMainWindow() { return MainWindow; }

// Modal brackets nest: the windows are disabled and the timers held back by the outermost one.
int sModalDepth = 0;

void BeginModal()
{
    if (sModalDepth++ == 0) {
        DisableWindowsForModal(nullptr);
        SuspendTimers();
    }
}

void EndModal()
{
    if (sModalDepth == 0)
        return;
    if (--sModalDepth == 0) {
        ResumeTimers();
        RestoreModalFocus();
    }
}

const ImageServices kImageServices{&GetPortWorld, &SetPortWorld, &PortCopyBits};
const ModalServices kModalServices{&ProgramMainWindow, &BeginModal, &EndModal};

} // namespace

void InstallFoundationServices()
{
    SetImageServices(&kImageServices);
    SetModalServices(&kModalServices);
}

void RemoveFoundationServices()
{
    SetImageServices(nullptr);
    SetModalServices(nullptr);
}
