#include "app/SelectionServicesSetup.h"

#include "app/documents/TNocturoDoc.h"
#include "app/startup/StartupTranslator.h"
#include "foundation/strings/LString.h"
#include "guides/asterisms/AsterismHost.h"
#include "guides/constellations/TConstellationDI.h"
#include "framework/draw/TFontFace.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/selection/SelectionServices.h"
#include "math/TCartesian.h"
#include "selection/NameLookUps.h"
#include "selection/RiseSetServices.h"
#include "selection/info/InfoFields.h"
#include "selection/SelectionMenus.h"
#include "selection/goto/TGotoDialog.h"
#include "selectionui/browser/SelectionRowWiring.h"
#include "app/TXApplication.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/situation/SituationServices.h"
#include "layers/selection/TSearchQuery.h"
#include "platform/win32/WinShell.h"
#include "skyview/situation/SearchSituation.h"

#include <memory>

namespace {
std::unique_ptr<TFontFace> sDefaultLabelFont;
} // namespace

void InstallSelectionServices(LCommander* application)
{
    SelectionServices& services = GetSelectionServices();
    services.translator = gLanguageTranslator;
    if (!sDefaultLabelFont) {
        sDefaultLabelFont = std::make_unique<TFontFace>();
        sDefaultLabelFont->SetSize(9);
        sDefaultLabelFont->SetStyle(0);
    }
    services.defaultLabelFont = sDefaultLabelFont.get();
    services.layerHandlerName = [](int32_t handlerID, LString& outName) {
        TLHList* handlers = TLHList::GetProgramList();
        TLayerHandler* handler = handlers != nullptr ? handlers->GetHandler(handlerID) : nullptr;
        if (handler == nullptr)
            return false;
        handler->GetDisplayName(outName);
        return true;
    };
    services.isDocumentBeingWritten = [] { return gSceneBeingWritten != nullptr; };
    // The constellation of a direction, once the constellation data item exists.
    services.constellationOf = [](const TCartesian& direction) -> int32_t {
        const TConstellationDI* constellations = TConstellationDI::GetProgramItem();
        return constellations != nullptr ? constellations->FindConstellationAt(direction) : 100;
    };
    // The figure files' points without a star record find their star by its name.
    SetStarNameLookup(&FindStarByName);
    // The find's web search opens its address in the browser, http and https only.
    SetWebAddressOpener([](const LString& address) { return win32::OpenWebAddress(address.ToStdString().c_str()); });
    // The find's visibility windows compute rise and set in a scratch situation of the application.
    InstallSearchSituation(application);
    // Rise, transit and set, their texts and the night test of every selection, and the scene's
    // rise and set keys.
    InstallRiseSetServices();
    // The spot's menu on empty sky and the commands of the selections' menus.
    InstallSelectionMenus();
    // The information rows every selection has, and their values.
    InstallInfoFieldServices();
    // The selection rows' context menus (Cpop, LogC and the right click).
    InstallSelectionRowServices();
    // The centring lock the user sets in the find panel or the go-to dialog is the preference
    // record's pan-to-found flag, saved with the preferences.
    SetCentringLockStore([](bool on) {
        if (TXApplication* program = TXApplication::GetTXApplication())
            program->GetPreferences().mPanToFound = on;
        GetSceneServices().preferences.panOnZoom = on;
    });
    SetFindZoomStore([](bool on) {
        if (TXApplication* program = TXApplication::GetTXApplication())
            program->GetPreferences().mFindOption = on ? 1 : 0;
    });
    // Command 4015 (Ctrl+U): the go-to-coordinates dialog on the current scene's window.
    SituationServices& situations = GetSituationServices();
    auto previous = situations.adoptDialog;
    situations.adoptDialog = [previous](LWindow* window, int16_t viewID, TSituation* situation) -> LListener* {
        if (LListener* dialog = AdoptGotoDialog(window))
            return dialog;
        return previous ? previous(window, viewID, situation) : nullptr;
    };
}

void RemoveSelectionServices()
{
    GetSelectionServices() = SelectionServices();
    SetStarNameLookup(nullptr);
    SetWebAddressOpener(nullptr);
    RemoveSearchSituation();
    RemoveRiseSetServices();
    RemoveSelectionMenus();
    RemoveInfoFieldServices();
    SetCentringLockStore(nullptr);
    SetFindZoomStore(nullptr);
    sDefaultLabelFont.reset();
}
