#pragma once
// What every print of a document takes from it and gives back, however the print ends: the
// document's state from its snapshot, the shown indicators, the printing mark with the solid
// patterns and the pen, the scene's own window and the port lent to the printer's device
// context, the printout, and the window's layout. The one-panel print and the finder chart
// each add what only they change.

#include "foundation/valuelist/TValueList.h"
#include "framework/windows/LPrintout.h"
#include "platform/win32/WinGdi.h"

#include <functional>
#include <memory>

class TNocturoDoc;
class TScene;
class TSituation;
class TSkyWindow;

class StDocumentPrint {
public:
    StDocumentPrint(TNocturoDoc& document, TSituation& situation, TScene& scene, TSkyWindow* window);
    StDocumentPrint(const StDocumentPrint&) = delete;
    StDocumentPrint& operator=(const StDocumentPrint&) = delete;

    // The document's state kept, the shown indicators saved, and the scene marked as printing
    // with solid patterns.
    void Begin();
    // The scene's window taken and the port set to the printer's device context, drawn with a
    // black brush, for the print job.
    void LendToPrinter(HDC dc);

    TValueList snapshot;
    bool indicatorsSaved = false;
    bool printState = false;
    std::unique_ptr<LPrintout> printout;
    double requestedWidth = -1.0, requestedHeight = -1.0;

protected:
    ~StDocumentPrint() = default;
    // Runs a restore in a destructor: a failing restore must not hide the print's own exception
    // or end the program.
    static void RestoreQuietly(const std::function<void()>& restore);
    // The scene's window and the port given back, first of all: the port leaves the printer's
    // device context, which a later print dialog may delete.
    void GiveWindowAndPortBack();
    void GiveStateBack();
    void ReloadIndicators();
    // The printing mark off, the patterns and the pen as before.
    void EndPrintingState();
    // The window laid out again at its size and redrawn.
    void RelayOutWindow();

    TNocturoDoc& mDocument;
    TSituation& mSituation;
    TScene& mScene;
    TSkyWindow* mWindow;

private:
    HWND mSceneWindow = nullptr;
    bool mWindowTaken = false;
    HWND mPortWindow = nullptr;
    HDC mPortDC = nullptr;
    bool mPortTaken = false;
};
