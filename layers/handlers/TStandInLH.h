#pragma once
// A handler that stands in for one of another subsystem until it is built: an id, a draw order,
// a name and an empty layer.

#include "foundation/streams/LStream.h"
#include "layers/framework/TLayerHandler.h"

#include <memory>

class LStream;

class TStandInLH : public TLayerHandler {
public:
    // The stream, when given, is the file the handler was made from; it keeps it.
    TStandInLH(int32_t id, int32_t drawOrder, const char* name, std::unique_ptr<LStream> stream = nullptr);
    ~TStandInLH() override;
    TLayer* MakeLayer(LayerSituation* situation) override;
    LStream* GetStream() const { return mStream.get(); }

private:
    std::unique_ptr<LStream> mStream;
};
