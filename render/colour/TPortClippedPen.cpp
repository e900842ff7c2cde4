#include "render/colour/TPortClippedPen.h"

#include "render/colour/TClippedPen.h"
#include "render/colour/TGLColour.h"

void TPortClippedPen::MoveTo(const FPoint& point) { gClippedPen.MoveTo(point); }
void TPortClippedPen::DrawLineTo(const FPoint& to) { gClippedPen.DrawLineTo(to); }
void TPortClippedPen::LineTo(const FPoint& to) { gClippedPen.LineTo(to); }

void TPortClippedPen::DrawClippedLine(const FPoint& from, const FPoint& to, const FColour& colour,
                                      float width, uint16_t stipple)
{
    gClippedPen.DrawClippedLine(from, to, TGLColour(colour), width, stipple);
}

void InstallClippedPenForPort()
{
    static TPortClippedPen pen;
    SetPortLinePen(&pen);
}
