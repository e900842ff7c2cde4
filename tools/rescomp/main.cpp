// rescomp: compiles the sources under a resources folder into a resource file.
//   rescomp <resources folder> [<more folders>...] <output file>
// The further folders (generated sources) join the first; a type and id in two of them is an
// error. On any error it prints every "file:line: message", writes nothing and exits with 1.

#include "tools/rescomp/ResourceCompiler.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: rescomp <resources folder> [<more folders>...] <output file>\n";
        return 2;
    }
    const std::filesystem::path output = argv[argc - 1];
    const std::vector<std::filesystem::path> folders(argv + 1, argv + argc - 1);
    std::vector<ResourceFileEntry> entries;
    std::vector<std::string> errors;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!rescomp::CompileResourceFolders(folders, entries, errors)) {
        for (const std::string& message : errors)
            std::cerr << message << "\n";
        std::cerr << "rescomp: " << errors.size() << " error(s); " << output.string()
                  << " not written\n";
        return 1;
    }
    if (!BuildResourceFile(entries, bytes, error)) {
        std::cerr << "rescomp: " << error << "\n";
        return 1;
    }
    // Written beside the target, then renamed over it, so a failed write leaves the old file.
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::cerr << "rescomp: cannot write " << temporary.string() << "\n";
            std::filesystem::remove(temporary);
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        std::cerr << "rescomp: cannot replace " << output.string() << ": " << ec.message() << "\n";
        std::filesystem::remove(temporary);
        return 1;
    }
    return 0;
}
