// Drag and drop inside the program and files dropped from other programs.
#include "platform/win32/WinOle.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

const IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDataObject{0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropTarget{0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropSource{0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

constexpr size_t kMaxDroppedFiles = 256;
constexpr size_t kMaxDroppedPath = 255;

std::map<HWND, IDropTarget*>& Targets()
{
    static std::map<HWND, IDropTarget*> targets;
    return targets;
}

std::set<HWND>& FileAcceptors()
{
    static std::set<HWND> windows;
    return windows;
}

HWND TopLevelOf(HWND window)
{
    for (int depth = 0; window != nullptr && depth < 256; ++depth) {
        HWND parent = GetParent(window);
        if (parent == nullptr || (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) == 0)
            return window;
        window = parent;
    }
    return window;
}

IDropTarget* TargetAt(POINT point, HWND& outTop)
{
    outTop = TopLevelOf(WindowFromPoint(point));
    auto found = Targets().find(outTop);
    return found == Targets().end() ? nullptr : found->second;
}

// The data object of a file drop: CF_HDROP only.
class FileDropData final : public IDataObject {
public:
    explicit FileDropData(HGLOBAL block) : mBlock(block) {}
    ~FileDropData() { GlobalFree(mBlock); }
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (out == nullptr)
            return E_INVALIDARG;
        *out = nullptr;
        if (!(iid == IID_IUnknown) && !(iid == IID_IDataObject))
            return E_NOINTERFACE;
        *out = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++mReferences; }
    ULONG Release() override { return --mReferences; }
    HRESULT GetData(FORMATETC* format, STGMEDIUM* out) override
    {
        if (QueryGetData(format) != S_OK || out == nullptr)
            return DV_E_FORMATETC;
        HGLOBAL copy = OleDuplicateData(mBlock, CF_HDROP, 0);
        if (copy == nullptr)
            return STG_E_MEDIUMFULL;
        *out = STGMEDIUM{TYMED_HGLOBAL, copy, nullptr};
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* format) override
    {
        return format != nullptr && format->cfFormat == CF_HDROP &&
                       (format->tymed & TYMED_HGLOBAL) != 0
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* out) override
    {
        if (format != nullptr && out != nullptr)
            *out = *format;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, void**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, void*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(void** out) override
    {
        if (out != nullptr)
            *out = nullptr;
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    HGLOBAL mBlock;
    ULONG mReferences = 1;
};

bool IsMouseMessage(UINT message)
{
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
}

} // namespace

void ReleaseStgMedium(STGMEDIUM* medium)
{
    if (medium == nullptr)
        return;
    if (medium->pUnkForRelease != nullptr)
        medium->pUnkForRelease->Release();
    else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != nullptr)
        GlobalFree(medium->hGlobal);
    medium->hGlobal = nullptr;
}

HRESULT RegisterDragDrop(HWND window, IDropTarget* target)
{
    if (window == nullptr || !IsWindow(window) || target == nullptr)
        return DRAGDROP_E_INVALIDHWND;
    HWND top = TopLevelOf(window);
    if (Targets().count(top) != 0)
        return DRAGDROP_E_ALREADYREGISTERED;
    Targets()[top] = target;
    return S_OK;
}

HRESULT RevokeDragDrop(HWND window)
{
    HWND top = TopLevelOf(window);
    if (top == nullptr || Targets().erase(top) == 0)
        return DRAGDROP_E_NOTREGISTERED;
    return S_OK;
}

void DragAcceptFiles(HWND window, BOOL accept)
{
    HWND top = TopLevelOf(window);
    if (top == nullptr)
        return;
    if (accept)
        FileAcceptors().insert(top);
    else
        FileAcceptors().erase(top);
}

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR outName, UINT size)
{
    const size_t blockSize = GlobalSize(drop);
    const auto* block = static_cast<const char*>(GlobalLock(drop));
    if (block == nullptr || blockSize < sizeof(DROPFILES)) {
        if (block != nullptr)
            GlobalUnlock(drop);
        return 0;
    }
    DROPFILES header;
    std::memcpy(&header, block, sizeof header);
    UINT count = 0;
    UINT answer = 0;
    size_t at = header.pFiles;
    while (at < blockSize && block[at] != '\0') {
        const size_t length = strnlen(block + at, blockSize - at);
        if (at + length >= blockSize)
            break; // a name without its zero ends the list
        if (count == index) {
            answer = UINT(length);
            if (outName != nullptr && size > 0) {
                const size_t kept = std::min<size_t>(length, size - 1);
                std::memcpy(outName, block + at, kept);
                outName[kept] = '\0';
                answer = UINT(kept);
            }
        }
        ++count;
        at += length + 1;
    }
    GlobalUnlock(drop);
    return index == 0xFFFFFFFF ? count : answer;
}

HANDLE OleDuplicateData(HANDLE source, UINT, UINT)
{
    if (source == nullptr)
        return nullptr;
    const size_t size = GlobalSize(source);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(copy), GlobalLock(source), size);
    GlobalUnlock(copy);
    GlobalUnlock(source);
    return copy;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* outEffect)
{
    if (outEffect != nullptr)
        *outEffect = DROPEFFECT_NONE;
    if (data == nullptr || source == nullptr)
        return E_INVALIDARG;
    IDropTarget* current = nullptr;
    HWND currentTop = nullptr;
    POINT point{};
    GetCursorPos(&point);
    HRESULT result = DRAGDROP_S_CANCEL;
    for (;;) {
        MSG message{};
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        const bool mouse = IsMouseMessage(message.message);
        const bool key = message.message == WM_KEYDOWN || message.message == WM_KEYUP;
        if (!mouse && !key) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }
        if (mouse) {
            point = POINT{LONG(int16_t(LOWORD(message.lParam))), LONG(int16_t(HIWORD(message.lParam)))};
            if (message.hwnd != nullptr)
                ClientToScreen(message.hwnd, &point);
        }
        // The buttons as the message saw them (queued input is ahead of the key state).
        DWORD keys = 0;
        if (mouse) {
            keys = DWORD(message.wParam) & (MK_LBUTTON | MK_RBUTTON);
        } else {
            if (GetAsyncKeyState(VK_LBUTTON) < 0)
                keys |= MK_LBUTTON;
            if (GetAsyncKeyState(VK_RBUTTON) < 0)
                keys |= MK_RBUTTON;
        }
        const bool escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
        const HRESULT next = source->QueryContinueDrag(escape ? TRUE : FALSE, keys);
        const POINTL at{point.x, point.y};
        if (next == DRAGDROP_S_CANCEL) {
            if (current != nullptr)
                current->DragLeave();
            result = DRAGDROP_S_CANCEL;
            break;
        }
        if (next == DRAGDROP_S_DROP) {
            DWORD effect = DROPEFFECT_NONE;
            if (current != nullptr) {
                effect = okEffects;
                current->Drop(data, keys, at, &effect);
                effect &= okEffects;
            }
            if (outEffect != nullptr)
                *outEffect = effect;
            result = effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
            break;
        }
        if (!mouse)
            continue;
        HWND top = nullptr;
        IDropTarget* target = TargetAt(point, top);
        DWORD effect = okEffects;
        if (target != current || top != currentTop) {
            if (current != nullptr)
                current->DragLeave();
            current = target;
            currentTop = top;
            if (current != nullptr)
                current->DragEnter(data, keys, at, &effect);
        } else if (current != nullptr) {
            current->DragOver(keys, at, &effect);
        }
        source->GiveFeedback(current != nullptr ? effect & okEffects : DROPEFFECT_NONE);
    }
    return result;
}

