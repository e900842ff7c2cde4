#pragma once
// A row of a selection browser: one object, shown by its name, kind, source, horizon and
// equatorial coordinates, rise, transit and set, magnitude, size, phase, constellation, distance
// and (in rows that have it) the semi-major axis, with the check boxes `Sele` (selected on the
// sky) and `Broa` (the row's own mark), the pop-up arrow `Cpop`, the description button `Info`
// and the observing-log icon `LogC`. The time-dependent texts sit in eight caches, each stamped
// with the situation's change counter and computed again only when the counter moved. A row
// reaches its situation through its browser (a TSelectionBrowser); it listens to its object and
// leaves the browser when the object goes (10400).

#include "foundation/strings/LString.h"
#include "math/Points.h"
#include "math/TPolar.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"
#include "ui/databrowser/TDataBrowserItem.h"

#include <memory>
#include <string>

class SelectionSituation;
class TSelection;
class TSelectionBrowser;
class TSelectionItem;
class TSituation;

namespace selection_columns {
constexpr uint32_t kName = FourCC("Name");
constexpr uint32_t kType = FourCC("Type");
constexpr uint32_t kSource = FourCC("DatB");
constexpr uint32_t kAltitude = FourCC("AltA");
constexpr uint32_t kAzimuth = FourCC("pAzi");
constexpr uint32_t kRightAscension = FourCC("pRAc");
constexpr uint32_t kDeclination = FourCC("pDec");
constexpr uint32_t kRise = FourCC("pRis");
constexpr uint32_t kTransit = FourCC("pTra");
constexpr uint32_t kSet = FourCC("pSet");
constexpr uint32_t kMagnitude = FourCC("pMag");
constexpr uint32_t kSize = FourCC("pSiz");
constexpr uint32_t kIllumination = FourCC("pIll");
constexpr uint32_t kConstellation = FourCC("pCon");
constexpr uint32_t kDistance = FourCC("Dist");
constexpr uint32_t kSemiMajorAxis = FourCC("Semi");
constexpr uint32_t kSelected = FourCC("Sele");
constexpr uint32_t kOwnMark = FourCC("Broa");
constexpr uint32_t kContextPopup = FourCC("Cpop");
constexpr uint32_t kInfo = FourCC("Info");
constexpr uint32_t kLogCount = FourCC("LogC");
constexpr uint32_t kCharacter = FourCC("Char");
constexpr uint32_t kCelestialPaths = FourCC("CelP");
constexpr uint32_t kLocalPaths = FourCC("LocP");
constexpr uint32_t kOrbit = FourCC("Orbi");
} // namespace selection_columns

// Broadcast through the selection browser when a row's own mark changes.
constexpr int32_t kSelectionItemMessage = 44006;
class TSelectionItemMessage : public TMessage {
public:
    explicit TSelectionItemMessage(TSelectionItem* row) : TMessage(kSelectionItemMessage), mRow(row) {}
    TSelectionItem* GetRow() const { return mRow; }

private:
    TSelectionItem* mRow; // not owned
};

// What a row's click needs of its neighbours; each absent hook leaves its click doing nothing.
struct SelectionRowServices {
    // Opens the object's context menu (plug-in items only when asked) with its top-left corner
    // at the point of the browser's local coordinates; false when no menu opened.
    bool (*openContextMenu)(TSelectionItem& row, const TPoint16& localPoint, bool pluginItemsOnly) = nullptr;
    // The graph of the scene of the situation: whether it holds the object, and adding (a copy
    // the graph takes over) and removing it.
    bool (*graphContains)(TSituation& situation, const TSelection& object) = nullptr;
    void (*graphAdd)(TSituation& situation, TSelection* ownedCopy) = nullptr;
    void (*graphRemove)(TSituation& situation, const TSelection& object) = nullptr;
};
SelectionRowServices& GetSelectionRowServices();

class TSelectionItem : public TDataBrowserItem, public LListener {
public:
    // A cell text is at most this long (the rest is cut).
    static constexpr size_t kMaxCellText = 255;

    // The row shows the object; it deletes it with itself when it owns it. A row that does not
    // own its object must not outlive it (the object's 10400 removes the row). The name
    // situation (not owned, may be null) names the object while the row's browser has no
    // situation of its own.
    TSelectionItem(TSelection* object, bool ownsSelection, bool owned, SelectionSituation* nameSituation = nullptr);
    // An owned row that owns its object.
    TSelectionItem(TSelection* ownedObject, SelectionSituation* nameSituation)
        : TSelectionItem(ownedObject, true, true, nameSituation)
    {
    }
    ~TSelectionItem() override;

