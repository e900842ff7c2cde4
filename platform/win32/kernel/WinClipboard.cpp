// Global memory blocks, the clipboard and the beep counter. The clipboard keeps one block per
// format; CF_TEXT also goes to the host's clipboard when the window layer has installed it, and is
// read from there, so that text moves between this program and others.

#include "platform/win32/WinControls.h"
#include "platform/win32/WinHostClipboard.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct Block {
    std::vector<char> bytes;
    int locks = 0;
};

std::mutex sBlockLock;
std::map<HGLOBAL, Block*>& Blocks()
{
    static std::map<HGLOBAL, Block*> blocks;
    return blocks;
}

Block* FindBlock(HGLOBAL handle)
{
    auto found = Blocks().find(handle);
    return found == Blocks().end() ? nullptr : found->second;
}

struct Clipboard {
    std::mutex lock;
    std::map<UINT, HGLOBAL> formats;
    bool open = false;
    bool heldElsewhere = false;
    const win32::HostTextClipboard* host = nullptr;
    const win32::ClipboardBitmapSupport* bitmaps = nullptr;
    const win32::HostImageClipboard* hostImage = nullptr;
    bool dibMadeFromBitmap = false;
};

Clipboard& TheClipboard()
{
    static Clipboard clipboard;
    return clipboard;
}

void FreeFormat(Clipboard& c, UINT format, HANDLE data)
{
    if (format == CF_BITMAP) {
        if (c.bitmaps != nullptr && c.bitmaps->release != nullptr)
            c.bitmaps->release(data);
    } else {
        GlobalFree(data);
    }
}

void FreeFormats(Clipboard& c)
{
    for (auto& entry : c.formats)
        FreeFormat(c, entry.first, entry.second);
    c.formats.clear();
    c.dibMadeFromBitmap = false;
}

// A block holding the bytes.
HGLOBAL BytesBlock(const std::vector<uint8_t>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// The packed DIB's image goes to the host's clipboard too.
void WriteHostImage(Clipboard& c, HGLOBAL dib)
{
    if (c.hostImage == nullptr || c.hostImage->write == nullptr || dib == nullptr)
        return;
    const size_t size = GlobalSize(dib);
    const void* bytes = GlobalLock(dib);
    if (bytes != nullptr)
        c.hostImage->write(bytes, size);
    GlobalUnlock(dib);
}

// An image another program put on the host's clipboard becomes the clipboard's CF_DIB.
HGLOBAL TakeForeignImage(Clipboard& c)
{
    std::vector<uint8_t> dib;
    if (c.hostImage == nullptr || c.hostImage->read == nullptr || !c.hostImage->read(dib) ||
        dib.empty())
        return nullptr;
    HGLOBAL block = BytesBlock(dib);
    if (block == nullptr)
        return nullptr;
    auto old = c.formats.find(CF_DIB);
    if (old != c.formats.end())
        GlobalFree(old->second);
    c.formats[CF_DIB] = block;
    c.dibMadeFromBitmap = false;
    return block;
}

// A block holding text and its terminating zero.
HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (block == nullptr)
        return nullptr;
    auto* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    GlobalUnlock(block);
    return block;
}

std::atomic<int> sBeeps{0};
std::atomic<void (*)()> sBeepSound{nullptr};

} // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes)
{
    if (bytes > (size_t(1) << 31))
        return nullptr;
    auto* block = new (std::nothrow) Block;
    if (block == nullptr)
        return nullptr;
    try {
        block->bytes.assign(bytes == 0 ? 1 : bytes, '\0');
    } catch (...) {
        delete block;
        return nullptr;
    }
    std::lock_guard guard(sBlockLock);
    HGLOBAL handle = reinterpret_cast<HGLOBAL>(block);
    Blocks()[handle] = block;
    return handle;
}

LPVOID GlobalLock(HGLOBAL handle)
{
    std::lock_guard guard(sBlockLock);
    Block* block = FindBlock(handle);
    if (block == nullptr)
        return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    std::lock_guard guard(sBlockLock);
    Block* block = FindBlock(handle);
    if (block == nullptr || block->locks == 0)
        return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL handle)
{
    std::lock_guard guard(sBlockLock);
    Block* block = FindBlock(handle);
    return block == nullptr ? 0 : block->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    std::lock_guard guard(sBlockLock);
    Block* block = FindBlock(handle);
    if (block == nullptr)
        return handle;
    Blocks().erase(handle);
    delete block;
    return nullptr;
}