namespace win32 {

bool DeliverFileDrop(const std::vector<std::string>& paths, POINT screenPoint)
{
    std::vector<const std::string*> kept;
    for (const std::string& path : paths) {
        if (kept.size() == kMaxDroppedFiles)
            break;
        if (!path.empty() && path.front() == '/' && path.size() <= kMaxDroppedPath &&
            path.find('\0') == std::string::npos)
            kept.push_back(&path);
    }
    if (kept.empty())
        return false;
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string* path : kept)
        size += path->size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block == nullptr)
        return false;
    auto* bytes = static_cast<char*>(GlobalLock(block));
    DROPFILES header{sizeof(DROPFILES), screenPoint, FALSE, FALSE};
    std::memcpy(bytes, &header, sizeof header);
    size_t at = sizeof header;
    for (const std::string* path : kept) {
        std::memcpy(bytes + at, path->c_str(), path->size() + 1);
        at += path->size() + 1;
    }
    bytes[at] = '\0';
    GlobalUnlock(block);

    FileDropData data(block);
    HWND top = nullptr;
    IDropTarget* target = TargetAt(screenPoint, top);
    if (target == nullptr)
        return false;
    const POINTL point{screenPoint.x, screenPoint.y};
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(&data, 0, point, &effect);
    if (effect == DROPEFFECT_NONE) {
        target->DragLeave();
        return false;
    }
    effect = DROPEFFECT_COPY;
    target->Drop(&data, 0, point, &effect);
    return effect != DROPEFFECT_NONE;
}

bool HasFileDropTargetAt(POINT screenPoint)
{
    HWND top = nullptr;
    return TargetAt(screenPoint, top) != nullptr;
}

} // namespace win32
