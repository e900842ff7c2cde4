#pragma once
// The deep-sky catalogue builder: npm d3-celestial's deep-sky lists (objects, names, the Messier
// list) and, for position angles, the OpenNGC table of Debian kstars-data become a user text
// catalogue, which the program's own converter turns into the "Deep-Sky Objects" data file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace deepsky {

// The handler id and header values of the built catalogue (a fixed id, so documents that name
// its objects keep them across rebuilds).
constexpr int32_t kHandlerID = 4000;
constexpr const char* kCatalogueName = "Deep-Sky Objects";

struct Counts {
    int32_t read = 0;
    int32_t written = 0;
    std::vector<std::string> leftOut;  // ids of the objects not written, with the reason
};

// Position angles in degrees by designation ("NGC 224"), from the OpenNGC table; empty when the
// table cannot be read (the build then warns and writes no angles).
std::map<std::string, double> ReadPositionAngles(const std::string& openNgcPath, std::string& outWarning);
// "NGC0224" -> "NGC 224", "IC0434A" -> "IC 434A"; empty for other catalogues.
std::string DesignationOfIdentifier(const std::string& identifier);

// The user text catalogue of the three JSON texts: header lines (keywords from string list 10052,
// the styles' object-type names from 10200), then one data line an object. False with a message
// for a source that does not read; objects that cannot be written are counted and left out.
bool WriteCatalogueText(const std::string& dsosJson, const std::string& namesJson, const std::string& messierJson,
    const std::map<std::string, double>& angles, std::string& outText, std::string& outNameLines, Counts& outCounts,
    std::string& outError);

// Converts the text file into the data file at target (replaced when it exists) with the fixed
// handler id and the extension flag; false with the converter's message.
bool ConvertCatalogue(const std::string& textPath, const std::string& target, std::string& outError);

} // namespace deepsky
