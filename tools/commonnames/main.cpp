// nc-build-common-names <starnames.json> <deep-sky name lines> <output index>: writes the data
// folder's common-name index and sorts it with the program's own sort. The same inputs give the
// same bytes on every run.

#include "foundation/files/FileSpecs.h"
#include "foundation/files/SafeReplace.h"
#include "layers/selection/CommonNames.h"
#include "tools/commonnames/CommonNameBuild.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

bool ReadFile(const char* path, std::string& outText)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    outText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: nc-build-common-names <starnames.json> <deep-sky name lines> <output index>\n";
        return 2;
    }
    std::string stars;
    std::string deepSky;
    if (!ReadFile(argv[1], stars) || !ReadFile(argv[2], deepSky)) {
        std::cerr << "nc-build-common-names: cannot read " << argv[1] << " or " << argv[2] << "\n";
        return 1;
    }
    std::string text;
    std::string error;
    commonnames::Counts counts;
    if (!commonnames::WriteIndexLines(stars, deepSky, text, counts, error)) {
        std::cerr << "nc-build-common-names: " << error << "\n";
        return 1;
    }
    FSSpec output{};
    if (PathToFSSpec(argv[3], output, true) != 0 && PathToFSSpec(argv[3], output, true) != fnfErr) {
        std::cerr << "nc-build-common-names: " << argv[3] << ": no such folder\n";
        return 1;
    }
    // Written whole beside the old index and then put in its place; sorted the same way.
    if (ReplaceFileContents(output, text.data(), int32_t(text.size())) != 0 || !SortDelimitedTextFile(output, '\t')) {
        std::cerr << "nc-build-common-names: " << argv[3] << ": cannot write the index\n";
        return 1;
    }
    std::cout << "nc-build-common-names: " << counts.stars << " star names, " << counts.deepSky
              << " deep-sky names, " << counts.leftOut.size() << " left out\n";
    for (const std::string& left : counts.leftOut)
        std::cout << "  left out " << left << "\n";
    return 0;
}
