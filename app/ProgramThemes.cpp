// The themes' wiring.
#include "app/ProgramThemes.h"

#include "app/TXApplication.h"
#include "app/documents/TNocturoDoc.h"
#include "app/startup/StartupSteps.h"
#include "framework/panes/LPane.h"
#include "framework/shell/LApplication.h"
#include "ui/buttonbar/LButtonBar.h"
#include "ui/controls/TFontPopup.h"
#include "ui/tabs/TabServices.h"
#include "ui/toolbars/ToolbarServices.h"
#include "ui/themes/ThemeColours.h"
#include "ui/themes/ThemeHost.h"
#include "ui/themes/ThemeList.h"
#include "ui/themes/ThemeSelection.h"

#include <utility>

namespace {
bool ApplicationExists() { return TXApplication::GetTXApplication() != nullptr; }

bool RedNightVision()
{
    const TXApplication* app = TXApplication::GetTXApplication();
    return app != nullptr && app->IsNightVisionOn();
}

bool StartingUp()
{
    const TXApplication* app = TXApplication::GetTXApplication();
    return app == nullptr || app->IsStartingUp();
}

// Every side panel at least 280 wide, and the panel area's width kept on a change of tab.
bool UniformPanelWidth()
{
    TXApplication* app = TXApplication::GetTXApplication();
    return app == nullptr || app->GetPreferences().mPrefB102;
}

// The tool-tip preference: the one tooltip window is made and handed out only while it is on.
bool ToolTipsOn()
{
    TXApplication* app = TXApplication::GetTXApplication();
    return app == nullptr || app->GetPreferences().mShowToolTips;
}

int16_t ThemePreference()
{
    TXApplication* app = TXApplication::GetTXApplication();
    return app != nullptr ? app->GetPreferences().mThemeIndex : int16_t(2);
}

void RefreshEveryDocumentWindow()
{
    for (TNocturoDoc* document : TNocturoDoc::GetDocuments())
        if (TDocumentWindow* window = document->GetWindow())
            window->Refresh();
}

const SThemeHost kProgramThemeHost{&ApplicationExists, &RedNightVision, &StartingUp,
                                   &ThemePreference, &RefreshEveryDocumentWindow};
} // namespace

void InstallProgramThemes(TXApplication& application)
{
    SetThemeHost(&kProgramThemeHost);
    InstallThemeInterfaceImages();
    InstallThemeColourHooks();
    SetUniformPanelWidthQuery(&UniformPanelWidth);
    SetTooltipsAllowedQuery(&ToolTipsOn);
    // After events, the front window's button bar shows its commands' states.
    LApplication::SetToolbarFinder(&FrontWindowButtonBar);
    // The dome tool bar's live button shows the live flag.
    TXApplication* app = &application;
    GetToolbarServices().liveMode = [app] { return app->GetPreferences().mLiveMode; };
    GetToolbarServices().preferencesBroadcaster = [app]() -> LBroadcaster* {
        return &app->GetPreferences();
    };
    SStartupSteps& steps = application.StartupNeighbours();
    // The theme list is found with the other managers; its menu items go into the Theme menu.
    steps.makeManagers = [previous = std::move(steps.makeManagers)] {
        if (previous)
            previous();
        BuildThemeList();
        // The installed fonts, for the font popups.
        BuildFontList();
    };
    steps.setUpCurrentTheme = [] { EnsureThemeLoaded(); };
    application.Neighbours().setCurrentTheme = [](int16_t index) {
        if (index >= 0 && index <= 255)
            SelectTheme(uint8_t(index));
    };
}
