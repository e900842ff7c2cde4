// The document's printing: the print options dialog, the system print dialog over the run's one
// print record, the preparation of the view for paper, the flip commands of the three panels and
// the one-panel chart, which lends the window's own sky view to a printout for one page and
// gives everything back afterwards.

#include "app/documents/TNocturoDoc.h"

#include "app/documents/DocumentPrintScope.h"
#include "app/documents/DocumentPrinting.h"
#include "astro/TFlowingTime.h"
#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LPopupButton.h"
#include "framework/dialogs/LDialogBox.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/OptionsFileMenu.h"
#include "framework/panes/LPlaceHolder.h"
#include "framework/product/TProduct.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/windows/LPrintout.h"
#include "framework/windows/WindowManager.h"
#include "layers/options/UOptions.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinUser.h"
#include "prefs/TPreferences.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/window/TSkyWindow.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int16_t kPrintOptionsView = 1074;
constexpr CommandT kFlipBoth = 5811;
constexpr CommandT kFlipHorizontal = 5809;
constexpr CommandT kFlipVertical = 5810;
constexpr CommandT kFlipNone = 5812;
// The planisphere's field: 192 degrees.
constexpr double kPlanisphereField = 192.0 * std::numbers::pi / 180.0;
constexpr int32_t kLocalHorizonFrame = 1;
constexpr uint8_t kTimeStandsStill = 2;

// The panes of the print options dialog.
constexpr OSType kOnePanel = FourCC("1Pan");
constexpr OSType kThreePanels = FourCC("3Pan");
constexpr OSType kPlanisphere = FourCC("Plan");
constexpr OSType kFillPage = FourCC("FiPa");
constexpr OSType kOptionsFromFile = FourCC("PrPr");
constexpr OSType kCurrentOptions = FourCC("PrCu");
constexpr OSType kOptionsFiles = FourCC("Pres");
constexpr OSType kLegend = FourCC("PrLe");
constexpr OSType kFieldPopups[3] = {FourCC("Fov1"), FourCC("Fov2"), FourCC("Fov3")};
constexpr OSType kFlipsHorizontal[3] = {FourCC("FHo1"), FourCC("FHo2"), FourCC("FHo3")};
constexpr OSType kFlipsVertical[3] = {FourCC("FVe1"), FourCC("FVe2"), FourCC("FVe3")};

bool SameFile(const FSSpec& a, const FSSpec& b)
{
    return a.volume == b.volume && a.parentFolderId == b.parentFolderId && a.name[0] == b.name[0] &&
           std::memcmp(a.name + 1, b.name + 1, a.name[0]) == 0;
}

// The legend file's list applied to the document, part by part.
class LegendTarget : public PrintOptionsTarget {
public:
    explicit LegendTarget(TNocturoDoc& document) : mDocument(document) {}
    void ApplyValueList(TValueList& values, bool fullApply) override { mDocument.ApplyValueList(&values, fullApply); }

private:
    TNocturoDoc& mDocument;
};

// The dialog's controls, found by their pane ids; a missing one is left out.
class PrintOptionsPanes {
public:
    explicit PrintOptionsPanes(LWindow& dialog) : mDialog(dialog) {}
    LPane* Find(OSType id) const { return mDialog.FindPaneByID(int32_t(id)); }
    bool IsOn(OSType id, bool otherwise) const
    {
        LPane* pane = Find(id);
        return pane != nullptr ? pane->GetValue() != 0 : otherwise;
    }
    void Set(OSType id, bool on) const
    {
        if (LPane* pane = Find(id))
            pane->SetValue(on ? 1 : 0);
    }
    void Enable(OSType id, bool on) const
    {
        if (LPane* pane = Find(id))
            on ? pane->Enable() : pane->Disable();
    }
    LPopupButton* Popup(OSType id) const { return dynamic_cast<LPopupButton*>(Find(id)); }

    // The one-panel layout enables its pane, the three-panel layout its own; the options file
    // only with the file as the source.
    void UpdateEnabling() const
    {
        const bool onePanel = IsOn(kOnePanel, true);
        Enable(kPlanisphere, onePanel);
        Enable(kFillPage, onePanel);
        for (int panel = 0; panel < 3; ++panel) {
            Enable(kFieldPopups[panel], !onePanel);
            Enable(kFlipsHorizontal[panel], !onePanel);
            Enable(kFlipsVertical[panel], !onePanel);
        }
        Enable(kOptionsFiles, IsOn(kOptionsFromFile, true));
    }

private:
    LWindow& mDialog;
};

