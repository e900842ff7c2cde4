#pragma once
// The program-wide list of layer handlers, held by the application: an id map and a draw-order
// map (equal draw orders in the order added). It owns its handlers. The visiting operations
// call one handler operation on every handler in draw order.

#include "platform/powerplant/TArray.h"

#include <cstdint>
#include <map>

class LayerSituation;
class TLayerHandler;
class TValueList;
struct ScanHooks;
struct TDatabaseMenuItem;

class TLHList
{
public:
    TLHList() = default;
    // Deletes every handler once.
    ~TLHList();
    TLHList(const TLHList&) = delete;
    TLHList& operator=(const TLHList&) = delete;

    // The application's list (null until start-up makes it).
    static void SetProgramList(TLHList* list);
    static TLHList* GetProgramList();

    // The start-up build: the built-in handlers, then those of the data folder's files
    // (layers/handlers/TDataFolderScan.h), then every handler reads the settings.
    void Initialize(TValueList& settings, const ScanHooks& hooks);

    TLayerHandler* GetHandler(int32_t id) const;
    // Null is ignored. Enters it under its id (replacing an earlier entry of the id map, which
    // keeps the older handler in the draw-order map) and its draw order; the list owns it.
    void AddHandler(TLayerHandler* handler);
    int32_t CountHandlers() const { return int32_t(mByDrawOrder.size()); }

    void InitAllDefaults();
    void ReadAllFromValueList(TValueList& values);
    void WriteAllToValueList(TValueList& values);
    void RestoreAllDefaultOptions();
    void SaveAllDefaultOptions();
    void RegisterAllObjectTypes();
    void AddAllSearchScopes(TArray<TDatabaseMenuItem*>& scopes);
    // Appends each layer that a handler makes (not null) to the situation's layer array.
    void MakeLayers(LayerSituation* situation);

    // The one cursor over the draw order: nothing walked meanwhile may iterate the list.
    void StartIteration();
    TLayerHandler* NextHandler();

private:
    template <typename Visit> void VisitAll(Visit visit);

    std::map<int32_t, TLayerHandler*> mByID;
    std::multimap<int32_t, TLayerHandler*> mByDrawOrder; // owns the handlers
    std::multimap<int32_t, TLayerHandler*>::iterator mCursor = mByDrawOrder.end();
};
