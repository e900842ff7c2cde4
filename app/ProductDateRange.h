#pragma once
// The time core's allowed dates come from the edition profile: its first and last Julian dates.

// Installs the profile as the time core's date-range source. While no profile exists the
// source answers the time core's default range.
void InstallProductDateRange();
