// The sky view's menu commands: their status (enabled, mark, item text) and what they do. The
// side-panel tab commands, the projections and mirrors, the zoom, scroll and look steps, the
// centring and the selection, the home location and the view reset, the clipboard copy, the
// picture and movie exports and the online links. Commands the scene does not know go up the
// chain.

#include "astro/TFlowingTime.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/images/ImageExport.h"
#include "foundation/strings/LString.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LEditText.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSpotSelection.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int16_t kTabTitles = 10132;
constexpr int16_t kMenuTexts = 10175;
constexpr int16_t kUndoTexts = 11000;
constexpr uint16_t kCheckMark = 18;
constexpr double kHighestElevation = 1.3244741554361888e26; // metres
constexpr OSType kSpaceshipLocation = FourCC("SpSh");

// The side-panel tab commands: the tab's title item, and the menu texts when shown and when not.
struct TabCommand {
    CommandT command;
    int16_t titleItem;
    int16_t shownText;
    int16_t hiddenText;
};
constexpr TabCommand kTabCommands[] = {
    {4003, 11, 17, 18}, {4004, 3, 0, 0}, {4046, 5, 30, 31}, {4500, 1, 7, 8}, {7913, 12, 21, 22}, {7915, 14, 28, 29},
};

const TabCommand* FindTabCommand(CommandT command)
{
    for (const TabCommand& tab : kTabCommands)
        if (tab.command == command)
            return &tab;
    return nullptr;
}

std::string TabTitle(int16_t item)
{
    return LStr255(kTabTitles, item).ToStdString();
}

// The menu text of the list item, with its first "@1" replaced when a name is given.
void WriteMenuText(int16_t item, const std::string* name, unsigned char* outName)
{
    if (outName == nullptr)
        return;
    std::string text = LStr255(kMenuTexts, item).ToStdString();
    if (name != nullptr) {
        const size_t at = text.find("@1");
        if (at != std::string::npos)
            text.replace(at, 2, *name);
    }
    const size_t length = std::min<size_t>(text.size(), 255);
    outName[0] = uint8_t(length);
    std::copy_n(text.begin(), length, outName + 1);
}

std::string HomeName()
{
    TPlanetLocation* home = GetHomeLocationInPlace();
    if (home == nullptr)
        return std::string();
    LStr255 name;
    home->GetName(name, true);
    return name.ToStdString();
}

bool IsAtHome(TSituation* situation)
{
    TPlanetLocation* home = GetHomeLocationInPlace();
    TLocation* here = situation != nullptr ? situation->GetLocation() : nullptr;
    return home != nullptr && here != nullptr && home->IsNearlyEqual(here);
}

// The one selected object, or null.
TSelection* SoleSelection(TSituation* situation)
{
    if (situation == nullptr || situation->GetSelection().GetCount() != 1)
        return nullptr;
    return situation->GetSelection().GetAt(1);
}

// Whether the tab of the side panel is shown: the panel area open and the tab current.
bool IsTabShown(TSceneSidePanel* panel, int32_t tab)
{
    return panel != nullptr && tab != 0 && !panel->IsCollapsed() && panel->GetCurrentTab() == tab;
}

void TabCommandStatus(TScene& scene, const TabCommand& tab, bool& outEnabled, uint16_t& outMark,
                      unsigned char* outName)
{
    TSceneSidePanel* panel = scene.GetSidePanel();
    const int32_t found = panel != nullptr ? panel->FindTab(TabTitle(tab.titleItem)) : 0;
    const bool shown = IsTabShown(panel, found);
    outMark = found != 0 && shown ? kCheckMark : 0;
    switch (tab.command) {
    case 4003: {
        outEnabled = found != 0;
        std::string name;
        const SceneCommandServices& services = GetSceneCommandServices();
        const bool hasInfoPanel = services.infoPanelObjectName && services.infoPanelObjectName(scene, name);
        if (panel == nullptr || !hasInfoPanel)
            WriteMenuText(tab.shownText, nullptr, outName); // "@1" stays
        else
            WriteMenuText(shown ? tab.shownText : tab.hiddenText, &name, outName);
        return;
    }
    case 4004: {
        TLocation* location = scene.GetSituation() != nullptr ? scene.GetSituation()->GetLocation() : nullptr;
        outEnabled = panel != nullptr && (location == nullptr || location->GetClassID() != kSpaceshipLocation);
        return;
    }
    case 4046:
        outEnabled = true;
        if (found != 0)
            WriteMenuText(shown ? tab.shownText : tab.hiddenText, nullptr, outName);
        return;
    default:
        outEnabled = found != 0;
        WriteMenuText(shown ? tab.shownText : tab.hiddenText, nullptr, outName);
        return;
    }
}

} // namespace

