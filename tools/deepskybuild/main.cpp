// nc-build-deep-sky <resource file> <dsos.14.json> <dsonames.json> <messier.json> <OpenNGC.kscat>
//     <work folder> <target>: writes the deep-sky user text catalogue ("Deep Sky.txt") and its
// common-name lines ("Deep Sky Names.txt") into the work folder, then converts the catalogue into
// the target data file. Prints the counts read, written and left out. Exit code 1 on any fault
// (a missing source names its file); the target is then left as it was.

#include "tools/deepskybuild/DeepSkyBuild.h"

#include "platform/quicktime/MacResources.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace {

constexpr std::streamoff kLargestSource = 64 << 20;

bool ReadSource(const char* path, std::string& outText)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "nc-build-deep-sky: " << path << ": missing\n";
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kLargestSource) {
        std::cerr << "nc-build-deep-sky: " << path << ": larger than 64 MB\n";
        return false;
    }
    file.seekg(0);
    outText.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return bool(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::cerr << "usage: nc-build-deep-sky <resource file> <dsos.14.json> <dsonames.json> <messier.json> "
                     "<OpenNGC.kscat> <work folder> <target>\n";
        return 2;
    }
    if (OpenResourceFile(argv[1]) != 0) {
        std::cerr << "nc-build-deep-sky: " << argv[1] << ": cannot open the resource file\n";
        return 1;
    }
    std::string dsos, names, messier;
    if (!ReadSource(argv[2], dsos) || !ReadSource(argv[3], names) || !ReadSource(argv[4], messier))
        return 1;
    std::string warning;
    const auto angles = deepsky::ReadPositionAngles(argv[5], warning);
    if (!warning.empty())
        std::cerr << "nc-build-deep-sky: warning: " << warning << "\n";
    std::string text, nameLines, error;
    deepsky::Counts counts;
    if (!deepsky::WriteCatalogueText(dsos, names, messier, angles, text, nameLines, counts, error)) {
        std::cerr << "nc-build-deep-sky: " << error << "\n";
        return 1;
    }
    const std::string work = std::string(argv[6]) + "/";
    if (!WriteFile(work + "Deep Sky.txt", text) || !WriteFile(work + "Deep Sky Names.txt", nameLines)) {
        std::cerr << "nc-build-deep-sky: " << work << ": cannot write the text catalogue\n";
        return 1;
    }
    std::cout << "nc-build-deep-sky: read " << counts.read << ", written " << counts.written << ", left out "
              << counts.leftOut.size() << " (" << angles.size() << " position angles)\n";
    for (const std::string& left : counts.leftOut)
        std::cout << "  left out " << left << "\n";
    if (!deepsky::ConvertCatalogue(work + "Deep Sky.txt", argv[7], error)) {
        std::cerr << "nc-build-deep-sky: " << argv[7] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
