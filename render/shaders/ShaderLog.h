#pragma once
// The shader log, "Shader.log" in the edition's sub-folder of the user folder: what the driver
// offers and every message of the shader objects, one time-stamped line each, line feeds only.

#include <cstdint>
#include <ctime>
#include <string>

// Appends one line: the time stamp, the message (printf form, cut to 510 characters) and a line
// feed. A log that cannot be made or opened drops the message.
void ShaderLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Deletes the log, so that the run's log begins empty; a missing log is no error.
void ResetShaderLog();

// "MM/DD/YY HH:MM:SS: " of the local time, whatever the process locale.
std::string FormatShaderLogTimeStamp(std::time_t when);
// Appends the bytes to the log as they are, making the log when it is missing. Errors of the
// file layer reach the caller.
void AppendToShaderLog(const std::string& bytes);
