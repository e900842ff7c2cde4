// The installed drawing port of the rendering base's helpers.
#include "framework/draw/TDrawingPort.h"

namespace {
TDrawingPort* sDrawingPort = nullptr;
}

TDrawingPort* GetDrawingPort() { return sDrawingPort; }
void SetDrawingPort(TDrawingPort* port) { sDrawingPort = port; }
