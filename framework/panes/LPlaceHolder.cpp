// The placeholder: adopting a pane by alignment and giving it back as it was.

#include "framework/panes/LPlaceHolder.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LHandleStream.h"
#include "platform/quicktime/MacMemory.h"

LPlaceHolder::LPlaceHolder(const PaneSettings& pane, const ViewSettings& view,
                           int16_t defaultAlignment)
    : LView(pane, view), mDefaultAlignment(defaultAlignment)
{
}

LPlaceHolder::LPlaceHolder(LStream* stream) : LView(stream)
{
    if (stream != nullptr)
        mDefaultAlignment = stream->ReadSInt16();
}

LRegisteredObject* LPlaceHolder::CreateFromStream(LStream* stream)
{
    return new LPlaceHolder(stream);
}

LPlaceHolder::~LPlaceHolder()
{
    if (mOccupant != nullptr)
        RemoveOccupant();
}

void LPlaceHolder::InstallOccupant(LPane* pane, int16_t alignment)
{
    if (mOccupant != nullptr)
        RemoveOccupant();
    if (pane == nullptr)
        return;
    mOccupant = pane;
    if (alignment == kAlignDefault)
        alignment = mDefaultAlignment;
    LHandleStream geometry;
    pane->WriteGeometry(geometry);
    Handle data = geometry.GetDataHandle();
    const Size size = data != nullptr ? GetHandleSize(data) : 0;
    mSavedGeometry.assign(data != nullptr ? *data : nullptr,
                          data != nullptr ? *data + size : nullptr);
    mFormerSuper = pane->GetSuperView();
    pane->PutInside(this, true);

    int16_t w = 0;
    int16_t h = 0;
    pane->GetFrameSize(w, h);
    const int horizontal = alignment & 12;
    const int vertical = alignment & 3;
    const int32_t x = horizontal == 12 ? mFrameWidth - w : horizontal == 4 ? (mFrameWidth - w) / 2 : 0;
    const int32_t y = vertical == 3 ? mFrameHeight - h : vertical == 1 ? (mFrameHeight - h) / 2 : 0;
    pane->MoveToInSuperImage(x, y, false);
    if (horizontal == 0 || vertical == 0)
        pane->SetFrameSize(horizontal == 0 ? mFrameWidth : w, vertical == 0 ? mFrameHeight : h,
                           false);
}

LPane* LPlaceHolder::RemoveOccupant()
{
    if (mOccupant == nullptr)
        return nullptr;
    LPane* pane = mOccupant;
    pane->PutInside(mFormerSuper, false);
    LDataStream geometry(mSavedGeometry.empty() ? nullptr : mSavedGeometry.data(),
                         int32_t(mSavedGeometry.size()));
    pane->ReadGeometry(geometry);
    if (mFormerSuper != nullptr)
        mFormerSuper->OrientSubPane(pane);
    mOccupant = nullptr;
    mFormerSuper = nullptr;
    mSavedGeometry.clear();
    return pane;
}

void LPlaceHolder::CountPanels(uint32_t& outAcross, uint32_t& outDown) const
{
    outAcross = 1;
    outDown = 1;
    if (mOccupant != nullptr)
        mOccupant->CountPanels(outAcross, outDown);
}

bool LPlaceHolder::ScrollToPanel(uint32_t across, uint32_t down)
{
    return mOccupant != nullptr && mOccupant->ScrollToPanel(across, down);
}
