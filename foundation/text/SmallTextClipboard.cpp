// The in-process clipboard: one byte string per format, guarded for use from any thread.

#include "foundation/text/SmallTextClipboard.h"

#include <map>
#include <mutex>

namespace {
struct ProcessClipboard {
    std::mutex lock;
    std::map<uint32_t, std::string> formats;
    bool heldElsewhere = false;
    bool open = false;
};

ProcessClipboard& Clipboard()
{
    static ProcessClipboard clipboard;
    return clipboard;
}
} // namespace

void SetClipboardFormatData(uint32_t format, const void* bytes, int32_t byteCount)
{
    auto& clipboard = Clipboard();
    std::lock_guard guard(clipboard.lock);
    if (bytes == nullptr || byteCount < 0)
        byteCount = 0;
    clipboard.formats[format].assign(static_cast<const char*>(bytes), size_t(byteCount));
}

void EmptyProcessClipboard()
{
    auto& clipboard = Clipboard();
    std::lock_guard guard(clipboard.lock);
    clipboard.formats.clear();
}

void SetClipboardHeldElsewhere(bool held)
{
    auto& clipboard = Clipboard();
    std::lock_guard guard(clipboard.lock);
    clipboard.heldElsewhere = held;
}

bool OpenProcessClipboard()
{
    auto& clipboard = Clipboard();
    std::lock_guard guard(clipboard.lock);
    if (clipboard.heldElsewhere || clipboard.open)
        return false;
    clipboard.open = true;
    return true;
}

void CloseProcessClipboard()
{
    auto& clipboard = Clipboard();
    std::lock_guard guard(clipboard.lock);
    clipboard.open = false;
}

bool GetClipboardFormatData(uint32_t format, std::string& outBytes)
{
    auto& clipboard = Clipboard();
    std::lock_guard guard(clipboard.lock);
    outBytes.clear();
    const auto found = clipboard.formats.find(format);
    if (!clipboard.open || found == clipboard.formats.end())
        return false;
    outBytes = found->second;
    return true;
}
