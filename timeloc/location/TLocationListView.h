#pragma once
// The city list ('lBRw'): the named places of the body the observer stands on (the Earth's
// cities, other bodies' features) from the body's built-in and user place lists, in its browser
// 'DatB' (a TLocationBrowser). It follows its location (the row of the place within 10 km of the
// observer is selected), narrows the rows by its filter controls ('ShAl'/'ShWh', 'fBy1' or
// 'fBy2', 'fiTy', 'crit', 'Type'), and a click on a row moves the location there. The lines read
// are kept, so a filter change rebuilds the rows without reading a file.

#include "astro/location/TLocationAssociationMixin.h"
#include "foundation/strings/LString.h"
#include "framework/panes/LView.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/Files.h"

#include <set>
#include <string>
#include <vector>

class LEditText;
class LPopupButton;
struct TPlaceLine;
class LRadioButton;
class TDataBrowser;
class TPlanetDescription;

// One line of a place list as read (through the inbound table), or as AddUserPlace wrote it.
struct TCachedPlaceLine {
    TCachedPlaceLine(const LString& text, bool fromUserList) : mText(text), mFromUserList(fromUserList) {}
    LStr255 mText;
    bool mFromUserList;
};

namespace city_list {
constexpr int32_t kCriterionField = FourCC("crit");
constexpr int32_t kEarthFilterPopup = FourCC("fBy1");
constexpr int32_t kBodyFilterPopup = FourCC("fBy2");
constexpr int32_t kMatchPopup = FourCC("fiTy");
constexpr int32_t kTypePopup = FourCC("Type");
constexpr int32_t kShowFilteredButton = FourCC("ShWh");
constexpr int32_t kBrowserPane = FourCC("DatB");
constexpr int32_t kBrowserFrame = FourCC("dbFR");
// The listener links of the filter controls.
constexpr int16_t kFilterLinks = 2040;
// Column titles (10155) and their long names (10205), the same item in both.
constexpr int16_t kColumnTitles = 10155;
constexpr int16_t kColumnNames = 10205;
// The largest distance (km) at which the observer stands at a listed place.
constexpr double kAtPlaceKilometres = 10.0;
} // namespace city_list

class TLocationListView : public LView, public LListener, public TLocationAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("lBRw");

    // A plain view record.
    explicit TLocationListView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLocationListView() override;

    // Finds the browser (binds it, gives it the order, the dialog as its listener, the keyboard),
    // the window's 'Remo' and 'SePa', and the filter controls, which start disabled.
    void OnCreationComplete() override;
    void DrawSelf() override;
    // Leaves the old location; on a body the rows of that body; then listens to the new one and
    // selects its place.
    void SetLocation(TLocation* location) override;
    void ListenToMessage(TMessage& message) override;

    // 'fBy1' on the Earth, 'fBy2' elsewhere.
    void ShowFilterByPopup(bool onEarth);
    // Selects (silently) the row of the location's nearest place when it lies within 10 km, and
    // scrolls to that row in any case; only while the list is sorted by 'City'.
    void SelectLocationPlace();
    // Empties the browser and fills it for the body: the body's columns, sorted by 'City', the
    // rows of both place lists, read from the files when the reload flag is set, else replayed
    // from the kept lines. filtered: only rows that pass the filter controls.
    virtual void RebuildList(TPlanetDescription* body, bool filtered, bool withMarkerColumn);
    // The built-in or the user place list of the body (read or replayed).
    void LoadPlaceList(const FSSpec& file, bool isUserList, bool filtered, bool isEarth);
    // One line: no row for an empty or unreadable one; with filtered only when it passes.
    void AddPlaceFromLine(const LString& line, bool isUserList, bool filtered, bool isEarth);
    void ApplyChosenPanorama(TPlaceLine& place) const;
    // The 'Type' popup from the type set, its messages ignored meanwhile.
    void RebuildTypePopup();
    // The place AddUserPlace has just written (its line as written): every place shown, the new
    // row, its type and its line kept.
    void ShowAddedPlace(const LString& line, bool isEarth);

    void SetReloadFlag(bool reload) { mReload = reload; }
    bool GetReloadFlag() const { return mReload; }
    bool IsRefillingTypePopup() const { return mRefillingTypePopup; }
    TDataBrowser* GetBrowser() const { return mBrowser; }
    const std::vector<TCachedPlaceLine>& GetLineCache() const { return mLineCache; }
    const std::set<std::string>& GetTypeSet() const { return mTypeSet; }

    // The city list that exists (the one made last), else null.
    static TLocationListView* sOpenLocationListView;

private:
    void HandleFilterMessage(MessageT code, int32_t value);
    void AddColumn(uint32_t id, int16_t item, int16_t minWidth, int16_t maxWidth, int16_t width,
                   int16_t justification, bool editable);

    TDataBrowser* mBrowser = nullptr;           // not owned: the pane 'DatB'
    LEditText* mCriterion = nullptr;            // not owned
    LPopupButton* mEarthFilterBy = nullptr;     // not owned
    LPopupButton* mBodyFilterBy = nullptr;      // not owned
    LPopupButton* mMatchMode = nullptr;         // not owned
    LPopupButton* mTypePopup = nullptr;         // not owned
    LRadioButton* mShowAll = nullptr;           // not owned
    bool mReload = true;
    bool mRefillingTypePopup = false;
    std::vector<TCachedPlaceLine> mLineCache;
    std::set<std::string> mTypeSet;             // byte order
    LView* mMarkerView = nullptr;               // not owned; none in the location dialog
};
