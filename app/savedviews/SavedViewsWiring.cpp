// The saved views' wiring.
#include "app/savedviews/SavedViewsWiring.h"

#include "app/TXApplication.h"
#include "app/documents/DocumentNeighbours.h"
#include "app/documents/TNocturoDoc.h"
#include "app/savedviews/GoIdleWork.h"
#include "app/savedviews/GoRows.h"
#include "app/savedviews/TGoMenu.h"
#include "app/startup/StartupSteps.h"
#include "app/startup/TestReport.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "platform/win32/WinMenu.h"

#include <string>
#include <utility>

namespace {

// The test report's lines of the Favourites menu's folder items: "favourites <depth> <text>
// <command>", a sub-menu's own line ending in ">" before its items.
void ReportLevel(HMENU menu, int first, int depth)
{
    const int count = GetMenuItemCount(menu);
    for (int i = first; i < count; ++i) {
        char text[256] = {};
        GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        const std::string head = "favourites " + std::to_string(depth) + " " + text;
        if (HMENU submenu = GetSubMenu(menu, i)) {
            testreport::Line(head + " >");
            ReportLevel(submenu, 0, depth + 1);
        } else if (text[0] != 0) {
            testreport::Line(head + " " + std::to_string(int32_t(GetMenuItemID(menu, i))));
        }
    }
}

void ReportGoMenu()
{
    if (!testreport::IsOn() || gGoMenu == nullptr || LMenuBar::GetCurrentMenuBar() == nullptr)
        return;
    if (LMenu* menu = LMenuBar::GetCurrentMenuBar()->FindMenu(MenuRoleIDs[MenuRole::Favourites]))
        ReportLevel(menu->GetHandle(), gGoMenu->GetStaticItemCount(), 0);
}

} // namespace

void InstallSavedViews(TXApplication& application)
{
    SStartupSteps& steps = application.StartupNeighbours();
    // The Go menu is made with the other managers, once the edition's menu bar exists.
    steps.makeManagers = [previous = std::move(steps.makeManagers)] {
        if (previous)
            previous();
        if (gGoMenu == nullptr)
            gGoMenu = new TGoMenu();
    };
    steps.rebuildGoMenu = [] {
        if (gGoMenu != nullptr)
            gGoMenu->Refresh();
        ReportGoMenu();
    };
    auto& services = GetDocumentServices();
    services.obeyGoCommand = [](CommandT command, TNocturoDoc& document) {
        if (gGoMenu != nullptr)
            gGoMenu->OpenItemForCommand(command, document);
    };
    services.refreshGoMenu = [] {
        if (gGoMenu != nullptr)
            gGoMenu->Refresh();
    };
    // The folder rows' expanded states are kept with the preferences, for the next run.
    SPreferenceParticipant& states = application.GetPreferenceHub().GetParticipants().Slot(EPreferenceSlot::SavedViews);
    states.read = [](const TValueList& preferences) { ReadGoExpandedStates(preferences); };
    states.write = [](TValueList& preferences) { WriteGoExpandedStates(preferences); };
    states.reset = [](bool) { ForgetGoExpandedStates(); };
}

void DeleteGoMenu()
{
    // The panel's idle work goes first: nothing reads or opens a saved view once quitting.
    TDelayedFileOpener::CancelPending();
    TDataReader::DeleteReader();
    delete gGoMenu;
    gGoMenu = nullptr;
}