void FillPopup(LPopupButton& popup, LMenu& menu)
{
    popup.BuildFromNativeMenu(menu.GetHandle());
}

// Back to its value when the scope ends, however it ends.
struct StRestoreFlag {
    bool& field;
    bool value;
    ~StRestoreFlag() { field = value; }
};

} // namespace

// ---- Print choices ----

bool TNocturoDoc::GetPrintFlip(int panel, bool vertical) const
{
    const bool* flips[3][2] = {{&mPrintFlipHorizontal1, &mPrintFlipVertical1},
                               {&mPrintFlipHorizontal2, &mPrintFlipVertical2},
                               {&mPrintFlipHorizontal3, &mPrintFlipVertical3}};
    return panel >= 1 && panel <= 3 && *flips[panel - 1][vertical ? 1 : 0];
}

void TNocturoDoc::SetPrintFlip(int panel, bool vertical, bool on)
{
    bool* flips[3][2] = {{&mPrintFlipHorizontal1, &mPrintFlipVertical1},
                         {&mPrintFlipHorizontal2, &mPrintFlipVertical2},
                         {&mPrintFlipHorizontal3, &mPrintFlipVertical3}};
    if (panel >= 1 && panel <= 3)
        *flips[panel - 1][vertical ? 1 : 0] = on;
}

CommandT TNocturoDoc::GetFlipCommand(bool horizontal, bool vertical) const
{
    if (horizontal)
        return vertical ? kFlipBoth : kFlipHorizontal;
    return vertical ? kFlipVertical : kFlipNone;
}

TScene* TNocturoDoc::FindPrintScene() const
{
    if (mSkyWindow == nullptr)
        return nullptr;
    if (auto* scene = dynamic_cast<TScene*>(mSkyWindow->FindPaneByID(int32_t(FourCC("SkyV")))))
        return scene;
    return mSkyWindow->GetScene();
}

// ---- The print options dialog ----

