#include "app/SelectionServicesSetup.h"

#include "app/documents/TNocturoDoc.h"
#include "app/startup/StartupTranslator.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TFontFace.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/TSearchQuery.h"
#include "platform/win32/WinShell.h"

#include <memory>

namespace {
std::unique_ptr<TFontFace> sDefaultLabelFont;
} // namespace

void InstallSelectionServices()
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
    // The find's web search opens its address in the browser, http and https only.
    SetWebAddressOpener([](const LString& address) { return win32::OpenWebAddress(address.ToStdString().c_str()); });
}

void RemoveSelectionServices()
{
    GetSelectionServices() = SelectionServices();
    SetWebAddressOpener(nullptr);
    sDefaultLabelFont.reset();
}
