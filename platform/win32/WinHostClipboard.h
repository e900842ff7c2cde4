#pragma once
// Where the clipboard's CF_DIB goes beyond the process: the window layer installs the host's
// clipboard, so that images move between this program and others.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win32 {

// `read` answers true with a packed DIB of an image another program put on the host's
// clipboard since this program last wrote there; `write` puts a packed DIB's image there.
struct HostImageClipboard {
    bool (*read)(std::vector<uint8_t>& outPackedDIB);
    void (*write)(const void* packedDIB, size_t size);
};
void SetHostImageClipboard(const HostImageClipboard* host);

} // namespace win32
