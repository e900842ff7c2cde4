// postalbuild <codes.js> <output file>: writes the United States postal-code table from the ZIP
// code list of npm zipcodes. The table is written whole to a temporary file and then renamed;
// the counts read and skipped go to standard output.

#include "tools/postalbuild/PostalBuild.h"

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    if (argc != 3) {
        std::fprintf(stderr, "usage: postalbuild <codes.js> <output file>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::fprintf(stderr, "postalbuild: cannot read %s\n", argv[1]);
        return 1;
    }
    postalbuild::SCounts counts;
    const std::string table = postalbuild::BuildTable(text, counts);
    if (table.empty()) {
        std::fprintf(stderr, "postalbuild: %s holds no ZIP codes\n", argv[1]);
        return 1;
    }
    const std::string partial = std::string(argv[2]) + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        out << table;
        if (!out) {
            std::fprintf(stderr, "postalbuild: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "postalbuild: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("postalbuild: %zu codes read, %zu skipped, %zu records\n", counts.read, counts.skipped,
                table.size() / 26);
    return 0;
}
