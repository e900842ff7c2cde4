#pragma once
// The layering check: every include of a library folder's sources against the declared order of
// the folders (cmake/layers.txt), the host headers only the platform layers may include, and the
// external symbols of the built libraries, each of which one library alone may define.

#include <map>
#include <set>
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

// The external symbols an archive defines, from the POSIX form of nm's listing (`nm -P -g
// --defined-only`): code, data, read-only data and zero-filled data. Weak and unique
// definitions (inline functions, templates, their statics), which the linker folds into one,
// are left out, as are the archive's member headers.
std::set<std::string> DefinedSymbols(const std::string& nmListing);

struct SymbolClash {
    std::string symbol;
    std::vector<std::string> libraries; // every library that defines it, in name order
};

// Each symbol that more than one library (name -> its defined symbols) defines.
std::vector<SymbolClash> FindSymbolClashes(const std::map<std::string, std::set<std::string>>& libraries);

// The static libraries (lib*.a) built below a build folder, outside its tools/ folder (the
// host programs' own libraries), relative to it.
std::vector<std::string> FindBuiltLibraries(const std::string& buildRoot);
