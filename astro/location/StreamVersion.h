#pragma once
// The version of the situation stream being read or written: the situation's reader and writer
// set it before they handle their parts; location readers consult it. The program writes 33.

#include <cstdint>

constexpr int32_t kCurrentStreamVersion = 33;
constexpr int32_t kOldestStreamVersion = 2;

extern int32_t gStreamVersion;
