// The window's drop target.
#include "framework/dragdrop/TWin32DragDrop.h"

#include "framework/dragdrop/LDropArea.h"
#include "framework/dragdrop/TCorvaneDataObject.h"
#include "framework/windows/LWindow.h"

namespace {

HWND WindowHandle(LWindow* window) { return window != nullptr ? window->GetHWND() : nullptr; }

} // namespace

TWin32DragDrop::TWin32DragDrop(LWindow* window) : mWindow(window)
{
    RegisterDragDrop(WindowHandle(mWindow), this);
}

TWin32DragDrop::~TWin32DragDrop()
{
    ForgetData();
    DragAcceptFiles(WindowHandle(mWindow), FALSE);
    RevokeDragDrop(WindowHandle(mWindow));
}

HRESULT TWin32DragDrop::QueryInterface(REFIID iid, void** outObject)
{
    if (outObject == nullptr)
        return E_INVALIDARG;
    *outObject = nullptr;
    if (!(iid == IID_IUnknown) && !(iid == IID_IDropTarget))
        return E_NOINTERFACE;
    *outObject = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
}

HRESULT TWin32DragDrop::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* ioEffect)
{
    ForgetData();
    FORMATETC ours = CorvaneDragFormat();
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (data != nullptr && data->QueryGetData(&ours) == S_OK) {
        mData = data;
    } else {
        DragAcceptFiles(WindowHandle(mWindow), TRUE);
        if (data != nullptr && data->QueryGetData(&files) == S_OK) {
            mData = data;
        } else {
            DragAcceptFiles(WindowHandle(mWindow), FALSE);
            if (ioEffect != nullptr)
                *ioEffect = DROPEFFECT_NONE;
        }
    }
    if (mData != nullptr) {
        mData->AddRef();
        if (ioEffect != nullptr)
            *ioEffect = DROPEFFECT_COPY;
    }
    return DragOver(keys, point, ioEffect);
}

HRESULT TWin32DragDrop::DragOver(DWORD, POINTL point, DWORD* ioEffect)
{
    if (mData == nullptr || ioEffect == nullptr || (*ioEffect & DROPEFFECT_COPY) == 0) {
        if (ioEffect != nullptr)
            *ioEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    TrackDragInWindow(mWindow, mData, TPoint16{int16_t(point.y), int16_t(point.x)});
    *ioEffect = CurrentDropArea() != nullptr ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT TWin32DragDrop::DragLeave()
{
    if (mData != nullptr)
        LeaveCurrentDropArea(mData);
    ForgetData();
    DragAcceptFiles(WindowHandle(mWindow), FALSE);
    return S_OK;
}

HRESULT TWin32DragDrop::Drop(IDataObject* data, DWORD, POINTL, DWORD* ioEffect)
{
    if (data != nullptr)
        data->AddRef();
    const int16_t result = ReceiveDropInWindow(mWindow, 0, data);
    if (ioEffect != nullptr)
        *ioEffect = result == 0 ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    if (data != nullptr)
        data->Release();
    if (mData != nullptr)
        LeaveCurrentDropArea(mData);
    ForgetData();
    DragAcceptFiles(WindowHandle(mWindow), FALSE);
    return S_OK;
}

void TWin32DragDrop::ForgetData()
{
    if (mData != nullptr)
        mData->Release();
    mData = nullptr;
}
