#pragma once
// The program's three face names (default, reset and symbol), chosen once at start-up from the
// installed fonts, the test for an installed face, the GDI description of a face, and the
// media layer's font number of a face.

#include "platform/win32/WinGdi.h"

#include <cstdint>

class LString;

// Empty until InitDefaultFontFaces runs.
const LString& GetDefaultFaceName();
const LString& GetResetFaceName();
const LString& GetSymbolFaceName();

// "Arial", else "Times New Roman", else "Verdana", else "MS Sans Serif", else the face GDI
// substitutes for Arial; the reset face is a copy; the symbol face is "Symbol".
void InitDefaultFontFaces();
// True when a font family reports exactly this full name (case matters).
bool IsFontFaceInstalled(const LString& name);
// Every field of the description: the face cut to 30 characters, height -size, weight 700 for
// bold (else 0), italic and underline from the style, ANSI, TrueType only, antialiased.
void MakeLogFont(const LString& faceName, int32_t size, int32_t style, LOGFONTA& outLogFont);
// The position of the face in the system's family list, ignoring case ("" looks up
// "Terminal"); 0 when it is not found.
void GetFontNumber(const LString& name, int16_t& outNumber);
