// The 32-bit pixel surfaces behind windows and the screen.
#include "platform/win32/ui/GdiSurface.h"

#include <QPainter>

#include <algorithm>

namespace win32 {

namespace {

QRgb ToQRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

GdiSurface::GdiSurface(int width, int height, COLORREF fill)
    : mImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
{
    mImage.fill(ToQRgb(fill));
}

GdiSurface::~GdiSurface() = default;

void GdiSurface::Resize(int width, int height, COLORREF fill)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == mImage.width() && height == mImage.height())
        return;
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(ToQRgb(fill));
    const int keepW = std::min(width, mImage.width());
    const int keepH = std::min(height, mImage.height());
    for (int y = 0; y < keepH; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(mImage.constScanLine(y)), keepW,
                    reinterpret_cast<QRgb*>(resized.scanLine(y)));
    mImage = std::move(resized);
}

COLORREF GdiSurface::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mImage.width() || y >= mImage.height())
        return 0xFFFFFFFF;
    const QRgb p = reinterpret_cast<const QRgb*>(mImage.constScanLine(y))[x];
    return RGB(BYTE(qRed(p)), BYTE(qGreen(p)), BYTE(qBlue(p)));
}

} // namespace win32
