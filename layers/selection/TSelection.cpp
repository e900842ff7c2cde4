#include "layers/selection/TSelection.h"

#include "layers/selection/TSelectionMessage.h"
#include "layers/scene/LayerScene.h"
#include "math/Points.h"
#include "math/TCartesian.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <cmath>

namespace {
SelectionFromValueList sFromList = nullptr;
SelectionFromStream sFromStream = nullptr;
} // namespace

TSelection::TSelection(int16_t typeCode, int32_t value, int32_t identifier)
    : mTypeCode(typeCode), mValue(value), mIdentifier(identifier)
{
}

TSelection::TSelection(const TSelection& other)
    : LBroadcaster(), mTypeCode(other.mTypeCode), mValue(other.mValue), mIdentifier(other.mIdentifier),
      mFade(other.mFade), mLocked(other.mLocked), mCentring(other.mCentring),
      mThirdFlag(other.mThirdFlag), mHeld(other.mHeld)
{
}

TSelection::~TSelection()
{
    TSelectionMessage message(msg_SelectionDying, this);
    BroadcastMessage(message);
}

bool TSelection::Get3DPosition(TCartesian&) const
{
    return false;
}

bool TSelection::GetPosition(int16_t, TPolar&, const void*) const
{
    return false;
}

bool TSelection::GetNativePosition(TCartesian&) const
{
    return false;
}

bool TSelection::GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const
{
    outSize = 0.0f;
    auto* render = dynamic_cast<TRenderScene*>(scene);
    TCartesian direction;
    if (render == nullptr || !GetNativePosition(direction))
        return false;
    constexpr int32_t kEquatorialJ2000 = 4;
    TProjector& projector = render->GetProjector();
    FPoint point;
    if (!projector.SkyToWindowF(kEquatorialJ2000, direction, point))
        return false;
    outPoint = point;
    const double size = GetAngularSize() * projector.GetScale();
    outSize = std::isfinite(size) && size > 0.0 ? float(size) : 0.0f;
    FRect view;
    render->GetViewRect(view);
    return point.v >= view.top && point.v < view.bottom && point.h >= view.left && point.h < view.right;
}

void TSelection::WriteValueList(TValueList&, int32_t) const {}

void TSelection::WriteStream(LStream&) const {}

void SetSelectionFactories(SelectionFromValueList fromList, SelectionFromStream fromStream)
{
    sFromList = fromList;
    sFromStream = fromStream;
}

bool HasSelectionFactories()
{
    return sFromList != nullptr || sFromStream != nullptr;
}

TSelection* CreateSelectionFromValueList(const TValueList& list, int32_t record)
{
    return sFromList != nullptr ? sFromList(list, record) : nullptr;
}

TSelection* CreateSelectionFromStream(OSType classID, LStream& stream)
{
    return sFromStream != nullptr ? sFromStream(classID, stream) : nullptr;
}
