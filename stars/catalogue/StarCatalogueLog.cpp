#include "stars/catalogue/StarCatalogueLog.h"

#include <cstdio>

namespace {

std::function<void(const std::string&)>& Sink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

} // namespace

void StarCatalogueLog(const std::string& line)
{
    if (Sink())
        Sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void SetStarCatalogueLogSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }
