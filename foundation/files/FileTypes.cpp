// The table of name endings and file types.

#include "foundation/files/FileTypes.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/strings/LString.h"

#include <string>

namespace {

constexpr int16_t kExtensionList = 10063;

// The program's own extensions, upper-cased; written only at start-up.
std::string sDocumentExtension;
std::string sOptionsExtension;
std::string sDataExtension;
std::string sGenericExtension;

std::string LoadUpper(int16_t index)
{
    LStr255 text;
    text.AssignResource(kExtensionList, index);
    text.MakeUpperAnsi();
    return std::string(text.Chars(), text.Length());
}

bool EndsWith(const std::string& name, const std::string& ending)
{
    return !ending.empty() && name.size() >= ending.size() &&
           name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

void LoadFileTypeExtensions()
{
    sDocumentExtension = LoadUpper(3);
    sOptionsExtension = LoadUpper(1);
    sDataExtension = LoadUpper(4);
    sGenericExtension = LoadUpper(6);
}

OSType GetFileTypeByExtension(const FSSpec& spec, bool& outUsable)
{
    outUsable = true;
    LStr255 upper(spec.name);
    upper.MakeUpperAnsi();
    std::string name(upper.Chars(), upper.Length());

    struct Ending {
        const std::string* text;
        OSType type;
    };
    static const std::string kFixed[] = {".SSS", ".PLUG", ".SCEN", "PLUG-IN", ".TXT", ".HTM", ".HTML",
        ".MOV", ".MPG", ".MPEG", ".PCT", ".JPG", ".PSD", ".QTIF", ".DDS", ".GIF", ".PNG", ".TIFF", ".BMP",
        ".MP3", ".MP4", ".SO"};
    const Ending table[] = {
        {&sDocumentExtension, FourCC("xDOC")},
        {&sDataExtension, FourCC("xDAT")},
        {&sOptionsExtension, FourCC("xOPT")},
        {&kFixed[0], FourCC("xSND")},
        {&kFixed[1], FourCC("xPLG")},
        {&kFixed[2], FourCC("xSCN")},
        {&kFixed[3], FourCC("xPLG")},
        {&kFixed[4], FourCC("TEXT")},
        {&kFixed[5], FourCC("HTML")},
        {&kFixed[6], FourCC("HTML")},
        {&kFixed[7], FourCC("MooV")},
        {&kFixed[8], FourCC("MooV")},
        {&kFixed[9], FourCC("MooV")},
        {&kFixed[10], FourCC("PICT")},
        {&kFixed[11], FourCC("JPEG")},
        {&kFixed[12], FourCC("8BPS")},
        {&kFixed[13], FourCC("qtif")},
        {&kFixed[14], FourCC("xDDS")},
        {&kFixed[15], FourCC("GIFf")},
        {&kFixed[16], FourCC("PNGf")},
        {&kFixed[17], FourCC("TIFF")},
        {&kFixed[18], FourCC("BMPf")},
        {&kFixed[19], FourCC(".mp3")},
        {&kFixed[20], FourCC("mp4a")},
        {&kFixed[21], FourCC("xPLG")},  // plug-ins on Linux are shared libraries
        {&sGenericExtension, FourCC("????")},
    };
    OSType type = 0;
    for (const Ending& ending : table) {
        if (EndsWith(name, *ending.text)) {
            type = ending.type;
            break;
        }
    }
    if (EndsWith(name, ".QTR") || EndsWith(name, ".#RES"))
        outUsable = false;
    return type;
}
