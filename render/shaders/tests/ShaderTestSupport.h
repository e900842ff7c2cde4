#pragma once
// Shared by the shader tests: a private user folder and a data folder beside a program folder,
// the program's resource file, file helpers, and the shared drawer for the GL cases.

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/valuelist/TValueList.h"
#include "render/gl/tests/DrawerTestSupport.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace shadertest {

class ShaderFolders {
public:
    ShaderFolders()
    {
        setenv("HOME", mTree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", mTree.Path("home/.local/share").c_str(), 1);
        mTree.MakeFolder("home");
        mTree.MakeFolder("program/Data/Shaders/Vertex");
        mTree.MakeFolder("program/Data/Shaders/Fragment");
        drawertest::UseProgramResources();
        RecordProgramFolderPath(mTree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        mLocated = LocateDataFolder();
    }
    ~ShaderFolders() { ResetProgramFoldersForTesting(); }

    bool Located() const { return mLocated; }
    void WriteSource(const std::string& relative, const std::string& text) const
    {
        mTree.Write("program/Data/Shaders/" + relative, text);
    }
    void RemoveSource(const std::string& relative) const
    {
        std::filesystem::remove(mTree.Path("program/Data/Shaders/" + relative));
    }
    // The file of that name in the edition's sub-folder of the user folder ("" when absent).
    std::string ProductFilePath(const char* name) const
    {
        FSSpec spec{};
        if (FindProductFile(LStr255(name), spec, false) != noErr)
            return {};
        char path[1024];
        FSSpecToPath(spec, path, sizeof path);
        return path;
    }
    std::string ReadProductFile(const char* name) const
    {
        const std::string path = ProductFilePath(name);
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteProductFile(const char* name, const std::string& bytes) const
    {
        FSSpec spec{};
        FindProductFile(LStr255(name), spec, true);
        char path[1024];
        FSSpecToPath(spec, path, sizeof path);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A value list of the pairs, written to the product file of that name.
    void WritePolicyFile(const char* name,
                         const std::vector<std::pair<std::string, std::string>>& pairs) const
    {
        FSSpec spec{};
        FindProductFile(LStr255(name), spec, true);
        TValueList list;
        for (const auto& [key, value] : pairs)
            list.SetString(LStr255(key.c_str()), LStr255(value.c_str()), false);
        ASSERT_EQ(list.WriteFile(spec), 0);
    }
    std::string LogText() const { return ReadProductFile("Shader.log"); }

    nc_test::TempFolder mTree;

private:
    bool mLocated = false;
};

// The log's lines without their time stamps.
inline std::vector<std::string> LogMessages(const std::string& log)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        std::string line = log.substr(start, end - start);
        lines.push_back(line.size() >= 19 && line[0] != '\t' ? line.substr(19) : line);
        start = end + 1;
    }
    return lines;
}

} // namespace shadertest
