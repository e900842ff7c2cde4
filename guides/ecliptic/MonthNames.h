#pragma once
// The month names written along the ecliptic: from "MonthNames.txt" in the data folder (a value
// list under the keys "Jan" ... "Dec"), looked up and read once per run, or else the keys
// translated in category 10090/13. The file is a user's to edit: it is opened read-only and
// never created, and one that is larger than kMonthNamesMaxBytes or does not parse counts as
// absent.

#include <cstdint>
#include <memory>

class LStr255;
class TValueList;
struct FSSpec;

constexpr int32_t kMonthNamesMaxBytes = 1024 * 1024;

// The list read from the file, or null (missing, unreadable, too large, malformed).
std::unique_ptr<TValueList> ReadMonthNamesFile(const FSSpec& file);
// The text for month 0-11: the list's value under its key (a missing key or an empty value
// keeps the key), or without a list the key's translation.
void GetMonthName(const TValueList* names, int month, LStr255& outText);
// The run's list: the first call looks the file up in the data folder and reads it.
const TValueList* GetRunMonthNames();
// Forgets the run's list so that the next call looks again (tests).
void ForgetRunMonthNames();
