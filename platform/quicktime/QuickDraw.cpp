#include "platform/quicktime/QuickDraw.h"

namespace {

GrafPort sScreenPort;
GrafPtr sCurrentPort = &sScreenPort;

int16_t Wrap16(int32_t value) { return int16_t(uint16_t(uint32_t(value))); }

} // namespace

Ptr GetPixBaseAddr(PixMapHandle map)
{
    if (map == nullptr || *map == nullptr)
        return nullptr;
    return (*map)->baseAddr;
}

void GetPort(GrafPtr* outPort)
{
    if (outPort != nullptr)
        *outPort = sCurrentPort;
}

void SetPort(GrafPtr port) { sCurrentPort = port != nullptr ? port : &sScreenPort; }

void LocalToGlobal(Point* point)
{
    if (point == nullptr)
        return;
    point->v = Wrap16(point->v + sCurrentPort->globalOrigin.v);
    point->h = Wrap16(point->h + sCurrentPort->globalOrigin.h);
}

void GlobalToLocal(Point* point)
{
    if (point == nullptr)
        return;
    point->v = Wrap16(point->v - sCurrentPort->globalOrigin.v);
    point->h = Wrap16(point->h - sCurrentPort->globalOrigin.h);
}
