// The constellation data's log lines.

#include "guides/constellations/ConstellationLog.h"

#include <iostream>

namespace {

std::function<void(const std::string&)>& Sink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

} // namespace

void ConstellationLog(const std::string& line)
{
    if (Sink())
        Sink()(line);
    else
        std::cerr << line << "\n";
}

void SetConstellationLogSink(std::function<void(const std::string&)> sink)
{
    Sink() = std::move(sink);
}
