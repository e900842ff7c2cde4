#pragma once
// A folder of its own under the system's temporary folder for one test, removed afterwards.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixture {

class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> serial{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        mRoot = (std::filesystem::temp_directory_path() /
                 ("nc-catalogue-" + std::to_string(stamp) + "-" + std::to_string(serial++))).string();
        std::filesystem::create_directories(mRoot);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::string path = mRoot + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::string Path(const std::string& name) const { return mRoot + "/" + name; }
    const std::string& Root() const { return mRoot; }

private:
    std::string mRoot;
};

inline std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace fixture