SceneCommandServices& GetSceneCommandServices()
{
    static SceneCommandServices sServices;
    return sServices;
}

TSceneSidePanel* TScene::GetSidePanel()
{
    if (mSidePanel != nullptr)
        return mSidePanel;
    const SceneCommandServices& services = GetSceneCommandServices();
    return services.sidePanel ? services.sidePanel(*this) : nullptr;
}

// ---- Status ----

void TScene::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                              unsigned char* outName)
{
    outEnabled = false;
    outUsesMark = false;
    if (GetVisibleState() != TriState::On)
        return; // a hidden pane answers everything disabled, and asks nobody
    if (const TabCommand* tab = FindTabCommand(command)) {
        TabCommandStatus(*this, *tab, outEnabled, outMark, outName);
        return;
    }
    const SceneCommandServices& services = GetSceneCommandServices();
    TScene* current = GetCurrentScene();
    TProjector* currentProjector = current != nullptr ? current->GetProjectorPointer() : nullptr;
    TLocation* location = mSituation != nullptr ? mSituation->GetLocation() : nullptr;
    switch (command) {
    case 113:
    case 4050:
    case 4510:
    case 4800:
    case 5813:
    case 6102:
    case 6107:
    case 6108:
    case 6109:
    case 6110:
    case 6111:
    case 6112:
    case 6113:
    case 6114:
    case 6124:
    case 7919:
    case 8009:
    case 8010:
    case 8021:
    case 8060:
    case 8061:
        outEnabled = true;
        if (command == 8060 || command == 8061)
            outMark = 0;
        return;
    case 4008:
    case 4009: {
        TSelection* sole = SoleSelection(mSituation);
        outEnabled = sole != nullptr && sole->GetClassID() != TSpotSelection::kClassID;
        return;
    }
    case 4014:
        outEnabled = mSituation != nullptr && mSituation->GetSelection().GetCount() > 0;
        return;
    case 4801:
    case 4802:
    case 4803:
        outEnabled = true;
        outUsesMark = true;
        outMark = mProjector != nullptr && mProjector->GetProjectionCommand() == command ? kCheckMark : 0;
        return;
    case 5809:
    case 5810:
    case 5811:
    case 5812:
        outEnabled = true;
        outUsesMark = true;
        outMark = mFlipCommand == command ? kCheckMark : 0;
        return;
    case 5814:
        outEnabled = true;
        outUsesMark = true;
        outMark = mFlipCommand == 5809 || mFlipCommand == 5811 ? kCheckMark : 0;
        return;
    case 5815:
        outEnabled = true;
        outUsesMark = true;
        outMark = mFlipCommand == 5810 || mFlipCommand == 5811 ? kCheckMark : 0;
        return;
    case 6100:
        outEnabled = currentProjector != nullptr && !currentProjector->IsAtMinimumFieldOfView();
        return;
    case 6101:
        outEnabled = currentProjector != nullptr && !currentProjector->IsAtMaximumFieldOfView();
        return;
    case 6103: {
        TLocation* currentLocation =
            current != nullptr && current->GetSituation() != nullptr ? current->GetSituation()->GetLocation() : nullptr;
        outEnabled = location != nullptr && currentLocation != nullptr &&
                     location->GetElevation() > currentLocation->GetMinimumElevation();
        return;
    }
    case 6104:
        outEnabled = location != nullptr && location->GetElevation() < kHighestElevation;
        return;
    case 6130:
    case 6131: {
        outEnabled = true;
        outUsesMark = command == 6130;
        outMark = IsAtHome(mSituation) ? kCheckMark : 0;
        const std::string home = HomeName();
        WriteMenuText(command == 6130 ? 25 : 26, &home, outName);
        return;
    }
    case 8002:
        outEnabled = services.canOpenViewImageOnline && services.canOpenViewImageOnline(*this);
        return;
    case 8015:
        outEnabled = bool(services.exportStarData);
        return;
    case 8016:
        outEnabled = bool(services.openHRDiagram);
        return;
    case 8019:
        outEnabled = services.canOpenPlaceOnline && services.canOpenPlaceOnline(*this);
        return;
    case 8040:
        outEnabled = !services.preferences.onlineFetch;
        return;
    case 8041:
        outEnabled = true;
        outUsesMark = true;
        outMark = services.preferences.onlineFetch ? kCheckMark : 0;
        return;
    default:
        LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
}

// ---- Commands ----

bool TScene::DoCommand(CommandT command, void* ioParam)
{
    SceneCommandServices& services = GetSceneCommandServices();
    switch (command) {
    case 113:
        CopyToClipboard();
        return true;
    case 4003:
    case 4500:
    case 7913:
    case 7915:
        ToggleTab(FindTabCommand(command)->titleItem);
        return true;
    case 4004:
    case 4046:
        ShowTabWithSidePanel(FindTabCommand(command)->titleItem, command == 4004);
        return true;
    case 4008:
    case 4009:
        if (TSelection* sole = SoleSelection(mSituation))
            CentreOnObject(sole->Clone(), false, true, false, true, true, kUndoTexts, 8);
        return true;
    case 4014:
        if (mSituation != nullptr)
            mSituation->ChangeSelectionUndoable(nullptr);
        Refresh();
        return true;
    case 4050:
        if (!services.openNotes)
            return LCommander::DoCommand(command, ioParam); // the document opens its notes
        services.openNotes(*this);
        return true;
    case 4801:
    case 4802:
    case 4803:
        if (mProjector != nullptr) {
            double width = 0.0;
            double height = 0.0;
            mProjector->GetFieldOfView(width, height, false);
            TPolar gaze;
            mProjector->GetDirection(gaze);
            SetProjection(command, gaze.latitude, gaze.longitude, width, height);
            ForceRedraw();
        }
        return true;
    case 5809:
    case 5810:
    case 5811:
        if (ConfirmAllSkyImageCompatibility(false, true))
            SetFlipCommand(command);
        return true;
    case 5812:
        SetFlipCommand(command);
        return true;
    case 5814:
    case 5815:
        return DoCommand(ToggledFlip(mFlipCommand, command == 5814), ioParam);
    case 6100:
    case 6101:
        mTracking.ClearZoomToFit();
        ZoomStep(command, ioParam == nullptr ? 1.0 : 0.0);
        return true;
    case 6102:
        if (mProjector != nullptr) {
            double width = 0.0;
            double height = 0.0;
            mProjector->GetFieldOfView(width, height, false);
            SetFieldOfViewUndoable(-1.0, -1.0, width, height, kUndoTexts, 6);
        }
        return true;
    case 6103:
    case 6104:
        // One step down or up, as the wheel with Control makes it.
        if (const SceneServices& services = GetSceneServices(); services.changeObserverElevation) {
            services.changeObserverElevation(*this, command == 6104);
            DrawNowOnce();
        }
        return true;
    case 6107:
    case 6108:
    case 6109:
    case 6110:
        if (IsShiftKeyDown())
            GrabScrollStep(command, 1.0);
        else
            ScrollStep(command, 6.666666666666667);
        return true;
    case 6111:
    case 6112:
    case 6113:
    case 6114:
    case 6124:
        LookToward(command);
        return true;
    case 6130:
        GoHome();
        return true;
    case 6131:
        ResetViewUndoable();
        return true;
    case 8002:
        if (services.openViewImageOnline)
            services.openViewImageOnline(*this);
        return true;
    case 8009:
        SavePicture();
        return true;
    case 8010:
        RecordMovieOfView();
        return true;
    case 7919:
        ExportPanoramaWithDialog();
        return true;
    case 8015:
        if (services.exportStarData)
            services.exportStarData(*this);
        return true;
    case 8016:
        if (services.openHRDiagram)
            services.openHRDiagram(*this);
        return true;
    case 8019:
        if (services.openPlaceOnline)
            services.openPlaceOnline(*this);
        return true;
    case 8021:
        if (services.exportLogEntries)
            services.exportLogEntries(*this);
        return true;
    case 8040: {
        const bool was = services.preferences.onlineFetch;
        services.preferences.onlineFetch = true;
        try {
            DrawNow();
        } catch (...) {
            services.preferences.onlineFetch = was;
            throw;
        }
        services.preferences.onlineFetch = was;
        return true;
    }
    case 8041:
        services.preferences.onlineFetch = !services.preferences.onlineFetch;
        return true;
    case 8060:
    case 8061:
        if (services.closeAllSlides)
            services.closeAllSlides(*this, command == 8061);
        return true;
    default:
        return LCommander::DoCommand(command, ioParam);
    }
}

CommandT TScene::ToggledFlip(int32_t flip, bool horizontal)
{
    if (horizontal) {
        switch (flip) {
        case 5809: return 5812;
        case 5810: return 5811;
        case 5811: return 5810;
        default: return 5812 == flip ? 5809 : 5812;
        }
    }
    switch (flip) {
    case 5809: return 5811;
    case 5810: return 5812;
    case 5811: return 5809;
    default: return 5812 == flip ? 5810 : 5812;
    }
}

void TScene::SetFlipCommand(int32_t flip)
{
    mFlipCommand = flip;
    if (mProjector != nullptr)
        mProjector->SetFlipMode(flip);
    ForceRedraw();
}

void TScene::ToggleTab(int16_t titleItem)
{
    TSceneSidePanel* panel = GetSidePanel();
    const int32_t tab = panel != nullptr ? panel->FindTab(TabTitle(titleItem)) : 0;
    if (tab == 0)
        return;
    const bool wasCurrent = panel->GetCurrentTab() == tab;
    panel->SelectTab(tab);
    const bool animate = GetSceneCommandServices().preferences.animateSidePanel;
    if (panel->IsCollapsed())
        panel->Expand(animate);
    else if (wasCurrent)
        panel->Collapse(animate);
}

void TScene::ShowTabWithSidePanel(int16_t titleItem, bool focusField)
{
    TSceneSidePanel* panel = GetSidePanel();
    if (panel == nullptr)
        return;
    const bool wasShown = panel->IsShown();
    if (!wasShown)
        DoCommand(4491, nullptr); // the window toggles its side panels
    const int32_t tab = panel->FindTab(TabTitle(titleItem));
    if (tab == 0)
        return;
    panel->RememberState();
    const bool wasCurrent = panel->GetCurrentTab() == tab;
    panel->SelectTab(tab);
    LEditText* field = focusField ? panel->GetShownEditField() : nullptr;
    const bool animate = GetSceneCommandServices().preferences.animateSidePanel;
    if (panel->IsCollapsed()) {
        panel->Expand(animate);
    } else if (wasCurrent && wasShown && (!focusField || field == nullptr || LCommander::GetTarget() == field)) {
        panel->Collapse(animate);
        return;
    }
    if (field != nullptr)
        field->SelectAllAndFocus();
}

void TScene::GoHome()
{
    if (mSituation == nullptr || IsAtHome(mSituation) || GetHomeLocationInPlace() == nullptr)
        return;
    mSituation->ApplyLocation(GetDefaultPlanetLocation(), false, true, nullptr, false, true, kUndoTexts, 46);
}

void TScene::ResetViewUndoable()
{
    if (mSituation == nullptr)
        return;
    const SceneCommandServices& services = GetSceneCommandServices();
    auto list = std::make_unique<TValueList>(true, 2);
    const double fade = services.preferences.crossFadeSeconds;
    if (fade > 0.01 && std::isfinite(fade))
        list->SetDoubleRes(10086, 21, fade, 1, 18, false);
    mSituation->ApplyValuesUndoableByIds(list, kUndoTexts, 46, true, true, nullptr);
    if (TSceneSidePanel* panel = GetSidePanel())
        panel->RefreshOptionsPanel();
    if (services.restoreDefaultTool)
        services.restoreDefaultTool(*this);
}

void TScene::CopyToClipboard()
{
    if (!OpenClipboard(nullptr)) {
        MessageBeep(0);
        return;
    }
    EmptyClipboard();
    HBITMAP bitmap = static_cast<HBITMAP>(Capture(false));
    if (bitmap != nullptr && SetClipboardData(CF_BITMAP, bitmap) == nullptr)
        DeleteObject(bitmap);
    CloseClipboard();
}

void TScene::SavePicture()
{
    TFlowingTime* time = mSituation != nullptr ? mSituation->GetFlowingTime() : nullptr;
    const uint8_t flow = time != nullptr ? time->GetFlowMode() : 0;
    // The flow mode comes back whatever the export's outcome.
    struct StFlow {
        TFlowingTime* time;
        uint8_t flow;
        ~StFlow()
        {
            if (time != nullptr)
                time->SetFlowMode(flow);
        }
    } restore{time, flow};
    if (time != nullptr)
        time->SetFlowMode(2);
    void* picture = Capture(true);
    if (picture == nullptr)
        return;
    const SceneCommandServices& services = GetSceneCommandServices();
    if (services.exportPicture) {
        services.exportPicture(picture);
        return;
    }
    auto handle = static_cast<PicHandle>(picture);
    ExportPictureWithDialog(&handle);
    if (handle != nullptr)
        DisposeHandle(reinterpret_cast<Handle>(handle));
}
