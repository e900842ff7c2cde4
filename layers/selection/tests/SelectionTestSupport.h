#pragma once
// The selections' tests share a plain selection that supplies only the four operations every
// kind must, with a magnitude, a type and a direction the test sets, and a listener that logs
// what it hears.

#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LListener.h"

#include <cmath>
#include <vector>

namespace selection_test {

class PlainSelection : public TSelection
{
public:
    PlainSelection(int16_t kind = 2002, int32_t layer = 6000, int32_t order = 6000) : TSelection(kind, layer, order) {}
    explicit PlainSelection(LStream* stream) : TSelection(stream) {}
    TSelection* Clone() const override { return new PlainSelection(*this); }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = direction; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 7; }

    TCartesian direction{1.0, 0.0, 0.0};

protected:
    PlainSelection(const PlainSelection& other) = default;
};

// A selection whose magnitude and type the test chooses, at a hit distance.
class RankedSelection : public PlainSelection
{
public:
    RankedSelection(double distance, double magnitude, OSType type) : mMagnitude(magnitude), mType(type)
    {
        SetHitDistance(distance);
    }
    double GetMagnitude(SelectionSituation*) const override { return mMagnitude; }
    OSType GetObjectType() const override { return mType; }

private:
    double mMagnitude;
    OSType mType;
};

class MessageLog : public LListener
{
public:
    void ListenToMessage(TMessage& message) override { codes.push_back(message.GetMessage()); }
    std::vector<MessageT> codes;
};

} // namespace selection_test