bool TNocturoDoc::AskPrintOptions()
{
    TPreferences& prefs = GetPrintPreferences();
    auto& services = GetDocumentPrintServices();
    if (const TProduct* product = GetProduct(false); product != nullptr && product->GetEditionLetter() == 'k') {
        prefs.mPrintAllSky = true;
        prefs.mPrintKeepProportions = true;
        prefs.mPrintLegend = true;
        prefs.mPrintOptionsFromFile = false;
        return true;
    }

    // The handler deletes the dialog with its panes on every way out.
    StDialogHandler handler(kPrintOptionsView, this);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr)
        return false;
    if (mSkyWindow != nullptr)
        if (auto* box = dynamic_cast<LDialogBox*>(dialog))
            box->SetOwnerWindow(mSkyWindow);
    const PrintOptionsPanes panes(*dialog);
    panes.Set(prefs.mPrintOnePanel ? kOnePanel : kThreePanels, true);
    panes.Set(kPlanisphere, prefs.mPrintAllSky);
    panes.Set(kFillPage, !prefs.mPrintKeepProportions);
    panes.Set(prefs.mPrintOptionsFromFile ? kOptionsFromFile : kCurrentOptions, true);
    panes.Set(kLegend, prefs.mPrintLegend);
    for (int panel = 1; panel <= 3; ++panel) {
        panes.Set(kFlipsHorizontal[panel - 1], GetPrintFlip(panel, false));
        panes.Set(kFlipsVertical[panel - 1], GetPrintFlip(panel, true));
    }

    const std::vector<PrintFieldItem> items =
        services.fieldItems ? services.fieldItems(FindPrintScene()) : FixedPrintFieldItems();
    LStr255* names[3] = {&prefs.mPrintFieldName1, &prefs.mPrintFieldName2, &prefs.mPrintFieldName3};
    double* sizes[3] = {&prefs.mPrintFieldSize1, &prefs.mPrintFieldSize2, &prefs.mPrintFieldSize3};
    for (int panel = 0; panel < 3; ++panel) {
        LPopupButton* popup = panes.Popup(kFieldPopups[panel]);
        if (popup == nullptr)
            continue;
        LMenu menu(CreatePopupMenu(), nullptr, 0);
        for (const PrintFieldItem& item : items)
            menu.InsertLiteralItem(LStr255(item.text.c_str()), 0, menu.CountItems());
        FillPopup(*popup, menu);
        int16_t chosen = FindFieldItemByText(items, names[panel]->ToStdString());
        if (chosen == 0)
            chosen = FindFieldItemByFieldOfView(items, *sizes[panel]);
        if (chosen != 0)
            popup->SetValue(chosen);
    }

    std::vector<FSSpec> files;
    if (LPopupButton* popup = panes.Popup(kOptionsFiles)) {
        LMenu menu(CreatePopupMenu(), nullptr, 0);
        AddOptionsFileItems(menu, kOptionsFileCommandBase, 0, files);
        FillPopup(*popup, menu);
        for (size_t i = 0; i < files.size(); ++i)
            if (SameFile(files[i], mPrintOptionsFile))
                popup->SetValue(int32_t(i + 1));
    }
    panes.UpdateEnabling();
    dialog->Show();

    int32_t answer = 0;
    while (answer != msg_DialogOK && answer != msg_DialogCancel) {
        answer = services.dialogStep ? services.dialogStep(handler) : handler.DoDialog();
        if (answer != 0 && answer != msg_DialogOK && answer != msg_DialogCancel)
            panes.UpdateEnabling();
    }
    if (answer != msg_DialogOK)
        return false;

    prefs.mPrintOnePanel = panes.IsOn(kOnePanel, prefs.mPrintOnePanel);
    prefs.mPrintAllSky = panes.IsOn(kPlanisphere, prefs.mPrintAllSky);
    prefs.mPrintKeepProportions = !panes.IsOn(kFillPage, !prefs.mPrintKeepProportions);
    prefs.mPrintOptionsFromFile = panes.IsOn(kOptionsFromFile, prefs.mPrintOptionsFromFile);
    prefs.mPrintLegend = panes.IsOn(kLegend, prefs.mPrintLegend);
    for (int panel = 1; panel <= 3; ++panel) {
        SetPrintFlip(panel, false, panes.IsOn(kFlipsHorizontal[panel - 1], GetPrintFlip(panel, false)));
        SetPrintFlip(panel, true, panes.IsOn(kFlipsVertical[panel - 1], GetPrintFlip(panel, true)));
        // The fields are stored in the one-panel layout too, where their popups are disabled.
        LPopupButton* popup = panes.Popup(kFieldPopups[panel - 1]);
        if (popup == nullptr)
            continue;
        const int32_t chosen = popup->GetValue();
        LStr255 text;
        popup->GetItemText(int16_t(chosen), text);
        *names[panel - 1] = text;
        if (chosen >= 1 && size_t(chosen) <= items.size() && items[size_t(chosen) - 1].fieldOfView > 0.0)
            *sizes[panel - 1] = items[size_t(chosen) - 1].fieldOfView;
    }
    if (services.savePreferences)
        services.savePreferences();
    // Without an entry in the popup the document keeps its options file.
    if (prefs.mPrintOptionsFromFile) {
        if (LPopupButton* popup = panes.Popup(kOptionsFiles)) {
            const int32_t chosen = popup->GetValue();
            if (chosen >= 1 && size_t(chosen) <= files.size())
                mPrintOptionsFile = files[size_t(chosen) - 1];
        }
    }
    return true;
}

// ---- The commands ----

void TNocturoDoc::RunPrintCommand()
{
    struct StModal {
        TNocturoDoc& document;
        StModal(TNocturoDoc& doc) : document(doc) { DisableWindowsForModal(nullptr); }
        ~StModal()
        {
            if (TScene* scene = document.FindPrintScene())
                scene->SetPrintingMark(false);
            RestoreModalFocus();
        }
    } modal(*this);
    if (!AskPrintOptions())
        return;
    if (GetPrintPreferences().mPrintOnePanel)
        PrintOnePanelChart(true);
    else
        PrintThreePanelChart(true);
}

void TNocturoDoc::HandlePrintThreePanel() { PrintThreePanelChart(true); }

void TNocturoDoc::HandlePrintOnePanel() { PrintOnePanelChart(true); }

bool TNocturoDoc::AskPrintJob()
{
    if (mSkyWindow == nullptr)
        return false;
    HWND owner = mSkyWindow->GetOwnHWND();
    if (gPrintDialogRecord == nullptr && (gPrintDialogRecord = NewPrintDialogRecord()) == nullptr)
        return false;
    gPrintDialogRecord->hwndOwner = owner;
    gPrintDialogRecord->Flags &= ~PD_RETURNDEFAULT;
    // Printing to a file proposes the default destination's file.
    win32::SetDefaultPrintFile(DefaultPrintFilePath(GetDocumentName()));
    HDC before = gPrintDialogRecord->hDC;
    DisableWindowsForModal(nullptr);
    const BOOL confirmed = PrintDlgA(gPrintDialogRecord);
    RestoreFPUControlWord();
    RestoreModalFocus();
    win32::SetDefaultPrintFile("");
    if (!confirmed)
        return false;
    // The record keeps only the newest printer.
    if (before != nullptr && before != gPrintDialogRecord->hDC)
        DeleteDC(before);
    SetDefaultPrintDestination(false);
    return true;
}

