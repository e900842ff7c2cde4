// nc-build-constellations <VI/42 table> <d3-celestial data folder> <Stars.ncd> <resources folder>
//   <generated-resources folder> <data folder>: builds the constellation resources, the names'
// source, their translations and the figure-set files.

#include "tools/constbuild/ConstBuild.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr << "usage: nc-build-constellations <VI/42 table> <d3-celestial data folder> "
                     "<Stars.ncd> "
                     "<resources folder> <generated-resources folder> <data folder>\n";
        return 2;
    }
    return constbuild::BuildAll({argv[1], argv[2], argv[3], argv[4], argv[5], argv[6]}, std::cout,
                                std::cerr)
               ? 0
               : 1;
}
