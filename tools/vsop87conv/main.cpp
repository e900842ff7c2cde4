// vsop87conv <package data folder> <series index out> <term file out>: reads the eight
// vsop87D<planet>.js modules, checks every series count and writes the planet data file
// builder's two inputs. Exit code 1 with a message on any fault; no output is left then.

#include "tools/vsop87conv/Vsop87Text.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw vsop87::FormatError(path + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            throw vsop87::FormatError(path + ": cannot be written");
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw vsop87::FormatError(path + ": cannot be written");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: vsop87conv <package data folder> <series index> <term file>\n";
        return 2;
    }
    try {
        std::array<vsop87::PlanetSeries, 8> planets;
        for (size_t n = 0; n < 8; ++n) {
            const std::string name = vsop87::kPlanetNames[n];
            planets[n] = vsop87::ParsePlanetModule(
                ReadWhole(std::string(argv[1]) + "/vsop87D" + name + ".js"), name.c_str());
            vsop87::CheckSeriesCounts(planets[n], int(n));
        }
        WriteWhole(argv[2], vsop87::MakeSeriesIndex(planets));
        WriteWhole(argv[3], vsop87::MakeTermFile(planets));
    } catch (const std::exception& error) {
        std::cerr << "vsop87conv: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