BOOL OpenClipboard(HWND)
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    if (c.open || c.heldElsewhere)
        return FALSE;
    c.open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    if (!c.open)
        return FALSE;
    c.open = false;
    // A host clipboard is read afresh at every opening.
    if (c.host != nullptr) {
        auto text = c.formats.find(CF_TEXT);
        if (text != c.formats.end()) {
            GlobalFree(text->second);
            c.formats.erase(text);
        }
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    if (!c.open)
        return FALSE;
    FreeFormats(c);
    if (c.host != nullptr && c.host->clear != nullptr)
        c.host->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    if (!c.open || data == nullptr || (format != CF_BITMAP && GlobalSize(data) == 0))
        return nullptr;
    auto old = c.formats.find(format);
    if (old != c.formats.end() && old->second != data)
        FreeFormat(c, format, old->second);
    c.formats[format] = data;
    // A DIB made from an earlier bitmap no longer stands for the clipboard's image.
    if (format == CF_BITMAP && c.dibMadeFromBitmap) {
        auto dib = c.formats.find(CF_DIB);
        if (dib != c.formats.end()) {
            GlobalFree(dib->second);
            c.formats.erase(dib);
        }
        c.dibMadeFromBitmap = false;
    } else if (format == CF_DIB) {
        c.dibMadeFromBitmap = false;
    }
    if (format == CF_DIB) {
        WriteHostImage(c, data);
    } else if (format == CF_BITMAP && c.hostImage != nullptr && c.bitmaps != nullptr &&
               c.bitmaps->toPackedDIB != nullptr) {
        // The bitmap's DIB stands for CF_DIB here and is the host's image.
        if (HGLOBAL dib = c.bitmaps->toPackedDIB(data)) {
            auto old = c.formats.find(CF_DIB);
            if (old != c.formats.end())
                GlobalFree(old->second);
            c.formats[CF_DIB] = dib;
            c.dibMadeFromBitmap = true;
            WriteHostImage(c, dib);
        }
    }
    if (format == CF_TEXT && c.host != nullptr && c.host->write != nullptr) {
        const size_t size = GlobalSize(data);
        const auto* bytes = static_cast<const char*>(GlobalLock(data));
        c.host->write(std::string(bytes, strnlen(bytes, size)));
        GlobalUnlock(data);
    }
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    if (!c.open)
        return nullptr;
    if (format == CF_TEXT && c.host != nullptr && c.host->read != nullptr) {
        std::string text;
        auto old = c.formats.find(CF_TEXT);
        if (old != c.formats.end()) {
            GlobalFree(old->second);
            c.formats.erase(old);
        }
        if (!c.host->read(text))
            return nullptr;
        HGLOBAL block = TextBlock(text);
        if (block != nullptr)
            c.formats[CF_TEXT] = block;
        return block;
    }
    if (format == CF_DIB)
        if (HGLOBAL foreign = TakeForeignImage(c))
            return foreign;
    auto found = c.formats.find(format);
    if (found == c.formats.end() && format == CF_DIB && c.formats.count(CF_BITMAP) != 0 &&
        c.bitmaps != nullptr && c.bitmaps->toPackedDIB != nullptr) {
        HGLOBAL dib = c.bitmaps->toPackedDIB(c.formats[CF_BITMAP]);
        if (dib == nullptr)
            return nullptr;
        c.formats[CF_DIB] = dib;
        c.dibMadeFromBitmap = true;
        return dib;
    }
    return found == c.formats.end() ? nullptr : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    if (format == CF_TEXT && c.host != nullptr && c.host->read != nullptr) {
        std::string text;
        return c.host->read(text) ? TRUE : FALSE;
    }
    if (format == CF_DIB && c.hostImage != nullptr && c.hostImage->read != nullptr) {
        std::vector<uint8_t> dib;
        if (c.hostImage->read(dib))
            return TRUE;
    }
    if (format == CF_DIB && c.formats.count(CF_BITMAP) != 0 && c.bitmaps != nullptr &&
        c.bitmaps->toPackedDIB != nullptr)
        return TRUE;
    return c.formats.count(format) != 0 ? TRUE : FALSE;
}

namespace win32 {

void SetClipboardHeldElsewhere(bool held)
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    c.heldElsewhere = held;
}

void SetClipboardBitmapSupport(const ClipboardBitmapSupport* support)
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    c.bitmaps = support;
}

void SetHostImageClipboard(const HostImageClipboard* host)
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    c.hostImage = host;
}

void SetHostTextClipboard(const HostTextClipboard* host)
{
    Clipboard& c = TheClipboard();
    std::lock_guard guard(c.lock);
    c.host = host;
}

int BeepCount()
{
    return sBeeps.load();
}

void ResetBeepCount()
{
    sBeeps = 0;
}

void CountBeep()
{
    ++sBeeps;
    if (auto sound = sBeepSound.load())
        sound();
}

void SetBeepSound(void (*sound)())
{
    sBeepSound = sound;
}

} // namespace win32
