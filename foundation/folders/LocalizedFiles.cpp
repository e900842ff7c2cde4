// Localized files and folders.

#include "foundation/folders/LocalizedFiles.h"

#include "foundation/folders/ProgramFolders.h"

#include <string>

namespace {

constexpr int16_t kCurrentLanguageList = 5022;
constexpr int16_t kBaseLanguageList = 5021;

std::string Entry(int16_t list, int16_t index)
{
    LStr255 text(list, index);
    return std::string(text.Chars(), text.Length());
}

std::string Text(const LString& s)
{
    return std::string(s.Chars(), s.Length());
}

// "/" S "/" folder, or S followed by the folder when either is empty.
std::string Nested(const std::string& subfolder, const std::string& folder)
{
    if (subfolder.empty() || folder.empty())
        return subfolder + folder;
    return "/" + subfolder + "/" + folder;
}

OSErr Try(uint8_t folder, const std::string& subfolder, const std::string& name, FSSpec& outSpec, bool create)
{
    return FindStandardFile(folder, LStr255(subfolder.c_str()), LStr255(name.c_str()), outSpec, create);
}

}  // namespace

OSErr FindLocalizedFile(uint8_t folder, const LString& subfolder, const LString& baseName, const LString& ending,
    FSSpec& outSpec, bool create, bool useBaseCode)
{
    std::string currentCode = Entry(kCurrentLanguageList, 1);
    std::string currentFolder = Entry(kCurrentLanguageList, 2);
    std::string baseCode = Entry(kBaseLanguageList, 1);
    std::string baseFolder = Entry(kBaseLanguageList, 2);
    std::string s = Text(subfolder);
    std::string b = Text(baseName);
    std::string e = Text(ending);
    OSErr result = fnfErr;
    if (currentCode != baseCode || currentFolder != baseFolder) {
        std::string localName = b + "-" + currentCode + e;
        result = Try(folder, Nested(s, currentFolder), localName, outSpec, false);
        if (result == fnfErr)
            result = Try(folder, s, localName, outSpec, false);
        if (result == fnfErr)
            result = Try(folder, s + "-" + currentFolder, b + e, outSpec, false);
    }
    if (result == fnfErr) {
        std::string name = useBaseCode ? b + "-" + baseCode + e : b + e;
        result = Try(folder, Nested(s, baseFolder), name, outSpec, create);
    }
    return result;
}

bool LocateLocalizedSubfolder(uint8_t folder, const LString& subfolder, bool create, int16_t& outVolume,
    int32_t& outFolderId, LString& outPath)
{
    std::string currentFolder = Entry(kCurrentLanguageList, 2);
    std::string baseFolder = Entry(kBaseLanguageList, 2);
    std::string s = Text(subfolder);
    if (currentFolder != baseFolder) {
        if (LocateSubfolder(folder, LStr255((s + "-" + currentFolder).c_str()), false, outVolume, outFolderId, outPath))
            return true;
        return LocateSubfolder(folder, LStr255(("/" + s + "/" + currentFolder).c_str()), false, outVolume,
            outFolderId, outPath);
    }
    return LocateSubfolder(folder, subfolder, create, outVolume, outFolderId, outPath);
}
