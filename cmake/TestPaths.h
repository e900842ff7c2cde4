// Where a test program finds the built program folder and its own fixtures, at run time.
#pragma once

// The built program folder (where nocturo, Win32Data.qtr and Data/ lie), followed by tail:
// TestProgramPath("/Win32Data.qtr"). The text lives as long as the program.
const char* TestProgramPath(const char* tail = "");

// The test program's fixtures folder (its source folder's tests/data), followed by tail.
const char* TestDataPath(const char* tail = "");
