#pragma once
// The layering check: every include of a library folder's sources against the declared order of
// the folders (cmake/layers.txt), and the host headers only the platform layers may include.

#include <string>
#include <vector>

struct LayerFault {
    std::string file; // relative to the tree's root
    int line;
    std::string what;
};

// Reads the order (one folder a line, lowest first; '#' starts a comment). False with a reason
// when the file cannot be read or names a folder twice.
bool ReadLayerOrder(const std::string& path, std::vector<std::string>& outFolders, std::string& outError);

// Walks the sources (.h, .cpp, .c, .inl) of every folder of the order below root and gives each
// include that reaches a higher folder, and each host header included outside platform/.
std::vector<LayerFault> CheckLayers(const std::string& root, const std::vector<std::string>& folders);
