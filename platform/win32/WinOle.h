#pragma once
// OLE drag and drop as the program uses it: the interfaces, formats and results, drop targets
// registered per top-level window, the layer's own drag loop (like menu tracking: the pointer's
// window gets DragEnter, DragOver and DragLeave, the source is asked each step), and files
// dropped from other programs, which arrive as CF_HDROP. A program drag never leaves the program.

#include "platform/win32/WinControls.h"
#include "platform/win32/WinShell.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <string>
#include <vector>

struct GUID {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
using IID = GUID;
using REFIID = const IID&;
inline bool operator==(const GUID& a, const GUID& b)
{
    return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
           std::equal(a.data4, a.data4 + 8, b.data4);
}
extern const IID IID_IUnknown;
extern const IID IID_IDataObject;
extern const IID IID_IDropTarget;
extern const IID IID_IDropSource;

constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFF);
constexpr HRESULT DV_E_FORMATETC = HRESULT(0x80040064);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = HRESULT(0x80040003);
constexpr HRESULT STG_E_MEDIUMFULL = HRESULT(0x80030070);
constexpr HRESULT DATA_S_SAMEFORMATETC = HRESULT(0x00040130);
constexpr HRESULT DRAGDROP_S_DROP = HRESULT(0x00040100);
constexpr HRESULT DRAGDROP_S_CANCEL = HRESULT(0x00040101);
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = HRESULT(0x00040102);
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = HRESULT(0x80040100);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = HRESULT(0x80040101);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = HRESULT(0x80040102);

constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD DVASPECT_CONTENT = 1;

struct POINTL {
    LONG x;
    LONG y;
};

struct FORMATETC {
    UINT cfFormat;
    void* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** outObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct STGMEDIUM {
    DWORD tymed;
    HGLOBAL hGlobal;
    IUnknown* pUnkForRelease;
};
// Frees the medium's block (or releases its owner).
void ReleaseStgMedium(STGMEDIUM* medium);

struct IDataObject : IUnknown {
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* outMedium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* ioMedium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* outFormat) = 0;
    virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
    virtual HRESULT EnumFormatEtc(DWORD direction, void** outEnum) = 0;
    virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, void* sink, DWORD* outConnection) = 0;
    virtual HRESULT DUnadvise(DWORD connection) = 0;
    virtual HRESULT EnumDAdvise(void** outEnum) = 0;

protected:
    ~IDataObject() = default;
};

struct IDropTarget : IUnknown {
    virtual HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* ioEffect) = 0;
    virtual HRESULT DragOver(DWORD keys, POINTL point, DWORD* ioEffect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* ioEffect) = 0;

protected:
    ~IDropTarget() = default;
};

struct IDropSource : IUnknown {
    virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keys) = 0;
    virtual HRESULT GiveFeedback(DWORD effect) = 0;

protected:
    ~IDropSource() = default;
};

// One target per top-level window (a child window's registration is its top level's).
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);
// Runs the drag until the source answers drop or cancel; timers and posted messages keep being
// dispatched, mouse and key messages go to the drag. The effect is the target's answer to Drop.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* outEffect);
// A movable copy of a global memory block (the format and flags are accepted and ignored: every
// block is copied byte for byte); null when the source is null or memory runs out.
HANDLE OleDuplicateData(HANDLE source, UINT format, UINT flags);

// A DROPFILES block: a 20-byte header, then the names (ANSI) each ending with a zero, then one
// more zero.
using HDROP = HGLOBAL;
struct DROPFILES {
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
void DragAcceptFiles(HWND window, BOOL accept);
// index 0xFFFFFFFF gives the number of files; otherwise the name's length, copied into the
// buffer (at most size - 1 bytes, always ending with a zero) when there is one.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR outName, UINT size);

namespace win32 {

// Files dropped from another program at a screen point: local paths only, at most 256 of them,
// each of at most 255 bytes (longer ones are left out). They reach the window under the point
// through its registered target as a data object offering CF_HDROP. Answers whether the target
// took the drop. The host calls it; tests call it directly.
bool DeliverFileDrop(const std::vector<std::string>& paths, POINT screenPoint);
// Whether a drop at the screen point would reach a registered target (the host asks while files
// are dragged over the program's windows).
bool HasFileDropTargetAt(POINT screenPoint);

} // namespace win32
