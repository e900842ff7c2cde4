// The run-time paths of cmake/TestPaths.h, compiled into every test and benchmark program with
// its own NC_PROGRAM_DIR and NC_TEST_DATA_DIR.

#include "cmake/TestPaths.h"

#include <mutex>
#include <set>
#include <string>

#include "BuildPaths.h"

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

const char* TestDataPath(const char* tail) { return KeepPath(std::string(NC_TEST_DATA_DIR) + tail); }
