#include "app/SelectionServicesSetup.h"

#include "app/documents/TNocturoDoc.h"
#include "app/startup/StartupTranslator.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TFontFace.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/selection/SelectionServices.h"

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
}

void RemoveSelectionServices()
{
    GetSelectionServices() = SelectionServices();
    sDefaultLabelFont.reset();
}
