#pragma once
// The catalogue tool's commands, each writing its report to out and giving the exit code.

#include <ostream>
#include <string>
#include <vector>

namespace catalogue_tool {

struct GridChoice {
    int rows = 180;
    int columns = 360;
    int capRows = 2;
    int rowsPerCell = 4;
    int columnsPerCell = 10;
};

// Lines of "declination right-ascension magnitude payload" (degrees, south first) into a new
// meta-chunked file of 16-byte records.
int Convert(const std::string& input, const std::string& output, const GridChoice& grid, std::ostream& out);
// The header, the cells and the chunk counts of a chunked file.
int Dump(const std::string& path, std::ostream& out);
// Opens the file with every check of the readers, then compares each chunk's entry in its cell
// with the whole-file index and walks every chunk. 0 when the file is sound.
int Verify(const std::string& path, std::ostream& out);

// Parses the command line (convert | dump | verify) and runs it.
int Run(const std::vector<std::string>& arguments, std::ostream& out);

} // namespace catalogue_tool
