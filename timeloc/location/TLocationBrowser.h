#pragma once
// The city list's data browser ('loDB') and its rows: one row a place of a body's place lists.
// Selecting a row moves the list's location there, a double click broadcasts 20550 (the location
// dialog answers with OK), the delete keys and the window's 'Remo' button remove the place from
// its place list after a confirmation, and typed text selects a row and is echoed in 'Nice'.

#include "platform/powerplant/LBroadcaster.h"
#include "timeloc/location/PlaceLines.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/databrowser/TDataBrowserItemComparator.h"

class TLocationListView;

namespace city_list {
constexpr uint32_t kCityColumn = FourCC("City");
constexpr uint32_t kProvinceColumn = FourCC("Prov");
constexpr uint32_t kCountryColumn = FourCC("Coun");
constexpr uint32_t kTypeColumn = FourCC("Type");
constexpr uint32_t kLatitudeColumn = FourCC("Lati");
constexpr uint32_t kLongitudeColumn = FourCC("Long");
constexpr uint32_t kPanoramaColumn = FourCC("Pano");
constexpr int32_t kRemoveButton = FourCC("Remo");
constexpr int32_t kPanoramaButton = FourCC("SePa");
constexpr int32_t kTypedTextPane = FourCC("Nice");
constexpr int32_t kShowAllButton = FourCC("ShAl");
constexpr MessageT msg_PlaceDoubleClicked = 20550;
// String list 10172: the remove button's titles (12 no place chosen, 13 "@1" chosen), 16 the
// panorama of a place without one. String list 10150: the removal's question (32 "@1", 33, and
// 34 the OK button's title).
constexpr int16_t kListStrings = 10172;
constexpr int16_t kRemoveTitleItem = 12;
constexpr int16_t kRemovePlaceTitleItem = 13;
constexpr int16_t kAlertStrings = 10150;
constexpr int16_t kRemoveQuestionItem = 32;
constexpr int16_t kRemoveExplanationItem = 33;
constexpr int16_t kRemoveButtonItem = 34;
constexpr double kPlaceElevationMetres = 3.0;
} // namespace city_list

class TLocationBrowser : public TDataBrowser, public LBroadcaster {
public:
    static constexpr OSType kClassID = FourCC("loDB");

    // The data browser's record; rows may be removed with the delete keys, type-ahead is on.
    explicit TLocationBrowser(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLocationBrowser() override;

    void SetListView(TLocationListView* view) { mListView = view; }
    TLocationListView* GetListView() const { return mListView; }

    // The data browser's type-ahead, then the text typed so far in the window's 'Nice'.
    void TypeAhead(char character) override;
    void HandleDeleteKey() override { RemoveSelectedPlace(); }
    // 'Remo' and 'SePa' are shown and hidden with the browser.
    void OnShown() override;
    void OnHidden() override;

    // Asks (10150/32-34), removes the selected place's lines from its place list, reads the
    // lists again, turns 'ShAl' on and has the body read its places again. Without a place row
    // or a location on a body nothing happens; a refused question changes nothing.
    void RemoveSelectedPlace();

private:
    TLocationListView* mListView = nullptr; // not owned
};

class TLocationItem : public TDataBrowserItem {
public:
    // An owned row of the list view for the place read from sourceLine.
    TLocationItem(TLocationListView* view, const TPlaceLine& place, bool fromUserList,
                  const LString& sourceLine);

    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    // 5 names the place on 'Remo' and moves the location there (unless mirroring), 6 resets the
    // buttons, 7 has the browser broadcast 20550.
    void Notify(int32_t code) override;

    const TPlaceLine& GetPlace() const { return mPlace; }
    const LStr255& GetSourceLine() const { return mSourceLine; }
    bool IsFromUserList() const { return mFromUserList; }
    // Set while the list view selects the row of the location's own place: the selection then
    // leaves the location alone.
    bool mMirroring = false;

private:
    void MoveLocationHere();

    TLocationListView* mListView; // not owned
    TPlaceLine mPlace;
    bool mFromUserList;
    LStr255 mSourceLine;
};

// The city list's order: by the browser's sort column with its tie-breaks, never equal for two
// rows, reversed as a whole when descending; typed keys against the sort column's value.
class TLocationItemComparator : public TDataBrowserItemComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
    LComparator* Clone() const override { return new TLocationItemComparator; }
};