bool EnsureDefaultPrinter(HWND owner)
{
    if (gPrintDialogRecord != nullptr && gPrintDialogRecord->hDC != nullptr)
        return true;
    if (gPrintDialogRecord == nullptr && (gPrintDialogRecord = NewPrintDialogRecord()) == nullptr)
        return false;
    gPrintDialogRecord->hwndOwner = owner;
    gPrintDialogRecord->Flags |= PD_RETURNDEFAULT;
    win32::SetDefaultPrintFile(DefaultPrintFilePath("Print"));
    const BOOL made = PrintDlgA(gPrintDialogRecord);
    win32::SetDefaultPrintFile("");
    gPrintDialogRecord->Flags &= ~PD_RETURNDEFAULT;
    if (made)
        SetDefaultPrintDestination(true);
    return made != FALSE;
}


void TNocturoDoc::PrepareForPrinting()
{
    mSituation->GetCurrentTime().SetFlowMode(kTimeStandsStill);
    auto& services = GetDocumentPrintServices();
    if (services.setHorizonEditMode)
        services.setHorizonEditMode(*mSituation, false);
    const TScene* scene = FindPrintScene();
    const bool marked = scene != nullptr && scene->HasPrintingMark();
    if (!IsKeyDown(VK_CONTROL) && !(GetPrintPreferences().mPrintOptionsFromFile && marked))
        return;
    UOptions* manager = UOptions::GetProgramOptions();
    if (manager == nullptr)
        return;
    // A document without an options file prints with the default options as they stand; the
    // file's options stay the handlers' defaults after the print.
    if (mPrintOptionsFile.name[0] != 0)
        manager->LoadDefaultsFile(mPrintOptionsFile, true);
    manager->ApplyDefaultsToSituation(mSituation.get(), true);
}

namespace {

// Everything a one-panel print changes, given back however the print ends: what every print
// gives back, and the scene lent to the page with its size, field and tracked object.
class StOnePanelPrint : public StDocumentPrint {
public:
    using StDocumentPrint::StDocumentPrint;
    ~StOnePanelPrint() { RestoreQuietly([this] { Restore(); }); }

    bool sceneLent = false;
    int16_t width = 0, height = 0;
    double fieldWidth = 0.0, fieldHeight = 0.0;
    bool planisphere = false;
    bool* keepField = nullptr;
    bool keepValue = false;

private:
    void Restore()
    {
        GiveWindowAndPortBack();
        // Deleting the printout deletes the placeholder, which gives the scene back.
        printout.reset();
        if (sceneLent) {
            // The placeholder has put the scene back at its place; its size follows.
            mScene.SetFrameSize(width, height, false);
            mScene.Refresh();
        }
        if (keepField != nullptr)
            *keepField = keepValue;
        if (planisphere)
            mScene.SetTrackedObject(nullptr);
        if (printState || sceneLent)
            GiveStateBack();
        ReloadIndicators();
        if (printState) {
            EndPrintingState();
            mScene.SetPrintFactors(1.0, 1.0);
            if (auto& services = GetDocumentPrintServices(); services.setLegendPrinted)
                services.setLegendPrinted(mScene, false);
        }
        if (printState || sceneLent)
            RelayOutWindow();
        if (sceneLent) {
            // Last, as the relayout above refits the field to each size on the way: the
            // projector's centre for the direction the state gave back, and the field the window
            // asked for.
            mScene.UpdateProjectorSizes();
            mScene.SetFieldOfViewNow(requestedWidth, requestedHeight);
            int16_t w = 0, h = 0;
            mScene.GetFrameSize(w, h);
            mScene.SetImageSize(w, h, false);
        }
    }
};

int GetCaps(HDC dc, int index)
{
    return dc != nullptr ? GetDeviceCaps(dc, index) : 0;
}

} // namespace

