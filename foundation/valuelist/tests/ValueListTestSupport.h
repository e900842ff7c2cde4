#pragma once
// Value-list tests read the text form's words from the program's own compiled resource file.

#include "foundation/files/FileSpecs.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline void UseProgramResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}

inline std::string Text(const LString& text) { return text.ToStdString(); }

inline std::string ReadTestFile(const std::string& name)
{
    // The golden files lie in tests/data; a missing one fails the test that reads it.
    std::ifstream in(std::filesystem::path(TestDataPath()) / name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing test file " << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text form of a list, as Write gives it (no third header line).
inline std::string WrittenText(TValueList& list, int16_t listId = kNoThirdHeaderLine, int16_t index = 0)
{
    char buffer[1 << 16];
    LDataStream stream(buffer, sizeof buffer);
    list.Write(stream, listId, index);
    return std::string(buffer, size_t(stream.GetMarker()));
}

// Reads a text into a new list (byte-wise order, product elements kept, sorted).
inline std::unique_ptr<TValueList> ReadText(const std::string& text)
{
    std::string copy = text;
    LDataStream stream(copy.data(), int32_t(copy.size()));
    return std::make_unique<TValueList>(stream, true, nullptr, true);
}

inline std::string StringValue(const TValueList& list, const char* key)
{
    LStr255 value;
    if (!list.GetString(LStr255(key), value))
        return "<absent>";
    return Text(value);
}

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/nc-valuelist-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            mRoot = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(mRoot); }
    std::string Path(const std::string& name) const { return mRoot + "/" + name; }
    FSSpec Spec(const std::string& name) const
    {
        FSSpec spec{};
        PathToFSSpecAllowMissing(Path(name).c_str(), spec);
        return spec;
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string mRoot;
};
