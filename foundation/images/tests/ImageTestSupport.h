#pragma once
// What the picture and export tests share: a temporary folder, worlds, alerts counted.

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace imagetest {

inline void UseProgramResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0) << "build the resource file (target nc_resources) first";
}

// Counts the alerts shown (answering OK) and keeps the last message's list item text.
class AlertRecorder {
public:
    AlertRecorder()
    {
        mPrevious = SetAlertHandler([this](const AlertRequest& request) {
            ++mCount;
            mMessage.assign(reinterpret_cast<const char*>(request.message.Chars()),
                            request.message.Length());
            return kAlertAnswerOK;
        });
    }
    ~AlertRecorder() { SetAlertHandler(mPrevious); }
    int Count() const { return mCount; }
    const std::string& Message() const { return mMessage; }

private:
    AlertHandler mPrevious;
    int mCount = 0;
    std::string mMessage;
};

inline std::string ListText(int16_t list, int16_t index)
{
    LStr255 text(list, index);
    return std::string(reinterpret_cast<const char*>(text.Chars()), text.Length());
}

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/nc-images-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            mRoot = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(mRoot); }
    std::string Path(const std::string& name) const { return mRoot + "/" + name; }
    FSSpec Spec(const std::string& name) const
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec(Path(name).c_str(), &spec, true), noErr);
        return spec;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    size_t FileCount() const
    {
        return size_t(std::distance(std::filesystem::directory_iterator(mRoot),
                                    std::filesystem::directory_iterator()));
    }
    const std::string& Root() const { return mRoot; }

private:
    std::string mRoot;
};

// A world of 32-bit pixels filled from `pixels` (0xAARRGGBB, rows of `width`).
inline GWorldPtr MakeWorld(int16_t width, int16_t height, const uint32_t* pixels,
                           uint32_t format = k32ARGBPixelFormat)
{
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, height, width};
    EXPECT_EQ(NewGWorld(&world, format, &bounds, nullptr, nullptr, 0), noErr);
    if (world != nullptr && pixels != nullptr) {
        const PixMap& map = world->portPixMap;
        for (int y = 0; y < height; ++y)
            std::memcpy(map.baseAddr + size_t(y) * PixMapRowBytes(map), pixels + y * width,
                        size_t(width) * 4);
    }
    return world;
}

inline uint32_t WorldPixel(GWorldPtr world, int h, int v)
{
    const PixMap& map = world->portPixMap;
    uint32_t value;
    std::memcpy(&value, map.baseAddr + size_t(v) * PixMapRowBytes(map) + size_t(h) * 4, 4);
    return value & 0xFFFFFF;
}

} // namespace imagetest
