#include "platform/powerplant/LException.h"

namespace {

// A four-character code reads as its characters when all four are printable; other codes
// (the negative result codes) read as numbers.
std::string DescribeCode(ExceptionCode code)
{
    const auto value = uint32_t(code);
    char text[5] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value), 0};
    bool printable = true;
    for (int i = 0; i < 4; ++i)
        printable = printable && text[i] >= 32 && text[i] < 127;
    if (printable)
        return std::string("'") + text + "'";
    return std::to_string(code);
}

} // namespace

LException::LException(ExceptionCode code, std::string message)
    : mErrorCode(code), mMessage(std::move(message))
{
    mWhat = "error " + DescribeCode(code);
    if (!mMessage.empty())
        mWhat += ": " + mMessage;
}

void ThrowError(ExceptionCode code, const char* message)
{
    throw LException(code, message ? message : "");
}
