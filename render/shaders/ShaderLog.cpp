// The shader log: located through the edition's sub-folder, opened and closed for every line.
#include "render/shaders/ShaderLog.h"

#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace {

constexpr int kMaxMessageChars = 510;
const char* const kLogName = "Shader.log";

} // namespace

std::string FormatShaderLogTimeStamp(std::time_t when)
{
    std::tm local{};
    if (const std::tm* converted = std::localtime(&when))
        local = *converted;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d: ", local.tm_mon + 1,
                  local.tm_mday, local.tm_year % 100, local.tm_hour, local.tm_min, local.tm_sec);
    return stamp;
}

namespace {

// The log opened for appending; null when it cannot be located. Errors of the file layer while
// it is made, opened or positioned are thrown.
std::unique_ptr<LFileStream> OpenShaderLog()
{
    FSSpec spec{};
    const OSErr found = FindProductFile(LStr255(kLogName), spec, true);
    if (found != noErr && found != fnfErr)
        return nullptr;
    auto stream = std::make_unique<LFileStream>(spec);
    if (found == fnfErr)
        stream->CreateNewDataFile(FourCC("R*ch"), FourCC("TEXT"), 0);
    stream->OpenDataFork(3);
    stream->SetMarker(0, streamFrom_End);
    return stream;
}

} // namespace

void AppendToShaderLog(const std::string& bytes)
{
    if (std::unique_ptr<LFileStream> stream = OpenShaderLog())
        stream->WriteBlock(bytes.data(), int32_t(bytes.size()));
}

void ShaderLog(const char* format, ...)
{
    char message[kMaxMessageChars + 2];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, kMaxMessageChars + 1, format, arguments);
    va_end(arguments);
    message[kMaxMessageChars] = '\0';
    const std::string line = FormatShaderLogTimeStamp(std::time(nullptr)) + message + "\n";
    std::unique_ptr<LFileStream> stream;
    try {
        stream = OpenShaderLog();
    } catch (const LException&) {
        return; // a log that cannot be made or opened drops the message; the caller goes on
    }
    if (stream)
        stream->WriteBlock(line.data(), int32_t(line.size()));
}

void ResetShaderLog()
{
    FSSpec spec{};
    if (FindProductFile(LStr255(kLogName), spec, false) != noErr)
        return;
    LFile(spec).DeleteFile();
}
