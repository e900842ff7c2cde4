#pragma once
// What a document's printing reaches beside itself: the print preferences and their saving, the
// on-screen information layer that prints as the legend, the field-of-view indicators, horizon
// editing and the field-of-view items of the print options dialog. The program installs them;
// until then the preferences are a record of the documents' own, there is no legend and no
// indicator to keep, and the field items are the fixed fields. Tests install fakes. Also the
// program-wide print record and the page arithmetic of the one-panel chart.

#include "platform/win32/WinPrint.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    // The items of the panels' field-of-view popups (the compact form, without the limit toggle).
    std::function<std::vector<PrintFieldItem>()> fieldItems;
    // One step of the print options dialog (tests answer it); the handler's DoDialog otherwise.
    std::function<int32_t(StDialogHandler&)> dialogStep;
    // A print that cannot go on, told once (stderr and the program's alert).
    std::function<void(const std::string& what)> reportPrintFailure;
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
