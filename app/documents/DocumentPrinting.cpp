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

// ---- The three-panel finder chart ----

namespace {

int16_t Clamp16(int64_t value, int64_t lowest)
{
    return int16_t(std::clamp<int64_t>(value, lowest, 32767));
}

ChartRect MakeRect(int64_t left, int64_t top, int64_t width, int64_t height)
{
    return ChartRect{Clamp16(left, -32768), Clamp16(top, -32768), Clamp16(width, 0), Clamp16(height, 0)};
}

} // namespace

ChartPage LayOutChartPage(int32_t printoutWidth, int32_t printoutHeight, int32_t legendWidth, int32_t legendHeight)
{
    ChartPage page;
    const int64_t w = int64_t(printoutWidth) - 200;
    const int64_t h = int64_t(printoutHeight) - 280;
    const int64_t w3 = legendWidth;
    const int64_t h3 = legendHeight;
    page.areaWidth = Clamp16(w, 0);
    page.areaHeight = Clamp16(h, 0);
    const int64_t sky = h - h3;
    page.skyHeight = Clamp16(sky, 0);
    if (w3 > 0 || h3 > 0) {
        const int64_t boxWidth = (w - w3) / 2;
        page.legend[0] = MakeRect(110, h - h3 + 180, boxWidth, h3);
        page.legend[1] = MakeRect(boxWidth + 100, h - h3 + 180, boxWidth, h3);
        page.legend[2] = MakeRect(w - w3 + 100, h - h3 + 180, w3, h3);
    }
    page.panels[0] = MakeRect(100, 180, w / 2, sky / 2);
    page.panels[1] = MakeRect(100, sky / 2 + 180, w / 2, sky / 2);
    page.panels[2] = MakeRect(w / 2 + 100, 180, w / 2, sky);
    page.captions[0] = MakeRect(110, 190, 0, 0);
    page.captions[1] = MakeRect(110, sky / 2 + 190, 0, 0);
    page.captions[2] = MakeRect(w / 2 + 110, 190, 0, 0);
    return page;
}

int16_t ScaledTextSize(int16_t size, double pageFactor)
{
    const double scaled = size * pageFactor;
    if (!std::isfinite(scaled))
        return 0;
    return int16_t(std::clamp(std::trunc(scaled), -32768.0, 32767.0));
}

ChartTextSize ChartCaptionSize(int32_t size, int32_t characters, int32_t extraHeight)
{
    const int64_t width = (int64_t(size) - 2) * characters;
    return ChartTextSize{Clamp16(width, 1), Clamp16(int64_t(size) + extraHeight, 0)};
}

int16_t ScaleFrom300Dpi(int32_t length, int32_t resolution)
{
    // The resolution's ratio first, as the legend view's sizes are scaled by it.
    const double scaled = std::trunc(double(length) * (resolution / 300.0));
    return int16_t(std::clamp(scaled, 0.0, 32767.0));
}

std::string ChartFieldCaption(double fieldOfView)
{
    char text[64];
    std::snprintf(text, sizeof text, "FOV: %.2f", fieldOfView * 180.0 / std::numbers::pi);
    return text;
}

void ReportPrintFailure(const std::string& what)
{
    auto& services = GetDocumentPrintServices();
    if (services.reportPrintFailure)
        services.reportPrintFailure(what);
    else
        std::fprintf(stderr, "nocturo: printing: %s\n", what.c_str());
}
