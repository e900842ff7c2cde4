// The program-wide pointer to the open drawing statistics read-out.

#include "framework/draw/DebugReadout.h"

namespace {

DebugReadout* sOpenReadout = nullptr;

} // namespace

DebugReadout* GetOpenDebugReadout() { return sOpenReadout; }
void SetOpenDebugReadout(DebugReadout* readout) { sOpenReadout = readout; }