    // ---- TDataBrowserItem ----
    bool IsContainer() const override { return mContainer; }
    void DidDrawCellText(uint32_t columnId) override;
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    bool HasCell(uint32_t columnId) const override;
    void ContextClick(const TPoint16& point, int16_t modifiers) override;
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;
    int32_t ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t modifiers) override;
    void Notify(int32_t code) override;
    bool GetCellCheck(uint32_t columnId) const override;
    void SetCellCheck(uint32_t columnId, bool value) override;
    bool CellChanged(uint32_t columnId) const override { return const_cast<TSelectionItem*>(this)->HasCellChanged(columnId); }
    int16_t GetRowHeight(const TRect16& frame) const override;
    bool Matches(const void* item) const override;

    // ---- LListener ----
    void ListenToMessage(TMessage& message) override;

    // ---- The row's own questions ----
    virtual bool HasDescription();
    virtual bool HasOrbitColumn() const { return false; }
    virtual bool HasSituation() const { return GetSituation() != nullptr; }
    // The altitude (radians) computed now without refraction; -pi/2 without a situation.
    virtual double GetAltitude() const;
    // A row that stands for a group rather than an object keeps out of sorting and offers no
    // check box, info button or log icon; its name is never dimmed.
    virtual bool IsSortExempt() const { return false; }
    virtual bool IsContainerRow() const { return mContainer; }
    // The situation of the row's browser when that is a selection browser with one, else null.
    virtual TSituation* GetSituation() const;

    // Whether the time-dependent cell's text changed since it was last made (refreshes it).
    // Distance, constellation, phase, magnitude and size count as fixed here.
    virtual bool HasCellChanged(uint32_t columnId);
    bool CanSelect() const { return !IsSortExempt() && HasSituation(); }

    // ---- The caches ----
    void UpdateHorizonCoordinates();
    void UpdateRiseTransitSet();
    void UpdateIllumination();
    void UpdateEquatorialCoordinates();
    void UpdateConstellation();
    void UpdateDistance();
    void UpdateMagnitude();
    void UpdateApparentSize();
    // The cached horizon coordinates (latitude = altitude after refraction, longitude = 2 pi
    // minus the azimuth) and times, as the comparator reads them after an update.
    const TPolar& GetHorizonCoordinates() const { return mHorizon; }
    double GetRiseTime() const { return mRiseTime; }
    double GetTransitTime() const { return mTransitTime; }
    double GetSetTime() const { return mSetTime; }

    // ---- For the find panel and the owners ----
    void MakeContainer() { mContainer = true; }
    TSelection* GetSelection() const { return mObject; }
    TSelectionBrowser* GetSelectionBrowser() const;
    // The shown name (the list name, unsorted form).
    void GetName(LString& outName) const;
    // The magnitude the find panel sorts by; 99 for none.
    double GetMagnitude() const;
    bool GetOwnMark() const { return mOwnMark; }
    void EnableOwnMark(bool enabled) { mOwnMarkEnabled = enabled; }
    void SetContextPopupOnRightClick(bool on) { mContextPopupOnRightClick = on; }
    bool IsDescriptionShown() const { return mDescriptionShown; }
    bool IsAddedToGraph() const { return mAddedToGraph; }
    // Whether the last cell text made was dimmed (below the horizon near the surface).
    bool WasLastCellDimmed() const { return mLastCellDimmed; }

protected:
    // Refreshes the cached text of any cached column and answers whether it changed (a text
    // where there was none counts); false for a column without a cache.
    bool RefreshCachedText(uint32_t columnId);
    // Takes this very row out of its browser (not another row of the same object), telling it
    // that it was removed: an owned row is deleted then.
    void LeaveBrowser();

private:
    // One cached text group's stamp: "never filled" is its own flag, so a counter of 0 counts.
    struct Stamp {
        bool filled = false;
        uint32_t counter = 0;
    };
    // False when the cache is fresh for the situation (or there is none); else marks it filled.
    bool NeedsRefresh(Stamp& stamp, TSituation*& outSituation);
    bool IsNearSurface() const;
    SelectionSituation* NameSituation() const;
    void StoreText(std::string& cache, const LString& text);
    void InfoFieldText(Stamp& stamp, std::string& cache, int32_t fieldID);
    void SetSelectedOnSky(bool value);
    void UpdateGraphPreview(bool selected);

    void OpenContextMenu(const TRect16& cellRect, bool pluginItemsOnly, bool& outOpened);
    int16_t MeasureDescriptionHeight(int16_t width) const;

    // The description (borrowed from the selection, never freed here).
    bool mDescriptionShown = false;
    int16_t mDescriptionHeight = 0;
    int16_t mDescriptionWidth = -1;
    const char* mDescriptionText = nullptr;
    int32_t mDescriptionLength = 0;

    TSelection* mObject;
    bool mOwnsSelection;
    SelectionSituation* mNameSituation; // not owned
    bool mOwnMark = false;
    bool mOwnMarkEnabled = true;
    bool mContextPopupOnRightClick = true;
    bool mContainer = false;
    bool mAddedToGraph = false;
    bool mAboveHorizon = false;
    bool mLastCellDimmed = false;

    Stamp mHorizonStamp;
    TPolar mHorizon{0.0, 0.0, 1.0};
    std::string mAltitudeText;
    std::string mAzimuthText;
    Stamp mRiseSetStamp;
    double mRiseTime = 0.0;
    double mTransitTime = 0.0;
    double mSetTime = 0.0;
    std::string mRiseText;
    std::string mTransitText;
    std::string mSetText;
    Stamp mIlluminationStamp;
    std::string mIlluminationText;
    Stamp mEquatorialStamp;
    std::string mRightAscensionText;
    std::string mDeclinationText;
    Stamp mConstellationStamp;
    std::string mConstellationText;
    Stamp mDistanceStamp;
    std::string mDistanceText;
    Stamp mMagnitudeStamp;
    std::string mMagnitudeText;
    Stamp mSizeStamp;
    std::string mSizeText;
};
