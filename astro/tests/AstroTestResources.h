#pragma once
// A resource file in memory holding the string lists the astronomical core reads, with plain
// English words, for tests that format texts.

#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace astro_test {

inline std::vector<uint8_t> StringList(const std::map<int, std::string>& items)
{
    const int count = items.empty() ? 0 : items.rbegin()->first;
    std::vector<uint8_t> data = {uint8_t(count >> 8), uint8_t(count)};
    for (int i = 1; i <= count; ++i) {
        const auto found = items.find(i);
        const std::string text = found == items.end() ? std::string() : found->second;
        data.push_back(uint8_t(text.size()));
        data.insert(data.end(), text.begin(), text.end());
    }
    return data;
}

// Opens the resource file for the duration of a test.
class ResourceScope
{
public:
    ResourceScope()
    {
        const std::vector<ResourceFileEntry> entries = {
            {FourCC("STR#"), 10021,
             StringList({{1, "BC"},
                         {3, "UT"},
                         {6, "seconds"},
                         {7, "minutes"},
                         {8, "hours"},
                         {9, "days (sidereal)"},
                         {10, "days"},
                         {11, "lunar months"},
                         {12, "sidereal months"},
                         {13, "years"},
                         {44, "seconds per second"},
                         {45, "thousand seconds per second"},
                         {46, "million seconds per second"},
                         {47, "billion seconds per second"},
                         {20, "Yesterday"},
                         {21, "Today"},
                         {22, "Tomorrow"},
                         {23, "Yesterday morning"},
                         {24, "This morning"},
                         {25, "Tomorrow morning"},
                         {26, "Yesterday afternoon"},
                         {27, "This afternoon"},
                         {28, "Tomorrow afternoon"},
                         {29, "Yesterday evening"},
                         {30, "This evening"},
                         {31, "Tomorrow evening"},
                         {48, "hh:mm:ss pp"},
                         {49, "hh:mm pp"},
                         {50, "hh:mm:ss"},
                         {51, "hh:mm"},
                         {59, "DAY DD MNT YYYY"}})},
            {FourCC("STR#"), 10116,
             StringList({{1, "year"},
                         {2, "year"},
                         {3, "month"},
                         {4, "day"},
                         {5, "hour"},
                         {6, "minute"},
                         {7, "second"}})},
            {FourCC("STR#"), 10090,
             StringList({{1, "JulianDate"},
                         {2, "FlowMode"},
                         {3, "Multiplier"},
                         {4, "UnitValue"},
                         {5, "UnitName"},
                         {7, "Step"},
                         {14, "ResumeMode"},
                         {15, "LocalTime"},
                         {16, "IsRate"},
                         {17, "LocalJulianDate"}})},
            {FourCC("STR#"), 10086, StringList({{21, "TimeChangePreference"}})},
            {FourCC("STR#"), 10087, StringList({{1, "Orientation"}})},
            {FourCC("STR#"), 10093, StringList({{10, "Now"}, {11, "TodayNoon"}})},
            {FourCC("STR#"), 11000,
             StringList({{19, "Undo Time Change"}, {21, "Undo Time Flow"}, {22, "Undo Stop Time"}})},
            {FourCC("STR#"), 11001,
             StringList({{19, "Redo Time Change"}, {21, "Redo Time Flow"}, {22, "Redo Stop Time"}})},
        };
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
        EXPECT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);
        GetStringListCache().Flush();
    }
    ~ResourceScope()
    {
        GetStringListCache().Flush();
        CloseAllResourceFiles();
    }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;
};

} // namespace astro_test
