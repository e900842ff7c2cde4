#pragma once
// The clipboard the program reads pasted text from: the Win32 layer's clipboard (text reaches
// other programs through the host once the window layer runs). The "holder" flag stands for the
// clipboard being held open by someone else, for tests.

#include <cstdint>
#include <string>

// Format numbers as the windowing layer uses them.
constexpr uint32_t kClipboardFormatText = 1;

// Replaces the data of one format (the other formats are kept).
void SetClipboardFormatData(uint32_t format, const void* bytes, int32_t byteCount);
// Empties the clipboard.
void EmptyProcessClipboard();
// While held, opening the clipboard fails (another program has it open).
void SetClipboardHeldElsewhere(bool held);

// What ReadClipboardData goes through: false when the clipboard cannot be opened; then (or when
// the format is absent) outBytes is left empty and found is false.
bool OpenProcessClipboard();
void CloseProcessClipboard();
bool GetClipboardFormatData(uint32_t format, std::string& outBytes);
