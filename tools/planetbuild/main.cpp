// planetbuild <resource file> <series index> <term file> <target>: builds the planet data file
// with the 34 built-in bodies from the two VSOP87 inputs that tools/vsop87conv makes. The body
// names come from the program's resource file. Exit code 1 with a message on any fault; the
// target is replaced only by a complete file and otherwise stays as it was.

#include "bodies/builder/BuiltInBodies.h"
#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/elements/ElementSetRegistry.h"
#include "foundation/files/FileSpecs.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacResources.h"

#include <exception>
#include <iostream>

namespace {

bool Spec(const char* path, FSSpec& spec)
{
    if (PathToFSSpecAllowMissing(path, spec) == 0)
        return true;
    std::cerr << "planetbuild: " << path << ": not a usable path\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: planetbuild <resource file> <series index> <term file> <target>\n";
        return 2;
    }
    if (OpenResourceFile(argv[1]) != 0) {
        std::cerr << "planetbuild: " << argv[1] << ": cannot open the resource file\n";
        return 1;
    }
    RegisterElementSetClasses();
    InitSeriesLevelTables();
    FSSpec index{}, terms{}, target{};
    if (!Spec(argv[2], index) || !Spec(argv[3], terms) || !Spec(argv[4], target))
        return 1;
    try {
        BuildPlanetDataFile(index, terms, target, MakeBuiltInBodies());
    } catch (const LException& error) {
        std::cerr << "planetbuild: " << argv[4] << ": " << error.what() << " (" <<
            error.GetErrorCode() << ")\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "planetbuild: " << argv[4] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
