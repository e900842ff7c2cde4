// The class registry: lookup, replacement in place, and unknown ids that read nothing.

#include "framework/resources/ClassRegistry.h"

#include "foundation/streams/LDataStream.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

int sLastRead = 0;

void* MakeFirst(LStream* stream)
{
    sLastRead = stream != nullptr ? stream->ReadSInt32() : -1;
    return &sLastRead;
}

void* MakeSecond(LStream*)
{
    sLastRead = 2;
    return nullptr;
}

TEST(ClassRegistry, LooksUpReplacesAndReadsNothingForUnknownIds)
{
    constexpr OSType kFirst = FourCC("tsA1");
    EXPECT_EQ(CreateObjectByClassID(FourCC("none"), kClassFamilyLocation, nullptr), nullptr);

    RegisterClassID(kFirst, kClassFamilyLocation, MakeFirst);
    uint8_t bytes[4] = {0, 0, 1, 2};
    LDataStream stream(bytes, 4);
    EXPECT_EQ(CreateObjectByClassID(kFirst, kClassFamilyLocation, &stream), &sLastRead);
    EXPECT_EQ(sLastRead, 258);
    EXPECT_EQ(CreateObjectByClassID(kFirst, kClassFamilyLocation, nullptr), &sLastRead);
    EXPECT_EQ(sLastRead, -1);

    // An unknown id leaves the stream where it was.
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(CreateObjectByClassID(FourCC("tsZZ"), kClassFamilyLocation, &stream), nullptr);
    EXPECT_EQ(stream.GetMarker(), 0);

    RegisterClassID(kFirst, kClassFamilyLocation, MakeSecond);
    EXPECT_EQ(CreateObjectByClassID(kFirst, kClassFamilyLocation, nullptr), nullptr);
    EXPECT_EQ(sLastRead, 2);
    EXPECT_TRUE(IsClassIDRegistered(kFirst));
    EXPECT_FALSE(IsClassIDRegistered(FourCC("tsZZ")));
}

} // namespace
