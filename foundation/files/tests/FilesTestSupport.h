#pragma once
// Test support: a temporary folder tree and a string-list resource file in memory.

#include "foundation/files/FileSpecs.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace nc_test {

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/nc-files-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            mRoot = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(mRoot); }

    const std::string& Root() const { return mRoot; }
    std::string Path(const std::string& relative) const { return mRoot + "/" + relative; }
    void Write(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) const
    {
        std::ifstream in(Path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(Path(relative)); }
    FSSpec Spec(const std::string& relative) const
    {
        FSSpec spec {};
        PathToFSSpecAllowMissing(Path(relative).c_str(), spec);
        return spec;
    }

private:
    std::string mRoot;
};

// Opens a resource file holding the given string lists ({list id: {index 1 text, index 2 ...}}).
inline void OpenStringLists(const std::map<int16_t, std::vector<std::string>>& lists)
{
    std::vector<ResourceFileEntry> entries;
    for (const auto& [id, items] : lists) {
        ResourceFileEntry entry;
        entry.type = FourCC("STR#");
        entry.id = id;
        entry.data.push_back(uint8_t(items.size() >> 8));
        entry.data.push_back(uint8_t(items.size()));
        for (const std::string& item : items) {
            entry.data.push_back(uint8_t(item.size()));
            entry.data.insert(entry.data.end(), item.begin(), item.end());
        }
        entries.push_back(entry);
    }
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
    ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);
    GetStringListCache().Flush(); // lists an earlier test loaded are not these
}

}  // namespace nc_test
