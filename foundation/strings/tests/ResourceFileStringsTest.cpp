// String lists and character tables read from the program's own compiled resource file.

#include "foundation/strings/CharTranslation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string kResourceFile = std::string(TestProgramPath()) + "/Win32Data.qtr";

class CompiledResourceFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(kResourceFile)) << kResourceFile << " is built by the nc_resources target";
        ASSERT_EQ(OpenResourceFile(kResourceFile.c_str()), noErr);
        GetStringListCache().Flush();
    }
    void TearDown() override
    {
        GetStringListCache().Flush();
        CloseAllResourceFiles();
    }
};

} // namespace

TEST_F(CompiledResourceFile, CachedEntriesMatchTheListsInTheFile)
{
    // Every list of the file reads through the cache as the media layer delivers it.
    int lists = 0;
    for (int id = 1; id <= 32767; ++id) {
        Handle list = GetResource(FourCC("STR#"), int16_t(id));
        if (list == nullptr)
            continue;
        ++lists;
        const auto* data = reinterpret_cast<const unsigned char*>(*list);
        const int count = GetHandleSize(list) >= 2 ? (data[0] << 8) | data[1] : 0;
        for (int index = 1; index <= count; ++index) {
            Str255 direct;
            GetIndString(direct, int16_t(id), int16_t(index));
            std::string expected(reinterpret_cast<const char*>(direct + 1), direct[0]);
            for (char& c : expected)
                if (uint8_t(c) == 0xBA)
                    c = char(0xB0);
            EXPECT_EQ(LStr255(int16_t(id), int16_t(index)).ToStdString(), expected)
                << "list " << id << " item " << index;
        }
    }
    EXPECT_GT(lists, 0);
}

TEST_F(CompiledResourceFile, TranslationTablesAreInverse)
{
    LoadCharTranslationTables();
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(OutboundCharTable()[InboundCharTable()[b]], b) << b;
}
