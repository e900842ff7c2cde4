#pragma once
// Where the timed picture export may write, and where it may send. Documents, settings files
// and peers all carry export settings, so the files are confined to one folder of the user's
// (<user folder>/Exports, made owner-only on first use) and uploads go only to destinations the
// user confirmed in this program.

#include <string>
#include <vector>

// The export folder, ending with "/"; empty when the user folder is not known.
std::string GetExportFolderPath();
// Sets the folder (tests, or a program that keeps it elsewhere); empty: <user folder>/Exports.
void SetExportFolderPath(const std::string& path);
// Makes the folder (owner-only) when it is missing; false when it cannot be had.
bool EnsureExportFolder();

// A stored export file name made safe: a plain name (no folder) lies inside the export folder;
// an absolute name is accepted only when its parent, with links resolved, is the export folder
// and the file is absent or a regular file (not a link). Anything else is refused (false).
bool ConfineExportPath(const std::string& stored, std::string& outPath);

// Whether an upload may go to the URL: only an exact match of a destination the user confirmed
// (kept in the user's own settings), and only https (http only to the loopback host).
bool IsUploadDestinationAllowed(const std::string& url, const std::vector<std::string>& confirmed);
