// layercheck <tree root> <order file>: prints every include that breaks the layering as
// file:line and ends with 1 when there is one.
// layercheck --symbols <build folder>: lists every external symbol that two of the built
// libraries define (the program would link one of them for code written against the other)
// and ends with 1 when there is one.

#include "tools/layercheck/LayerCheck.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// nm's listing of one archive; false when nm cannot be run or fails.
bool ListSymbols(const std::string& archive, std::string& outListing)
{
    std::string command = "nm -P -g --defined-only '";
    for (char c : archive)
        command += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[65536];
    size_t count;
    outListing.clear();
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        outListing.append(buffer, count);
    return pclose(pipe) == 0;
}

int CheckSymbols(const std::string& buildRoot)
{
    const std::vector<std::string> libraries = FindBuiltLibraries(buildRoot);
    if (libraries.empty()) {
        std::fprintf(stderr, "layercheck: no built libraries below %s\n", buildRoot.c_str());
        return 2;
    }
    std::map<std::string, std::set<std::string>> symbols;
    for (const std::string& library : libraries) {
        std::string listing;
        if (!ListSymbols(buildRoot + "/" + library, listing)) {
            std::fprintf(stderr, "layercheck: nm cannot read %s\n", library.c_str());
            return 2;
        }
        symbols[library] = DefinedSymbols(listing);
    }
    const std::vector<SymbolClash> clashes = FindSymbolClashes(symbols);
    for (const SymbolClash& clash : clashes) {
        std::string where;
        for (const std::string& library : clash.libraries)
            where += (where.empty() ? "" : ", ") + library;
        std::fprintf(stderr, "%s: defined in %s\n", clash.symbol.c_str(), where.c_str());
    }
    if (!clashes.empty()) {
        std::fprintf(stderr, "layercheck: %zu symbol(s) defined in more than one library\n", clashes.size());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--symbols") == 0)
        return CheckSymbols(argv[2]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: layercheck <tree root> <order file>\n"
                             "       layercheck --symbols <build folder>\n");
        return 2;
    }
    std::vector<std::string> folders;
    std::string error;
    if (!ReadLayerOrder(argv[2], folders, error)) {
        std::fprintf(stderr, "layercheck: %s\n", error.c_str());
        return 2;
    }
    const std::vector<LayerFault> faults = CheckLayers(argv[1], folders);
    for (const LayerFault& fault : faults)
        std::fprintf(stderr, "%s:%d: %s\n", fault.file.c_str(), fault.line, fault.what.c_str());
    if (!faults.empty()) {
        std::fprintf(stderr, "layercheck: %zu include(s) break the order of %s\n", faults.size(), argv[2]);
        return 1;
    }
    return 0;
}
