#pragma once
// What a document's printing reaches beside itself: the print preferences and their saving, the
// on-screen information layer that prints as the legend, the field-of-view indicators, horizon
// editing and the field-of-view items of the print options dialog. The program installs them;
// until then the preferences are a record of the documents' own, there is no legend and no
// indicator to keep, and the field items are the fixed fields. Tests install fakes. Also the
// program-wide print record and the page arithmetic of the one-panel chart and the three-panel
// finder chart.

#include "platform/win32/WinPrint.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LPrintout;
class LString;
class StDialogHandler;
class TPreferences;
class TScene;
class TSituation;

// An item of a panel's field-of-view popup: its menu text and its field width (radians; 0 or
// less: the item has no field of view).
struct PrintFieldItem {
    std::string text;
    double fieldOfView = 0.0;
};

struct DocumentPrintServices {
    std::function<TPreferences&()> preferences;
    std::function<void()> savePreferences;
    // Horizon editing on or off for the situation.
    std::function<void(TSituation&, bool on)> setHorizonEditMode;
    // Tells the scene's information layer whether it prints; false when it has none.
    std::function<bool(TScene&, bool printed)> setLegendPrinted;
    // The legend's height in device pixels for the scene in its printing state.
    std::function<int16_t(TScene&)> measureLegendHeight;
    // The shown field-of-view indicators written to the indicators file; false when the
    // situation has no indicator layer with its handler.
    std::function<bool(TSituation&)> saveShownIndicators;
    // The indicators file read again and the indicators rebuilt.
    std::function<void(TSituation&)> reloadIndicators;
    // The items of the panels' field-of-view popups for the document's sky view (the field-of-view
    // menu in its compact form, without the limit toggle); the fixed fields without it.
    std::function<std::vector<PrintFieldItem>(TScene*)> fieldItems;
    // One step of the print options dialog (tests answer it); the handler's DoDialog otherwise.
    std::function<int32_t(StDialogHandler&)> dialogStep;
    // A print that cannot go on, told once (stderr and the program's alert).
    std::function<void(const std::string& what)> reportPrintFailure;
    // The finder chart's printout view (tests name another).
    int16_t chartPrintoutView = 1073;
    // The finder chart's page once built, just before it prints (tests read its panes).
    std::function<void(LPrintout&)> chartPageReady;
};
DocumentPrintServices& GetDocumentPrintServices();
// The installed preferences, else the documents' own record.
TPreferences& GetPrintPreferences();

// The one print record of the run: made on first use and kept, so that the printer chosen once
// stays chosen. Null until then.
extern PRINTDLGA* gPrintDialogRecord;
// A record with PD_RETURNDC | PD_COLLATE | PD_NOSELECTION and one copy; null without memory.
PRINTDLGA* NewPrintDialogRecord();
// Whether the record's printer is the default destination (no dialog confirmed yet).
bool IsDefaultPrintDestination();
void SetDefaultPrintDestination(bool on);
// Forgets the record and its printer (tests).
void ReleasePrintDialogRecord();
// The default destination's file: <export folder>/<name>.pdf, a number added while that file
// exists; a name made safe for a file (no "/", at most 200 characters). Empty when the export
// folder cannot be had.
std::string DefaultPrintFilePath(const std::string& documentName);

// The fixed fields that stand in for the field-of-view menu: 90, 10 and 1.5 degrees and a few
// of the zoom steps.
std::vector<PrintFieldItem> FixedPrintFieldItems();
// 1-based; 0 when none. By text: the first item with exactly that text. By field of view: the
// last item whose width printed in degrees with one decimal reads as the size does.
int16_t FindFieldItemByText(const std::vector<PrintFieldItem>& items, const std::string& text);
int16_t FindFieldItemByFieldOfView(const std::vector<PrintFieldItem>& items, double fieldOfView);

// The one-panel chart on a page: the page factor s = min(W / w, H' / h), H' the page height
// less a legend lower than the page; the sky area trunc(w s) by trunc(h s) with kept
// proportions (formed in 32 bits, saturated to 16), else the page's width and H'. A window or
// page of no size fits nothing (ok false).
struct PrintFit {
    bool ok = false;
    double pageFactor = 0.0;
    int16_t skyWidth = 0;
    int16_t skyHeight = 0;
    int16_t pageHeight = 0; // H'
};
PrintFit FitSkyToPage(int16_t windowWidth, int16_t windowHeight, int32_t pageWidth, int32_t pageHeight,
                      int32_t legendHeight, bool keepProportions);

// ---- The three-panel finder chart ----

// The record's printer without a dialog: the one confirmed last, else the default destination
// (an A4 PDF in the export folder). False when none can be had.
bool EnsureDefaultPrinter(HWND owner);
// A print that cannot go on, told once (the installed report, else standard error).
void ReportPrintFailure(const std::string& what);

struct ChartRect {
    int16_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ChartRect&) const = default;
};
struct ChartTextSize {
    int16_t width = 0, height = 0;
};
// The chart's page of a printout of W0 x H0: the area W = W0 - 200, H = H0 - 280 at (100, 180);
// with a legend view of w3 x h3 (0 x 0: no legend strip) the boxes Leg1, Leg2 (half(W - w3) by
// h3 at the area's bottom, the first at x 110) and Leg3 at its bottom right, and H' = H - h3;
// the panels NEye (half W by half H' at the area's corner), EyeP below it and Fndr (half W by
// H') beside them; the captions' corners 10 pixels inside each panel's. Sizes are formed in 32
// bits and saturated to 0 ... 32767, positions to the 16-bit range.
struct ChartPage {
    int16_t areaWidth = 0, areaHeight = 0, skyHeight = 0;
    ChartRect legend[3];
    ChartRect panels[3];
    ChartRect captions[3]; // the corners only
};
ChartPage LayOutChartPage(int32_t printoutWidth, int32_t printoutHeight, int32_t legendWidth, int32_t legendHeight);
// A text size times the page factor, truncated and saturated (0 for non-finite factors).
int16_t ScaledTextSize(int16_t size, double pageFactor);
// A caption's frame for n characters at size s: ((s - 2) x n, s + extra), at least 1 pixel wide
// and formed in 32 bits, saturated to 32767.
ChartTextSize ChartCaptionSize(int32_t size, int32_t characters, int32_t extraHeight);
// A length laid out at 300 dpi at the printer's resolution, truncated and saturated.
int16_t ScaleFrom300Dpi(int32_t length, int32_t resolution);
// "FOV: " and the field in degrees with two decimals.
std::string ChartFieldCaption(double fieldOfView);
// The legend strip's two texts for a print scene: the view (the tracked object's name, the
// place, the centre in J2000 and in the local horizon) and the observer (the longitude and
// latitude, empty off a body's surface; the date; the limiting magnitude, left out without a
// star layer). Lines end in "\n"; with a tracked object the observer's text starts one lower.
void BuildChartViewText(TScene& scene, LString& outText);
void BuildChartObserverText(TScene& scene, LString& outText);
