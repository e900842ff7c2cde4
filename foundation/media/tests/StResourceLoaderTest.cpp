// The scoped resource loader: release at the end of the scope, raising on a missing resource.

#include "foundation/media/StResourceLoader.h"

#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest.h>

namespace {

class StResourceLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(BuildResourceFile({{FourCC("TrAn"), 128, {1, 2, 3}}}, bytes, error));
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size(), &mOlder), noErr);
        ASSERT_TRUE(BuildResourceFile({{FourCC("TrAn"), 129, {4}}}, bytes, error));
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);
    }
    void TearDown() override { CloseAllResourceFiles(); }

    int16_t mOlder = 0;
};

ExceptionCode CodeOf(ResType type, int16_t id, bool currentOnly)
{
    try {
        StResourceLoader loader(type, id, true, currentOnly);
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

} // namespace

TEST_F(StResourceLoaderTest, LoadsAndReleasesAtTheEndOfItsScope)
{
    Handle seen = nullptr;
    {
        StResourceLoader loader(FourCC("TrAn"), 128);
        ASSERT_TRUE(loader.IsValid());
        seen = loader;
        EXPECT_EQ(GetHandleSize(seen), 3);
        EXPECT_EQ((*seen)[2], 3);
        EXPECT_TRUE(IsResourceHandle(seen));
    }
    EXPECT_FALSE(IsResourceHandle(seen));
}

TEST_F(StResourceLoaderTest, MissingResourcesRaiseOrGiveNull)
{
    EXPECT_EQ(CodeOf(FourCC("STR#"), 1, false), resNotFound);
    EXPECT_EQ(CodeOf(FourCC("TrAn"), 128, true), resNotFound); // only in the older file
    EXPECT_EQ(CodeOf(FourCC("TrAn"), 128, false), 0);
    StResourceLoader quiet(FourCC("STR#"), 1, false);
    EXPECT_FALSE(quiet.IsValid());
    EXPECT_EQ(quiet.Get(), nullptr);

    CloseAllResourceFiles();
    EXPECT_EQ(CodeOf(FourCC("TrAn"), 128, false), resFNotFound);
}
