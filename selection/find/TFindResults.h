#pragma once
// What a find panel found, apart from how it shows it: the search query, the primary list (what
// the common-name index and the layers' name searches found) and the secondary list (what their
// fallback searches found), both owned. The full search asks the common-name index first, then
// the situation's layers in search order, up to 300 objects in the two lists together; the
// narrowing filters the last full search's objects by a longer text where that is sound.

#include "layers/selection/TSearchQuery.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>
#include <functional>
#include <vector>

class LString;
class SelectionSituation;
class TSelection;

// The status texts of the find panel (string list 10004).
namespace find_texts {
constexpr int16_t kList = 10004;
constexpr int16_t kNothingFound = 9;
constexpr int16_t kLimitReached = 10;
constexpr int16_t kFound = 11;
constexpr int16_t kEmptyInScope = 13;
constexpr int16_t kEmptySolarSystem = 14;
constexpr int16_t kNothingFoundByNumber = 15;
constexpr int16_t kScopeNamed = 16;
constexpr int16_t kAllScopes = 17;
} // namespace find_texts

constexpr int32_t kFindResultLimit = 300;
constexpr int32_t kSolarSystemScope = 1009;
constexpr int32_t kStarsScope = 1008;
constexpr int32_t kFirstNumberedScope = 2000;

// Whether the objects found for oldText can be filtered for newText in the match mode: only when
// every name that matches newText also matches oldText (begins with: a prefix; contains: a part;
// ends with: a suffix). Equals never narrows. Both texts are normalised.
bool NarrowingIsSound(const LString& oldText, const LString& newText, uint8_t mode);

// The status text's item: the trimmed field text, the query's scope, the rows shown and the
// limit.
int16_t ChooseStatusItem(const LString& trimmedText, int32_t scope, int32_t rowCount, int32_t limit);

class TFindResults {
public:
    // The common-name look-up: the normalised text, prefix matching; true with the line's target
    // and key. The data folder's index unless a test gives another.
    using CommonNameLookUp = std::function<bool(const LString& name, LString& outTarget, LString& outKey)>;

    TFindResults();
    ~TFindResults();
    TFindResults(const TFindResults&) = delete;
    TFindResults& operator=(const TFindResults&) = delete;

    // Empties both lists (deleting their objects) and gives the query the text, with the limit
    // of 300 and switched-off layers taking part.
    void Reset(const LString& text);
    // The full list search for the text: Reset, then any object kind, the search-starting
    // notice, the common-name index (its objects named by the index line's key), and the
    // layers' name searches into the primary list and fallbacks into the secondary, layer by
    // layer while the two hold fewer than the limit. Without a situation, no layer is asked.
    void RunListSearch(SelectionSituation* situation, const LString& text);
    // The empty text in the scope of all layers or of the solar system: the Sun and its family,
    // the layers that serve the solar-system scope listing their bodies (up to the limit).
    void RunSolarSystemSearch(SelectionSituation* situation);
    // Whether the text asks for the solar system's list rather than a search.
    bool ListsTheSolarSystem(const LString& trimmedText) const;
    // Whether a new normalised text narrows the last full search: it was a text, not cut off
    // at the limit, and the narrowing is sound for the query's mode.
    bool CanNarrowTo(const LString& newText) const;
    // Narrows to the new normalised text: outKept gets the primary objects whose names match it
    // (still the primary list's), the secondary list is replaced by the layers' fallbacks for it
    // (while kept plus secondary stay below the limit). The query's text stays the full search's.
    void Narrow(SelectionSituation* situation, const LString& newText, std::vector<TSelection*>& outKept);

    TSearchQuery& GetQuery() { return mQuery; }
    const TSearchQuery& GetQuery() const { return mQuery; }
    const TArray<TSelection*>& GetPrimary() const { return mPrimary; }
    const TArray<TSelection*>& GetSecondary() const { return mSecondary; }

    void SetCommonNameLookUp(CommonNameLookUp lookUp) { mLookUp = std::move(lookUp); }
    // Told before every full list search (the plug-ins' search notice); none by default.
    static void SetSearchStartingNotice(std::function<void()> notice);

private:
    void LookUpCommonName(SelectionSituation* situation);
    void SearchLayers(SelectionSituation* situation);
    int32_t CountBoth() const { return int32_t(mPrimary.GetCount() + mSecondary.GetCount()); }

    TSearchQuery mQuery;
    TArray<TSelection*> mPrimary;   // owned objects
    TArray<TSelection*> mSecondary; // owned objects
    CommonNameLookUp mLookUp;
};

// Deletes every object of the list and empties it.
void DeleteSelections(TArray<TSelection*>& list);
