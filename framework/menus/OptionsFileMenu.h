#pragma once
// The Presets menu: the options files (type xOPT) of the data folder's options folder, then
// those of the user folder's, listed after the fixed "Default" item (command 4501) with commands
// 4701, 4702, ... The options folder's name is entry 6 of string list 5001.

#include "platform/quicktime/Files.h"

#include <cstdint>
#include <vector>

class LMenu;
class LString;

constexpr int32_t kOptionsFileCommandBase = 4700;
constexpr int32_t kDefaultOptionsCommand = 4501;
// Only 4701..4749 are options-file commands: at most 49 files are listed.
constexpr int kMaxOptionsFileItems = 49;

// Rebuilds the current bar's Presets menu (MenuRoleIDs[MenuRole::Presets]); nothing without one.
void RebuildOptionsFileMenu();
// Empties the list, then inserts one item for each options file after position p (at least 1)
// with command base + p, p growing by one for each, and appends the file to the list. Names
// go in literally. Without the data folder's options folder nothing is listed.
void AddOptionsFileItems(LMenu& menu, int32_t commandBase, int16_t position, std::vector<FSSpec>& ioFiles);
bool LocateDataOptionsFolder(bool create, int16_t& outVolume, int32_t& outFolderId, LString& outPath);
bool LocateUserOptionsFolder(bool create, int16_t& outVolume, int32_t& outFolderId, LString& outPath);
