#pragma once
// The data of a program drag: one block of the sender's bytes in the private format 525, with
// the sender's type code beside it (readable only inside the program).

#include "platform/powerplant/FourCharCode.h"
#include "platform/win32/WinOle.h"

class LDragTask;

constexpr UINT kCorvaneDragFormat = 525;
constexpr int16_t kDragDataWrongType = -1852;

class TCorvaneDataObject final : public IDataObject {
public:
    TCorvaneDataObject() = default;
    ~TCorvaneDataObject();
    TCorvaneDataObject(const TCorvaneDataObject&) = delete;
    TCorvaneDataObject& operator=(const TCorvaneDataObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** outObject) override;
    ULONG AddRef() override { return ++mReferences; }
    ULONG Release() override { return --mReferences; }
    HRESULT GetData(FORMATETC* format, STGMEDIUM* outMedium) override;
    HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* ioMedium) override;
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* outFormat) override;
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, void**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(void** outEnum) override;

    // Keeps a copy of the bytes under the type; false (and no data) when the block cannot be had
    // or the count is negative.
    bool SetDragData(OSType type, const void* bytes, int32_t count);
    // Sets the data and runs the drag loop offering the copy effect; true when it dropped.
    bool DoDrag(LDragTask* source, OSType type, const void* bytes, int32_t count);
    // kDragDataWrongType for another type; else copies min(ioCount, size) bytes and gives 0.
    int16_t GetDragData(OSType type, void* buffer, int32_t& ioCount) const;

    // The program's own object behind a drag's data, or null for data from elsewhere.
    static TCorvaneDataObject* FromData(IDataObject* data);

private:
    HGLOBAL mBlock = nullptr;
    ULONG mReferences = 1;
    OSType mType = 0;
};

// A format description of the private format (for QueryGetData).
FORMATETC CorvaneDragFormat();
