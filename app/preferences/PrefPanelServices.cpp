// What the preference panel asks of the running program, filled from the application.
#include "app/preferences/PrefPanelServices.h"

#include "app/ApplicationNeighbours.h"
#include "app/TProgramWindows.h"
#include "app/TXApplication.h"
#include "app/documents/TNocturoDoc.h"
#include "app/preferences/TPreferenceDialog.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "prefs/TPreferences.h"
#include "framework/controls/THelpButton.h"
#include "framework/product/TProduct.h"
#include "platform/quicktime/MacResources.h"
#include "skyview/scene/TScene.h"

#include <string>

namespace {

constexpr int16_t kFileNameParts = 10000;
constexpr int16_t kSoundsFolderItem = 5;
constexpr uint8_t kDataFolderCode = 1;
constexpr int16_t kPreferenceDialogFallback = 4025;

// A sound's name as the popup shows it names a file of the sounds folder only: no separator,
// no parent step, nothing empty.
bool IsPlainSoundName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find(':') == std::string::npos;
}

bool OpenSoundOfItem(TXApplication& application, const LString& itemText)
{
    const std::string name(itemText.Chars(), itemText.Length());
    if (!IsPlainSoundName(name))
        return false;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 folder;
    if (!LocateSubfolderRes(kDataFolderCode, kFileNameParts, kSoundsFolderItem, false, volume, folderId, folder))
        return false;
    EnsureTrailingBackslash(folder);
    const std::string path = std::string(folder.Chars(), folder.Length()) + name + ".sss.qtr";
    const int16_t previous = CurResFile();
    int16_t reference = 0;
    if (OpenResourceFile(path.c_str(), &reference) != noErr)
        return false;
    UseResFile(previous); // the program's own resources stay first
    application.SetSoundResources(reference);
    return true;
}

// The least preferences window: made from the edition's layout and shown; the same window again
// while it is open.
void OpenPreferencesWindow(int32_t)
{
    if (gPreferenceDialog != nullptr) {
        gPreferenceDialog->Select();
        return;
    }
    const TProduct* product = GetProduct(true);
    int16_t id = product != nullptr ? product->GetPreferencesDialogID() : kPreferenceDialogFallback;
    LWindow* window = LWindow::CreateFromResource(id, TXApplication::GetTXApplication());
    if (window == nullptr && id != kPreferenceDialogFallback)
        window = LWindow::CreateFromResource(kPreferenceDialogFallback, TXApplication::GetTXApplication());
    auto* dialog = dynamic_cast<TPreferenceDialog*>(window);
    if (dialog == nullptr) {
        delete window;
        return;
    }
    gPreferenceDialog = dialog;
    dialog->Show();
    dialog->Select();
}

} // namespace

PrefPanelServices& GetPrefPanelServices()
{
    static PrefPanelServices services;
    return services;
}

void InstallPreferencePanel(TXApplication& application)
{
    TXApplication* app = &application;
    PrefPanelServices& s = GetPrefPanelServices();
    s.preferences = [app] { return &app->GetPreferences(); };
    s.writePreferences = [app](TValueList& list) {
        app->WritePreferences(list);
        // The record's writer leaves out the overlay's three settings; the panel shows them.
        const TPreferences& prefs = app->GetPreferences();
        list.SetBoolRes(kPrefKeysB, 134, prefs.mOverlayText, false);
        list.SetColorRes(kPrefKeysB, 135, prefs.mOverlayBackColour, false);
        list.SetColorRes(kPrefKeysB, 136, prefs.mOverlayTextColour, false);
    };
    s.applyPreferences = [app](const TValueList& list, EPreferenceOrigin origin) { app->ApplyPreferences(list, origin); };
    s.doCommand = [app](int32_t command) { app->DoCommand(command, nullptr); };
    s.redrawAllScenes = [](bool drawNow) { TScene::RedrawAllScenes(drawNow); };
    s.refreshFrontWindow = [] {
        if (TNocturoDoc* document = TNocturoDoc::GetFrontDocument())
            if (TDocumentWindow* window = document->GetWindow())
                window->Refresh();
    };
    s.openURL = [](const LString& url) {
        HelpURLOpener* opener = THelpButton::GetURLOpener();
        if (opener == nullptr)
            return;
        LStr255 address(url);
        opener->FillCommonURLPlaceholders(address);
        opener->LaunchURL(address);
    };
    s.closeSoundFile = [app] {
        if (app->GetSoundResources() != 0)
            CloseResFile(app->GetSoundResources());
        app->SetSoundResources(0);
    };
    s.openSoundFile = [app](const LString& itemText) { return OpenSoundOfItem(*app, itemText); };
    app->Neighbours().openPreferencesDialog = &OpenPreferencesWindow;
}
