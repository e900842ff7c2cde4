// The run-time paths of cmake/TestPaths.h, compiled once for every test and benchmark program.
// Each program's fixtures folder comes from the one-line source that nc_add_test and nc_add_bench
// write for it (nc_test_data_folder in cmake/NocturoTesting.cmake).

#include "cmake/TestPaths.h"

#include <mutex>
#include <set>
#include <string>

#include "BuildPaths.h"

extern const char nc_test_data_folder[];

namespace {

// Joined paths are kept for the program's life, so callers may hold the text.
const char* KeepPath(std::string path)
{
    static std::mutex guard;
    static std::set<std::string> kept;
    const std::lock_guard<std::mutex> lock(guard);
    return kept.insert(std::move(path)).first->c_str();
}

}  // namespace

const char* TestProgramPath(const char* tail) { return KeepPath(std::string(NC_PROGRAM_DIR) + tail); }

const char* TestDataPath(const char* tail) { return KeepPath(std::string(nc_test_data_folder) + tail); }
