#pragma once
// Which constellation holds a direction: free functions over the raw constellation blocks (the
// records, the boundary polygons and the lookup grid, big-endian as the resource file keeps
// them), so that the data converter checks what it writes with the program's own code.
//
// The boundaries lie in the equatorial frame of B1875.0; directions are J2000 (frame 4) and are
// turned into the boundary frame with the transpose of kB1875ToJ2000. A coarse grid of 60 columns
// of 6 degrees by 45 rows of 4 degrees names up to four candidates a cell; a winding count over
// the polygon's edges picks among them.

#include "math/TCartesian.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace constellations {

constexpr int kCount = 89;
constexpr uint8_t kNone = 100;
constexpr int kGridColumns = 60;
constexpr int kGridRows = 45;
constexpr size_t kCellSize = 6;
constexpr size_t kGridBytes = size_t(kGridColumns) * kGridRows * kCellSize; // 16,200
constexpr size_t kRecordSize = 104;
constexpr size_t kRecordsBytes = size_t(kCount) * kRecordSize; // 9,256
constexpr size_t kLabelOffset = 76;
constexpr size_t kZodiacOffset = 102;
// The two regions that hold a pole of the boundary frame: their winding sums are read by sign.
constexpr uint8_t kOctans = 57;
constexpr uint8_t kUrsaMinor = 84;

// A J2000 vector is kB1875ToJ2000 times the B1875 vector (the precession from B1875.0).
extern const double kB1875ToJ2000[3][3];

// The raw blocks: resource 'CoD2' 0 (boundaries), 1 (records) and 2 (grid).
struct Blocks
{
    const uint8_t* boundaries = nullptr;
    size_t boundariesSize = 0;
    const uint8_t* records = nullptr;
    size_t recordsSize = 0;
    const uint8_t* grid = nullptr;
    size_t gridSize = 0;
};

// Whether the blocks can be read without ever leaving them: the grid and records of their exact
// sizes, every polygon of at least three vertices inside the boundary block, every cell count at
// most 3 and every used candidate at most 88. outWhy names the first fault.
bool CheckBlocks(const Blocks& blocks, std::string& outWhy);

struct GridCell
{
    uint8_t count = 0; // the cell lists count + 1 candidates
    uint8_t candidates[4] = {kNone, kNone, kNone, kNone};
};
// The cell at (column, row): columns are taken modulo 60 and rows held to 0..44.
GridCell GetGridCell(const uint8_t* grid, int column, int row);
// The cell of a direction of the boundary frame (unit length, finite).
void GridCellOf(const TCartesian& boundaryDirection, int& outColumn, int& outRow);

TCartesian ToBoundaryFrame(const TCartesian& j2000);
TCartesian FromBoundaryFrame(const TCartesian& b1875);
// Three big-endian signed 32-bit words times 1/2147483647.
TCartesian ReadFixedVector(const uint8_t* bytes);
// The reverse: each coordinate times 2147483647, rounded, big-endian.
void WriteFixedVector(const TCartesian& v, uint8_t* bytes);

// +1 or -1 when the edge A-B (boundary frame) crosses P's meridian (a parallel edge) or P's
// parallel (a meridian edge), by the side it passes; 0 when it does not.
int EdgeCrossing(const TCartesian& p, const TCartesian& a, const TCartesian& b);
// The polygon of the number: its vertex count and first vertex (null for none).
const uint8_t* GetPolygon(const Blocks& blocks, uint8_t number, int32_t& outCount);
bool IsInBoundary(const Blocks& blocks, const TCartesian& j2000, uint8_t number);
// The constellation number 0..88, or 100 for a zero or non-finite vector or a damaged cell.
uint8_t FindConstellationAt(const Blocks& blocks, const TCartesian& j2000);

} // namespace constellations
