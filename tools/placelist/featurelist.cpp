// featurelist <marker file> <west|east> <default type> <output file>: writes a body's feature
// place list from a marker file (longitudes counted west or east). Written whole to a temporary
// file and then renamed; the counts go to standard output.

#include "tools/placelist/FeatureList.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    if (argc != 5 || (std::strcmp(argv[2], "west") != 0 && std::strcmp(argv[2], "east") != 0)) {
        std::fprintf(stderr, "usage: featurelist <marker file> <west|east> <default type> <output file>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "featurelist: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t count = 0;
    size_t skipped = 0;
    const std::string lines = placelist::FeatureLines(text, std::strcmp(argv[2], "west") == 0, argv[3], count, skipped);
    if (count == 0) {
        std::fprintf(stderr, "featurelist: %s names no features\n", argv[1]);
        return 1;
    }
    const std::string partial = std::string(argv[4]) + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        out << lines;
        if (!out) {
            std::fprintf(stderr, "featurelist: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), argv[4]) != 0) {
        std::fprintf(stderr, "featurelist: cannot write %s\n", argv[4]);
        return 1;
    }
    std::printf("featurelist: %zu features, %zu lines skipped\n", count, skipped);
    return 0;
}
