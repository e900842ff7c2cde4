// The drop source of a program drag.
#include "framework/dragdrop/LDragTask.h"

#include "platform/powerplant/LException.h"

LDragTask::LDragTask(const MSG& startEvent) : mStartEvent(startEvent)
{
    mDragRegion = NewRgn();
    ThrowIfNil(mDragRegion);
    mData = std::make_unique<TCorvaneDataObject>();
}

LDragTask::~LDragTask()
{
    if (mDragRegion != nullptr)
        DisposeRgn(mDragRegion);
}

HRESULT LDragTask::QueryInterface(REFIID iid, void** outObject)
{
    if (outObject == nullptr)
        return E_INVALIDARG;
    *outObject = nullptr;
    if (!(iid == IID_IUnknown) && !(iid == IID_IDropSource))
        return E_NOINTERFACE;
    *outObject = static_cast<IDropSource*>(this);
    AddRef();
    return S_OK;
}

HRESULT LDragTask::QueryContinueDrag(BOOL escapePressed, DWORD keys)
{
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if ((keys & (MK_LBUTTON | MK_RBUTTON)) != 0)
        return S_OK;
    return DRAGDROP_S_DROP;
}

HRESULT LDragTask::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }
