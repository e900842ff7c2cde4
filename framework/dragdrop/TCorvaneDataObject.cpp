// The program's drag data.
#include "framework/dragdrop/TCorvaneDataObject.h"

#include "framework/dragdrop/LDragTask.h"
#include "framework/dragdrop/LDropArea.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsOurFormat(const FORMATETC* f)
{
    return f != nullptr && f->cfFormat == kCorvaneDragFormat && f->ptd == nullptr &&
           f->dwAspect == DVASPECT_CONTENT && f->lindex == -1 && f->tymed == TYMED_HGLOBAL;
}

} // namespace

FORMATETC CorvaneDragFormat()
{
    return FORMATETC{kCorvaneDragFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

TCorvaneDataObject::~TCorvaneDataObject()
{
    if (mBlock != nullptr)
        GlobalFree(mBlock);
}

HRESULT TCorvaneDataObject::QueryInterface(REFIID iid, void** outObject)
{
    if (outObject == nullptr)
        return E_INVALIDARG;
    *outObject = nullptr;
    if (!(iid == IID_IUnknown) && !(iid == IID_IDataObject))
        return E_NOINTERFACE;
    *outObject = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
}

HRESULT TCorvaneDataObject::GetData(FORMATETC* format, STGMEDIUM* outMedium)
{
    if (!IsOurFormat(format) || outMedium == nullptr)
        return DV_E_FORMATETC;
    if (mBlock == nullptr)
        return E_UNEXPECTED;
    HGLOBAL copy = OleDuplicateData(mBlock, format->cfFormat, 0);
    if (copy == nullptr)
        return STG_E_MEDIUMFULL;
    *outMedium = STGMEDIUM{TYMED_HGLOBAL, copy, nullptr};
    return S_OK;
}

HRESULT TCorvaneDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* ioMedium)
{
    if (!IsOurFormat(format) || ioMedium == nullptr)
        return DV_E_FORMATETC;
    if (mBlock == nullptr)
        return E_UNEXPECTED;
    const size_t size = GlobalSize(mBlock);
    if (GlobalSize(ioMedium->hGlobal) < size)
        return STG_E_MEDIUMFULL;
    std::memcpy(GlobalLock(ioMedium->hGlobal), GlobalLock(mBlock), size);
    GlobalUnlock(ioMedium->hGlobal);
    GlobalUnlock(mBlock);
    return S_OK;
}

HRESULT TCorvaneDataObject::QueryGetData(FORMATETC* format)
{
    if (!IsOurFormat(format))
        return DV_E_FORMATETC;
    return mBlock == nullptr ? E_UNEXPECTED : S_OK;
}

HRESULT TCorvaneDataObject::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* outFormat)
{
    if (format != nullptr && outFormat != nullptr)
        *outFormat = *format;
    return DATA_S_SAMEFORMATETC;
}

HRESULT TCorvaneDataObject::EnumDAdvise(void** outEnum)
{
    if (outEnum != nullptr)
        *outEnum = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

bool TCorvaneDataObject::SetDragData(OSType type, const void* bytes, int32_t count)
{
    if (mBlock != nullptr)
        GlobalFree(mBlock);
    mBlock = nullptr;
    if (count < 0 || (bytes == nullptr && count > 0))
        return false;
    mBlock = GlobalAlloc(GMEM_FIXED, size_t(count));
    if (mBlock == nullptr)
        return false;
    if (count > 0)
        std::memcpy(GlobalLock(mBlock), bytes, size_t(count));
    GlobalUnlock(mBlock);
    mType = type;
    return true;
}

bool TCorvaneDataObject::DoDrag(LDragTask* source, OSType type, const void* bytes, int32_t count)
{
    SetDragData(type, bytes, count); // a failure still runs the loop, with no data
    ClearCurrentDropArea();
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(this, source, DROPEFFECT_COPY, &effect);
    ClearCurrentDropArea();
    return result >= 0 && result == DRAGDROP_S_DROP;
}

int16_t TCorvaneDataObject::GetDragData(OSType type, void* buffer, int32_t& ioCount) const
{
    if (type != mType)
        return kDragDataWrongType;
    const size_t size = mBlock != nullptr ? GlobalSize(mBlock) : 0;
    // GlobalAlloc keeps one byte for an empty block: what was given is what counts.
    const size_t given = mBlock != nullptr ? size : 0;
    const size_t copied = std::min<size_t>(ioCount < 0 ? 0 : size_t(ioCount), given);
    if (copied > 0 && buffer != nullptr) {
        std::memcpy(buffer, GlobalLock(mBlock), copied);
        GlobalUnlock(mBlock);
    }
    ioCount = int32_t(copied);
    return 0;
}

TCorvaneDataObject* TCorvaneDataObject::FromData(IDataObject* data)
{
    return dynamic_cast<TCorvaneDataObject*>(data);
}
