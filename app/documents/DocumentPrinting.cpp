// The print front end's neighbours, the run's print record, the default destination's file
// name, the fixed field-of-view items and the page arithmetic of the one-panel chart.
#include "app/documents/DocumentPrinting.h"

#include "prefs/TPreferences.h"
#include "skyview/situation/ExportFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>
#include <numbers>

PRINTDLGA* gPrintDialogRecord = nullptr;

namespace {

bool sDefaultDestination = false;

int16_t Saturate16(double value)
{
    if (!(value > 0.0))
        return 0;
    return value >= 32767.0 ? int16_t(32767) : int16_t(value);
}

// The degrees as they print with one decimal.
std::string OneDecimal(double radians)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", radians * 180.0 / std::numbers::pi);
    return text;
}

} // namespace

DocumentPrintServices& GetDocumentPrintServices()
{
    static DocumentPrintServices services;
    return services;
}

TPreferences& GetPrintPreferences()
{
    auto& services = GetDocumentPrintServices();
    if (services.preferences)
        return services.preferences();
    static TPreferences own;
    return own;
}

PRINTDLGA* NewPrintDialogRecord()
{
    auto* record = new (std::nothrow) PRINTDLGA{};
    if (record == nullptr)
        return nullptr;
    record->lStructSize = kPrintDlg32Size;
    record->Flags = PD_RETURNDC | PD_COLLATE | PD_NOSELECTION;
    record->nCopies = 1;
    return record;
}

bool IsDefaultPrintDestination() { return gPrintDialogRecord != nullptr && sDefaultDestination; }

void SetDefaultPrintDestination(bool on) { sDefaultDestination = on; }

void ReleasePrintDialogRecord()
{
    if (gPrintDialogRecord == nullptr)
        return;
    if (gPrintDialogRecord->hDC != nullptr)
        DeleteDC(gPrintDialogRecord->hDC);
    delete gPrintDialogRecord;
    gPrintDialogRecord = nullptr;
    sDefaultDestination = false;
}

std::string DefaultPrintFilePath(const std::string& documentName)
{
    if (!EnsureExportFolder())
        return {};
    const std::string folder = GetExportFolderPath();
    if (folder.empty())
        return {};
    std::string name;
    for (char c : documentName.substr(0, 200))
        name.push_back(c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32 ? '-' : c);
    if (name.empty() || name == "." || name == "..")
        name = "Print";
    std::error_code error;
    std::string path = folder + name + ".pdf";
    for (int number = 2; std::filesystem::exists(path, error) && number < 10000; ++number)
        path = folder + name + " " + std::to_string(number) + ".pdf";
    return path;
}

std::vector<PrintFieldItem> FixedPrintFieldItems()
{
    constexpr double degree = std::numbers::pi / 180.0;
    return {{"Naked eye (90\xB0)", 90 * degree}, {"Wide (60\xB0)", 60 * degree}, {"Finder (10\xB0)", 10 * degree},
            {"Binoculars (5\xB0)", 5 * degree}, {"Telescope (1.5\xB0)", 1.5 * degree},
            {"Eyepiece (0.5\xB0)", 0.5 * degree}};
}

int16_t FindFieldItemByText(const std::vector<PrintFieldItem>& items, const std::string& text)
{
    for (size_t i = 0; i < items.size() && i < 32767; ++i)
        if (items[i].text == text)
            return int16_t(i + 1);
    return 0;
}

int16_t FindFieldItemByFieldOfView(const std::vector<PrintFieldItem>& items, double fieldOfView)
{
    if (!std::isfinite(fieldOfView))
        return 0;
    const std::string wanted = OneDecimal(fieldOfView);
    int16_t found = 0;
    for (size_t i = 0; i < items.size() && i < 32767; ++i)
        if (items[i].fieldOfView > 0.0 && OneDecimal(items[i].fieldOfView) == wanted)
            found = int16_t(i + 1);
    return found;
}

PrintFit FitSkyToPage(int16_t windowWidth, int16_t windowHeight, int32_t pageWidth, int32_t pageHeight,
                      int32_t legendHeight, bool keepProportions)
{
    PrintFit fit;
    if (windowWidth <= 0 || windowHeight <= 0 || pageWidth <= 0 || pageHeight <= 0)
        return fit;
    pageWidth = std::min(pageWidth, 32767);
    pageHeight = std::min(pageHeight, 32767);
    // A legend as high as the page or higher leaves the page as it is.
    if (legendHeight > 0 && int16_t(legendHeight) < int16_t(pageHeight))
        pageHeight -= legendHeight;
    fit.pageHeight = int16_t(pageHeight);
    double factor = double(pageWidth) / windowWidth;
    if (pageHeight < windowHeight * factor)
        factor = double(pageHeight) / windowHeight;
    fit.pageFactor = factor;
    if (keepProportions) {
        fit.skyWidth = Saturate16(windowWidth * factor);
        fit.skyHeight = Saturate16(windowHeight * factor);
    } else {
        fit.skyWidth = int16_t(pageWidth);
        fit.skyHeight = int16_t(pageHeight);
    }
    fit.ok = fit.skyWidth > 0 && fit.skyHeight > 0;
    return fit;
}
