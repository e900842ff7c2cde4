#include "app/documents/DocumentPrintScope.h"

#include "app/documents/DocumentPrinting.h"
#include "app/documents/TNocturoDoc.h"
#include "framework/draw/TCorvaneGDI.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/TSkyWindow.h"

StDocumentPrint::StDocumentPrint(TNocturoDoc& document, TSituation& situation, TScene& scene, TSkyWindow* window)
    : mDocument(document), mSituation(situation), mScene(scene), mWindow(window)
{
}

void StDocumentPrint::Begin()
{
    mDocument.WriteDocument(&snapshot);
    auto& services = GetDocumentPrintServices();
    indicatorsSaved = services.saveShownIndicators && services.saveShownIndicators(mSituation);
    printState = true;
    TCorvaneGDI::Instance().SetPatternsAsSolid(true);
    mScene.SetPrintingMark(true);
}

void StDocumentPrint::LendToPrinter(HDC dc)
{
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    mSceneWindow = mScene.GetOwnHWND();
    mWindowTaken = true;
    mScene.SetHWND(nullptr);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    mPortWindow = port.GetWindow();
    mPortDC = port.GetDC();
    mPortTaken = true;
    port.SetPort(nullptr, dc);
}

void StDocumentPrint::RestoreQuietly(const std::function<void()>& restore)
{
    try {
        restore();
    } catch (...) {
    }
}

void StDocumentPrint::GiveWindowAndPortBack()
{
    if (mWindowTaken)
        mScene.SetHWND(mSceneWindow);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (mPortTaken && gPrintDialogRecord != nullptr && port.GetDC() == gPrintDialogRecord->hDC)
        port.SetPort(mPortWindow, mPortDC);
    mWindowTaken = mPortTaken = false;
}

void StDocumentPrint::GiveStateBack() { mDocument.ApplyValueList(&snapshot, false); }

void StDocumentPrint::ReloadIndicators()
{
    auto& services = GetDocumentPrintServices();
    if (indicatorsSaved && services.reloadIndicators)
        services.reloadIndicators(mSituation);
}

void StDocumentPrint::EndPrintingState()
{
    mScene.SetPrintingMark(false);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPatternsAsSolid(false);
    port.ResetPen();
}

void StDocumentPrint::RelayOutWindow()
{
    if (mWindow == nullptr)
        return;
    mWindow->ResizeContentBy(0, 1);
    mWindow->ResizeContentBy(0, -1);
    mWindow->Refresh();
}
