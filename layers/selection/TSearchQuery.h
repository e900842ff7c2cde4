#pragma once
// One search request: the text (trimmed, upper-cased), how names match it, the scope and result
// limit, the filters an object must pass (constellation, magnitude range, visibility in one or
// two time windows above an optional horizon altitude, object-type pattern) and the progress
// spinners a long search turns. Layers test their objects with its three tests.

#include "foundation/strings/LString.h"
#include "layers/selection/TSelection.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>
#include <functional>

class SelectionSituation;
class TSelection;

// A progress view a search animates (the find field's spinner, the spinning arrows).
class TSearchSpinner {
public:
    virtual ~TSearchSpinner() = default;
    virtual void AdvanceSpinner() = 0;
    virtual void StopSpinner() = 0;
};

constexpr uint8_t kMatchBeginsWith = 1;
constexpr uint8_t kMatchEquals = 2;
constexpr uint8_t kMatchContains = 3;
constexpr uint8_t kMatchEndsWith = 4;
constexpr int32_t kAllLayersScope = 1000;
constexpr uint8_t kAnyConstellation = 200;

// Whether the name matches the pattern in the mode (1 begins with, 2 equals, 3 contains, 4 ends
// with) through the comparison routine; an empty pattern matches always. With ignoreBlanks,
// blanks are removed from both first, except in mode 2.
bool MatchNameWithMode(const LString& pattern, const LString& name, uint8_t mode, LString::CompareFunc compare,
                       bool ignoreBlanks);

class TSearchQuery {
public:
    TSearchQuery();
    TSearchQuery(const LString& text, uint8_t matchMode, int32_t scope, int32_t resultLimit);
    virtual ~TSearchQuery();
    TSearchQuery(const TSearchQuery&) = delete;
    TSearchQuery& operator=(const TSearchQuery&) = delete;

    // Trimmed of blanks at both ends, upper-cased by the Windows-1252 rules.
    virtual void SetText(const LString& text);
    virtual void SetScope(int32_t scope) { mScope = scope; }
    virtual void SetMatchMode(uint8_t mode) { mMatchMode = mode; }
    void SetObjectType(OSType pattern) { mObjectType = pattern; }

    bool MatchesName(const LString& upperCasedName, LString::CompareFunc compare, bool ignoreBlanks) const;
    bool MatchesObjectType(OSType code) const;
    // The constellation, magnitude and visibility filters, for the situation's time.
    bool MatchesSelection(const TSelection* selection, SelectionSituation* situation, int32_t unused) const;

    void AdvanceSpinners();
    void StopSpinners();
    // Opens a web search for the pattern: the template (10067/3) with "_n_" replaced by the
    // percent-encoded pattern, opened only as an http or https address, never through a shell.
    // Nothing without an opener or with an empty or malformed template. True when it was opened.
    bool OpenWebSearch() const;

    const LStr255& GetPattern() const { return mPattern; }
    int32_t GetScope() const { return mScope; }
    uint8_t GetMatchMode() const { return mMatchMode; }
    OSType GetObjectType() const { return mObjectType; }

    uint8_t constellation = kAnyConstellation;
    bool magnitudeFilterOn = false;
    double minimumMagnitude = 0.0;
    double maximumMagnitude = 0.0;
    bool window1On = false;
    double window1Start = 0.0;
    double window1End = 0.0;
    bool window2On = false;
    double window2Start = 0.0;
    double window2End = 0.0;
    bool horizonAltitudeSet = false;
    double horizonAltitude = kObjectsOwnHorizon; // radians
    TSearchSpinner* searchField = nullptr;       // not owned
    TSearchSpinner* arrowsPane = nullptr;        // not owned
    int32_t resultLimit = 50;
    bool includeHiddenLayers = false;

private:
    OSType mObjectType = FourCC("xxxx");
    LStr255 mPattern;
    int32_t mScope = kAllLayersScope;
    uint8_t mMatchMode = kMatchContains;
};

// The program's search situation, in which visibility tests compute rise and set (made by the
// maker the sky view installs, once; null without one). Installing a maker forgets the one made.
using SearchSituationMaker = std::function<SelectionSituation*()>;
void SetSearchSituationMaker(SearchSituationMaker maker);
SelectionSituation* GetSearchSituation();
// The time of a situation (Julian date) as the visibility test reads and sets it.
struct SearchSituationClock {
    std::function<double(SelectionSituation*)> getJulianDate;
    std::function<void(SelectionSituation*, double)> setJulianDate;
};
void SetSearchSituationClock(SearchSituationClock clock);

// Opens an http or https address in the user's browser (installed by the application; null:
// nothing opens). True when it was handed over.
using WebAddressOpener = std::function<bool(const LString& address)>;
void SetWebAddressOpener(WebAddressOpener opener);
bool HasWebAddressOpener();
// Hands an http or https address (with a host, no blank or control character) to the opener;
// false for any other text or without an opener.
bool OpenWebAddress(const LString& address);
