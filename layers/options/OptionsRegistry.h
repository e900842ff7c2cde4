#pragma once
// Options classes by their four-character class id, as the options-list reader makes them
// from a stream: each class registers a maker at start-up.

#include "platform/powerplant/FourCharCode.h"

class LStream;
class TOptions;

using OptionsMaker = TOptions* (*)(LStream* stream);

void RegisterOptionsClass(FourCharCode classID, OptionsMaker maker);
void UnregisterOptionsClass(FourCharCode classID);
// A new object of the class, or null when no class is registered under the id.
TOptions* CreateOptionsByClassID(FourCharCode classID, LStream* stream);
