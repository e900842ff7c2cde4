// layercheck <tree root> <order file>: prints every include that breaks the layering as
// file:line and ends with 1 when there is one.

#include "tools/layercheck/LayerCheck.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: layercheck <tree root> <order file>\n");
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
