#pragma once
// The constellation layer's handler (id and draw order 6000): it owns the program's constellation
// data item. Its layer and options are the plain ones until the constellation layer exists.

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

    TLayer* MakeLayer(LayerSituation* situation) override;
    TConstellationDI* GetDataItem() const { return mConstellationDI.get(); }

private:
    std::unique_ptr<TConstellationDI> mConstellationDI;
};

// Fills the scan's built-in handler maker with the constellation handler: a data item that
// cannot be built writes one line to standard error and keeps the stand-in.
void InstallConstellationHandlerMaker(ScanHooks& hooks);
// The program's constellation handler's data item, null without one.
TConstellationDI* GetProgramConstellations();
