#include "stars/layer/TStarLH.h"

#include "stars/catalogue/StarCatalogueLog.h"
#include "stars/catalogue/THTHeader.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/TFileChunkedDI.h"
#include "layers/framework/LayerServices.h"
#include "layers/handlers/TDataFolderScan.h"
#include "platform/powerplant/LException.h"

#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"
#include "platform/powerplant/TArray.h"
#include "stars/exoplanets/TExtraSolarPlanetsData.h"

#include <exception>

namespace {

constexpr int32_t kNameLookUpLimit = 25;
constexpr int16_t kHandlerNames = 10010;
constexpr int16_t kStarHandlerName = 8;

} // namespace

TStarLH::TStarLH()
    : mExoplanetHosts(std::make_unique<TExtraSolarPlanetsData>([this](const LString& name) {
          return FindStarByName(name);
      }))
{
    SetName(LStr255(kHandlerNames, kStarHandlerName));
    // The defaults every new star layer takes, and the set they are restored from; the value
    // lists of the situation (menu commands, the options browser, saved views) reach the star
    // layer through them.
    SetOptionsPair(new TStarOptions(), new TStarOptions());
}

TSelection* TStarLH::FindStarByName(const LString& name)
{
    TSearchQuery query(name, kMatchEquals, kAllLayersScope, kNameLookUpLimit);
    if (query.GetPattern().Length() == 0)
        return nullptr;
    for (bool designations : {true, false}) {
        for (auto& item : mItems) {
            TArray<TSelection*> results;
            if (designations)
                item->FindByDesignation(query, results);
            else
                item->FindByName(query, results);
            if (results.GetCount() == 0)
                continue;
            TSelection* first = results[1];
            for (ArrayIndexT k = 2; k <= ArrayIndexT(results.GetCount()); ++k)
                delete results[k];
            return first;
        }
    }
    return nullptr;
}

TStarLH::~TStarLH() = default;

void TStarLH::AddFileChunkedItem(std::unique_ptr<TFileChunkedDI> item)
{
    if (item != nullptr)
        mFileItems.push_back(std::move(item));
}

int32_t TStarLH::DeleteCacheFiles()
{
    int32_t deleted = 0;
    for (const auto& item : mFileItems)
        deleted += item->DeleteCacheFiles();
    return deleted;
}

void TStarLH::AddCatalogue(Catalogue catalogue)
{
    if (catalogue.kind != THTHeader::kFileKind || catalogue.stream == nullptr) {
        TStarStandInLH::AddCatalogue(std::move(catalogue));
        return;
    }
    try {
        catalogue.stream->SetMarker(0, streamFrom_Start);
        THTHeader header(*catalogue.stream);
        AddDataItem(std::make_unique<THTStarsDI>(std::move(catalogue.stream), catalogue.path, header));
    } catch (const std::exception&) {
        StarCatalogueLog("bright-star catalogue " + catalogue.path + " is damaged and is not used");
    }
}

void TStarLH::AddDataItem(std::unique_ptr<THTStarsDI> item)
{
    if (item == nullptr)
        return;
    double margin = item->GetProperMotionMargin();
    if (margin > mProperMotionMargin)
        mProperMotionMargin = margin;
    mItems.push_back(std::move(item));
}

void TStarLH::RegisterObjectTypes()
{
    TStarStandInLH::RegisterObjectTypes();
    for (OSType code : {FourCC("Sxxx"), FourCC("SMxx"), FourCC("S2xx"), FourCC("SxxV"), FourCC("SMxV"),
                        FourCC("SxEV")})
        RegisterObjectType(code);
}

TLayer* TStarLH::MakeLayer(LayerSituation* situation)
{
    auto* layer = new TStarLayer(situation, this);
    for (auto& item : mItems) {
        TChunkGridTables tables;
        item->GetGridTables(tables);
        layer->AddChunker(std::make_unique<TLayerChunker>(4, item.get(), tables));
    }
    return layer;
}

void InstallStarHandlerMaker(ScanHooks& hooks)
{
    hooks.makeStarHandler = [] { return static_cast<TStarStandInLH*>(new TStarLH()); };
}
