#pragma once
// The host's clipboard for CF_TEXT and CF_DIB, and packed DIBs to and from Qt images. Internal
// to platform/win32/ui.

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win32 {

// A packed DIB (a header of at least 40 bytes; 1, 4, 8, 16, 24 or 32 bits; BI_RGB, or
// BI_BITFIELDS for 16 and 32 bits) read only within its `size` bytes; false when any field or
// row reaches past them or the image is over 32767 pixels a side or 256 MB.
bool PackedDIBToImage(const uint8_t* dib, size_t size, QImage& outImage);
// A 40-byte header, 32-bit BI_RGB, bottom-up; transparency is laid over white. False past the
// limits above.
bool ImageToPackedDIB(const QImage& image, std::vector<uint8_t>& outDIB);

// The program's text on the host's clipboard (an image the program put there stays).
void WriteHostClipboardText(const QString& text);
void ClearHostClipboard();
// Makes the host's clipboard the kernel's CF_DIB beyond the process.
void InstallHostImageClipboard();

} // namespace win32
