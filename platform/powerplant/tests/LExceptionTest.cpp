#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

TEST(FourCharCode, FirstCharacterIsTheHighByte)
{
    static_assert(FourCC("asrt") == 0x61737274u);
    EXPECT_EQ(FourCC("nilP"), 0x6E696C50u);
}

TEST(LException, CarriesTheCodeThroughTheThrowHelper)
{
    try {
        ThrowError(-43);
        FAIL() << "ThrowError returned";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), -43);
        EXPECT_STREQ(e.what(), "error -43");
    }
    try {
        ThrowIfNil(nullptr);
        FAIL() << "ThrowIfNil returned";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
        EXPECT_STREQ(e.what(), "error 'nilP'");
    }
    EXPECT_NO_THROW(ThrowIfError(0));
}
