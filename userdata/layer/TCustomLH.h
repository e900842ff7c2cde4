#pragma once
// The handler of one user data file: its id, draw order and name from the file's header, three
// file commands, the data item (owned), the default and saved options, a search scope of its own
// and its styles' object types in the object-type menu. One handler, the one whose name holds the
// text of 10054/4, is the designated one that command 5202 switches.

#include "layers/framework/TLayerHandler.h"

#include <memory>
#include <string>

class CustomHeader;
class LStream;
class TCustomDI;
struct ScanHooks;

class TCustomLH : public TLayerHandler {
public:
    TCustomLH(std::unique_ptr<LStream> stream, const std::string& path, const CustomHeader& header);
    ~TCustomLH() override;

    TLayer* MakeLayer(LayerSituation* situation) override;
    void AddSearchScopes(TArray<TDatabaseMenuItem*>& scopes) override;
    void RegisterObjectTypes() override;

    TCustomDI* GetDataItem() const { return mDataItem.get(); }
    // Whether the data set's image folder (10124/4 with the handler's name) exists in the data
    // folder; nothing is created.
    bool HasImageFolder() const;

    // The designated handler (null when no user data file names itself so).
    static TCustomLH* GetDesignated();

private:
    std::unique_ptr<TCustomDI> mDataItem;
};

// Has the data-folder scan make user data handlers, and the options find their image folders.
void InstallCustomHandlerMaker(ScanHooks& hooks);
