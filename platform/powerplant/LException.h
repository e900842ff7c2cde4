#pragma once
// The program's one exception: it carries an error code (a four-character code such as 'asrt'
// or 'nilP', or a negative result code of the file system or the media layer).

#include "platform/powerplant/FourCharCode.h"

#include <cstdint>
#include <exception>
#include <string>

using ExceptionCode = int32_t;

constexpr ExceptionCode err_AssertFailed = ExceptionCode(FourCC("asrt"));
constexpr ExceptionCode err_NilPointer = ExceptionCode(FourCC("nilP"));

class LException : public std::exception {
public:
    explicit LException(ExceptionCode code, std::string message = {});

    ExceptionCode GetErrorCode() const { return mErrorCode; }
    const std::string& GetErrorMessage() const { return mMessage; }
    const char* what() const noexcept override { return mWhat.c_str(); }

private:
    ExceptionCode mErrorCode;
    std::string mMessage;
    std::string mWhat;
};

// The one throw helper: every failure of the program is raised through it.
[[noreturn]] void ThrowError(ExceptionCode code, const char* message = nullptr);

// Raises code when it is not 0 (noErr).
inline void ThrowIfError(ExceptionCode code)
{
    if (code != 0)
        ThrowError(code);
}

// Raises 'nilP' when the pointer is null.
inline void ThrowIfNil(const void* pointer)
{
    if (pointer == nullptr)
        ThrowError(err_NilPointer);
}

// Raises 'asrt' when the condition does not hold.
inline void ThrowIfNot(bool condition)
{
    if (!condition)
        ThrowError(err_AssertFailed);
}
