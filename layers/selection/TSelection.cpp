#include "layers/selection/TSelection.h"

#include "layers/selection/TSelectionMessage.h"

namespace {
SelectionFromValueList sFromList = nullptr;
SelectionFromStream sFromStream = nullptr;
} // namespace

TSelection::TSelection(const TSelection& other)
    : LBroadcaster(), mFade(other.mFade), mLocked(other.mLocked), mCentring(other.mCentring),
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

void TSelection::WriteValueList(TValueList&, int32_t) const {}

void TSelection::WriteStream(LStream&) const {}

void SetSelectionFactories(SelectionFromValueList fromList, SelectionFromStream fromStream)
{
    sFromList = fromList;
    sFromStream = fromStream;
}

TSelection* CreateSelectionFromValueList(const TValueList& list, int32_t record)
{
    return sFromList != nullptr ? sFromList(list, record) : nullptr;
}

TSelection* CreateSelectionFromStream(OSType classID, LStream& stream)
{
    return sFromStream != nullptr ? sFromStream(classID, stream) : nullptr;
}
