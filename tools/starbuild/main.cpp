// nc-build-stars <stars.dat> <stars.14.json> <starnames.json> <output>: builds the bright-star file
// of the data folder.

#include "tools/starbuild/StarBuild.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: nc-build-stars <stars.dat> <stars.14.json> <starnames.json> <output>\n";
        return 2;
    }
    return starbuild::BuildStarFile({argv[1], argv[2], argv[3], argv[4]}, std::cout);
}