void TNocturoDoc::PrintOnePanelChart(bool askPrintJob)
{
    TPreferences& prefs = GetPrintPreferences();
    StRestoreFlag keep{prefs.mPrintKeepProportions, prefs.mPrintKeepProportions};
    if (IsKeyDown(VK_SHIFT))
        prefs.mPrintKeepProportions = false;
    if (askPrintJob ? !AskPrintJob() : !EnsureDefaultPrinter(mSkyWindow != nullptr ? mSkyWindow->GetOwnHWND() : nullptr))
        return;
    // Without a sky view nothing is printed and nothing has changed.
    TScene* scene = FindPrintScene();
    if (scene == nullptr || scene->GetProjectorPointer() == nullptr)
        return;
    auto& services = GetDocumentPrintServices();
    StOnePanelPrint print(*this, *mSituation, *scene, mSkyWindow);
    print.keepField = &prefs.mPrintKeepProportions;
    print.keepValue = keep.value;
    const bool whiteSky = mSituation->GetOptions().IsWhiteSky();
    print.Begin();
    if (!whiteSky)
        PrepareForPrinting();
    if (prefs.mPrintLegend)
        if (UOptions* manager = UOptions::GetProgramOptions()) {
            LegendTarget target(*this);
            manager->ApplyPrintOptions(&target);
        }

    std::string name = GetDocumentName().substr(0, 255);
    // The default destination writes a file of its own for each print.
    const std::string output = IsDefaultPrintDestination() ? DefaultPrintFilePath(name) : std::string();
    if (IsDefaultPrintDestination() && output.empty()) {
        ReportPrintFailure("no export folder for the printed file");
        return;
    }
    DOCINFOA info{20, name.c_str(), output.empty() ? nullptr : output.c_str(), nullptr, 0};

    HDC dc = gPrintDialogRecord->hDC;
    const int pageWidth = GetCaps(dc, HORZRES);
    const int pageHeight = GetCaps(dc, VERTRES);
    const int resolution = GetCaps(dc, LOGPIXELSX);
    if (pageWidth <= 0 || pageHeight <= 0 || resolution <= 0) {
        ReportPrintFailure("the printer reports no page");
        return;
    }
    const double deviceFactor = resolution / 72.0;
    scene->SetPrintFactors(deviceFactor, deviceFactor);

    int32_t legendHeight = 0;
    if (services.setLegendPrinted && services.setLegendPrinted(*scene, prefs.mPrintLegend) && prefs.mPrintLegend &&
        services.measureLegendHeight)
        legendHeight = services.measureLegendHeight(*scene);

    scene->GetFrameSize(print.width, print.height);
    const PrintFit fit = FitSkyToPage(print.width, print.height, pageWidth, pageHeight, legendHeight,
                                      prefs.mPrintKeepProportions);
    if (!fit.ok)
        return; // a window of no size prints nothing
    scene->SetPrintFactors(deviceFactor, fit.pageFactor);

    print.printout = std::make_unique<LPrintout>(gPrintDialogRecord, &info, mSkyWindow->GetOwnHWND());
    PaneSettings pane;
    pane.paneID = 1;
    pane.width = fit.skyWidth;
    pane.height = fit.skyHeight;
    pane.visible = true;
    pane.enabled = false;
    pane.bindings = SBooleanRect{true, true, true, true};
    pane.userCon = int32_t(FourCC("plac"));
    pane.superView = 0;
    ViewSettings view;
    view.scrollUnitH = 16;
    view.scrollUnitV = 16;
    auto* placeholder = new LPlaceHolder(pane, view, 0);
    placeholder->PutInside(print.printout.get(), false);
    placeholder->MoveToInSuperImage(0, 0, false);
    placeholder->CompleteCreation();

    TProjector& projector = *scene->GetProjectorPointer();
    projector.GetFieldOfView(print.fieldWidth, print.fieldHeight, true);
    // The window gets back the field it asked for (its fit of both angles comes out the same).
    projector.GetRequestedFieldOfView(print.requestedWidth, print.requestedHeight);
    print.sceneLent = true;
    placeholder->InstallOccupant(scene, 0);
    if (prefs.mPrintAllSky) {
        print.planisphere = true;
        projector.SetFieldOfView(kPlanisphereField, kPlanisphereField, true);
        scene->SetTrackedObject(nullptr);
        projector.SetGazeLatitude(kLocalHorizonFrame, std::numbers::pi / 2.0, false);
        projector.SetGazeLongitude(kLocalHorizonFrame, std::numbers::pi, true);
    } else {
        projector.SetFieldOfView(print.fieldWidth, print.fieldHeight, true);
    }

    print.LendToPrinter(dc);
    try {
        print.printout->DoPrintJob();
    } catch (...) {
        // The page is lost; everything is given back as after a print.
    }
}
