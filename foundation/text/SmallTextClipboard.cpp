// The clipboard the program reads pasted text from, over the Win32 layer's clipboard (whose text
// is the host's clipboard once the window layer runs).

#include "foundation/text/SmallTextClipboard.h"

#include "platform/win32/WinControls.h"

#include <cstring>

void SetClipboardFormatData(uint32_t format, const void* bytes, int32_t byteCount)
{
    if (bytes == nullptr || byteCount < 0)
        byteCount = 0;
    if (!OpenClipboard(nullptr))
        return;
    // Text carries its terminating zero; other formats their bytes exactly.
    const size_t size = size_t(byteCount) + (format == CF_TEXT ? 1 : 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block != nullptr) {
        auto* out = static_cast<char*>(GlobalLock(block));
        if (byteCount > 0)
            std::memcpy(out, bytes, size_t(byteCount));
        GlobalUnlock(block);
        if (SetClipboardData(format, block) == nullptr)
            GlobalFree(block);
    }
    CloseClipboard();
}

void EmptyProcessClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

void SetClipboardHeldElsewhere(bool held)
{
    win32::SetClipboardHeldElsewhere(held);
}

bool OpenProcessClipboard()
{
    return OpenClipboard(nullptr) != FALSE;
}

void CloseProcessClipboard()
{
    CloseClipboard();
}

bool GetClipboardFormatData(uint32_t format, std::string& outBytes)
{
    outBytes.clear();
    HANDLE block = GetClipboardData(format);
    if (block == nullptr)
        return false;
    const size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes != nullptr)
        outBytes.assign(bytes, format == CF_TEXT ? strnlen(bytes, size) : size);
    GlobalUnlock(block);
    return true;
}
