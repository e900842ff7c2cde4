// nc-build-elements <cometels.json.gz> <asteroids.dat> <body names> <Comets.txt> <Asteroids.txt>
// Writes the data folder's comet and asteroid files from the MPC comet list and the SBDB asteroid
// list of Debian's kstars-data; <body names> is the string list of the planet data file's bodies
// (resources/STR#/10011.txt), whose names are left out of the asteroids. Each file is written
// beside its place and renamed into it; the counts go to standard output.

#include "tools/elementbuild/ElementBuild.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteReplacing(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
}

void PrintCounts(const char* what, const ElementBuildCounts& counts)
{
    std::cout << what << ": " << counts.read << " read, " << counts.written << " written, "
              << counts.cut << " cut, " << counts.refused << " refused, " << counts.leftOut
              << " left out\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: nc-build-elements <cometels.json.gz> <asteroids.dat> <body names> "
                     "<Comets.txt> <Asteroids.txt>\n";
        return 2;
    }
    try {
        ElementBuildCounts comets;
        const std::string cometFile = BuildCometFile(ParseJson(ReadGzipFile(argv[1])), comets);
        ElementBuildCounts asteroids;
        const std::string asteroidFile = BuildAsteroidFile(
            ParseJson(ReadFile(argv[2])), ReadQuotedNames(ReadFile(argv[3])), asteroids);
        WriteReplacing(argv[4], cometFile);
        WriteReplacing(argv[5], asteroidFile);
        PrintCounts("Comets", comets);
        PrintCounts("Asteroids", asteroids);
    } catch (const std::exception& error) {
        std::cerr << "nc-build-elements: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
