#include "app/documents/TSkyDocumentWindow.h"

#include "foundation/strings/LString.h"
#include "skyview/window/TSkyWindow.h"

void TSkyDocumentWindow::GetContentRect(int16_t& outTop, int16_t& outLeft, int16_t& outBottom,
                                        int16_t& outRight) const
{
    const TRect16 bounds = mWindow.GetContentBounds();
    outTop = bounds.top;
    outLeft = bounds.left;
    outBottom = bounds.bottom;
    outRight = bounds.right;
}

bool TSkyDocumentWindow::IsZoomedOrNotWindowed() const
{
    return mWindow.GetWindowMode() != cmd_Windowed;
}

void TSkyDocumentWindow::SetContentBounds(int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    if (top == kNoMove || right == kNoBoundsRight)
        return;
    mWindow.SetContentBounds(TRect16{top, left, bottom, right});
}

void TSkyDocumentWindow::SetTitle(const std::string& title)
{
    mWindow.SetText(LStr255(title.c_str()));
}

void TSkyDocumentWindow::Select() { mWindow.Select(); }
void TSkyDocumentWindow::Refresh() { mWindow.Refresh(); }
