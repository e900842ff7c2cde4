#include "layers/options/OptionsRegistry.h"

#include <map>

namespace {
std::map<FourCharCode, OptionsMaker>& Makers()
{
    static std::map<FourCharCode, OptionsMaker> makers;
    return makers;
}
} // namespace

void RegisterOptionsClass(FourCharCode classID, OptionsMaker maker)
{
    Makers()[classID] = maker;
}

void UnregisterOptionsClass(FourCharCode classID)
{
    Makers().erase(classID);
}

TOptions* CreateOptionsByClassID(FourCharCode classID, LStream* stream)
{
    const auto found = Makers().find(classID);
    return found != Makers().end() && found->second != nullptr ? found->second(stream) : nullptr;
}
