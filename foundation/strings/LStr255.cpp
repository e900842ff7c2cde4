// Constructors of the 255-character string.

#include "foundation/strings/LString.h"

LStr255::LStr255() : LString(256, mBuffer) { mBuffer[0] = 0; }

LStr255::LStr255(const LStr255& other) : LString(256, mBuffer)
{
    mBuffer[0] = 0;
    AssignString(other, 1, 255);
}

LStr255::LStr255(const LString& other) : LString(256, mBuffer)
{
    mBuffer[0] = 0;
    AssignString(other, 1, 255);
}

LStr255::LStr255(const unsigned char* text) : LString(256, mBuffer) { AssignPString(text); }

LStr255::LStr255(const char* text) : LString(256, mBuffer) { AssignCString(text); }

LStr255::LStr255(const void* bytes, uint8_t count) : LString(256, mBuffer)
{
    AssignBytes(bytes, count);
}

LStr255::LStr255(char c) : LString(256, mBuffer) { AssignChar(c); }

LStr255::LStr255(int32_t value) : LString(256, mBuffer) { AssignInteger(value); }

LStr255::LStr255(int16_t value) : LString(256, mBuffer) { AssignInteger(value); }

LStr255::LStr255(double value, int8_t style, int16_t digits) : LString(256, mBuffer)
{
    AssignFloat(value, style, digits);
}

LStr255::LStr255(FourCharCode code) : LString(256, mBuffer) { AssignFourCharCode(code); }

LStr255::LStr255(int16_t listId, int16_t index) : LString(256, mBuffer)
{
    mBuffer[0] = 0;
    AssignResource(listId, index);
}

LStr255::~LStr255() = default;
