// The user data file's handler.

#include "userdata/layer/TCustomLH.h"

#include "userdata/data/TCustomDI.h"
#include "userdata/layer/TCustomLayer.h"
#include "userdata/layer/TCustomOptions.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/selection/ObjectTypes.h"
#include "layers/selection/SearchScopes.h"

namespace {

TCustomLH* gDesignated = nullptr;

bool HandlerHasImageFolder(int32_t handlerID)
{
    TLHList* list = TLHList::GetProgramList();
    auto* handler = dynamic_cast<TCustomLH*>(list != nullptr ? list->GetHandler(handlerID) : nullptr);
    return handler != nullptr && handler->HasImageFolder();
}

} // namespace

TCustomLH* TCustomLH::GetDesignated() { return gDesignated; }

TCustomLH::TCustomLH(std::unique_ptr<LStream> stream, const std::string& path, const CustomHeader& header)
    : TLayerHandler(header.handlerId, header.drawOrder)
{
    TakeFileCommands();
    const std::string name = header.NameText();
    SetName(LStr255(name.c_str()));
    const std::string designation = LStr255(10054, 4).ToStdString();
    if (!designation.empty() && name.find(designation) != std::string::npos) {
        gDesignated = this;
        TCustomOptions::SetDesignatedHandlerID(header.handlerId);
    }
    mDataItem = std::make_unique<TCustomDI>(this, std::move(stream), path, header);
    const int32_t menuGroup = mDataItem->GetOptionsNumber();
    auto* defaults = new TCustomOptions(mID, menuGroup);
    auto* saved = new TCustomOptions(mID, menuGroup);
    defaults->SetDefaults();
    saved->SetDefaults();
    SetOptionsPair(defaults, saved);
}

TCustomLH::~TCustomLH()
{
    mDataItem.reset();
    if (gDesignated == this) {
        gDesignated = nullptr;
        TCustomOptions::SetDesignatedHandlerID(0);
    }
}

TLayer* TCustomLH::MakeLayer(LayerSituation* situation) { return new TCustomLayer(situation, this, mDataItem.get()); }

void TCustomLH::AddSearchScopes(TArray<TDatabaseMenuItem*>& scopes)
{
    auto* scope = new TDatabaseMenuItem;
    GetDisplayName(scope->name);
    mScopeID = TakeSearchScopeID();
    scope->scopeID = mScopeID;
    scope->group = mDataItem->GetOptionsNumber();
    scope->handler = this;
    scopes.AddItem(scope);
}

void TCustomLH::RegisterObjectTypes()
{
    TLayerHandler::RegisterObjectTypes();
    for (int32_t style = 0; style < TCustomDI::kStyleCount; ++style) {
        const OSType code = mDataItem->GetStyleObjectType(style);
        if (code != kAnyObjectType)
            RegisterObjectType(code);
    }
}

bool TCustomLH::HasImageFolder() const
{
    LStr255 folder;
    GetImageFolderName(folder);
    int16_t volume = 0;
    int32_t folderID = 0;
    LStr255 path;
    return folder.Length() > 0 && LocateSubfolder(kDataFolder, folder, false, volume, folderID, path);
}

void InstallCustomHandlerMaker(ScanHooks& hooks)
{
    TCustomOptions::SetImageFolderTest(&HandlerHasImageFolder);
    hooks.makeCustomHandler = [](std::unique_ptr<LStream>& stream, const std::string& path,
                                  const CustomHeader& header) -> TLayerHandler* {
        return new TCustomLH(std::move(stream), path, header);
    };
}
