#pragma once
// The constellation layer's handler (id and draw order 6000): it owns the program's constellation
// data item, makes each situation's constellation layer and offers the three search scopes of
// the constellations and asterisms (1001-1003).

#include "layers/framework/TLayerHandler.h"

#include <memory>

class TConstellationDI;
struct ScanHooks;

class TConstellationLH : public TLayerHandler
{
public:
    static constexpr int32_t kID = 6000;

    // Builds the data item; throws what its construction throws (a missing or damaged 'CoD2').
    TConstellationLH();
    ~TConstellationLH() override;

    static constexpr int32_t kFirstScope = 1001;

    TLayer* MakeLayer(LayerSituation* situation) override;
    void AddSearchScopes(TArray<TDatabaseMenuItem*>& scopes) override;
    TConstellationDI* GetDataItem() const { return mConstellationDI.get(); }

private:
    std::unique_ptr<TConstellationDI> mConstellationDI;
};

// Fills the scan's built-in handler maker with the constellation handler: a data item that
// cannot be built writes one line to standard error and keeps the stand-in.
void InstallConstellationHandlerMaker(ScanHooks& hooks);
// The program's constellation handler's data item, null without one.
TConstellationDI* GetProgramConstellations();
