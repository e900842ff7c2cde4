// The city list view: its controls, its location and its rows.

#include "timeloc/location/TLocationListView.h"

#include "astro/location/NearestPlaceTexts.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/planets/TPanoLocationAssociation.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/TextLine.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LPopupButton.h"
#include "framework/controls/LRadioButton.h"
#include "framework/panes/LControl.h"
#include "framework/panes/ViewResources.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/powerplant/LException.h"
#include "timeloc/locdialog/TLocationDialog.h"
#include "timeloc/location/LocationFieldServices.h"
#include "timeloc/location/TLocationBrowser.h"
#include "ui/databrowser/TDataBrowserFrameAttachment.h"

#include <cmath>
#include <memory>

using namespace city_list;

TLocationListView* TLocationListView::sOpenLocationListView = nullptr;

namespace {

constexpr MessageT msg_LocationPositionSet = 9600;
constexpr MessageT msg_ChoosePanorama = FourCC("SePa");
// The button that converts a gazetteer: the window's command 9020.
constexpr int32_t kConvertButton = FourCC("Conv");
constexpr CommandT cmd_ConvertCityList = 9020;

// The class the pane must have when it exists; a pane of another class is a fault of the view
// resource.
template <class T>
T* CheckedPane(LView& view, int32_t id)
{
    LPane* pane = view.FindPaneByID(id);
    if (pane == nullptr)
        return nullptr;
    auto* typed = dynamic_cast<T*>(pane);
    if (typed == nullptr)
        ThrowError(err_AssertFailed);
    return typed;
}

void ShowPane(LPane* pane, bool shown)
{
    if (pane == nullptr)
        return;
    if (shown)
        pane->Show();
    else
        pane->Hide();
}

void EnablePane(LPane* pane, bool enabled)
{
    if (pane == nullptr)
        return;
    if (enabled)
        pane->Enable();
    else
        pane->Disable();
}

// Listening off for a scope; put back as it was.
class StNotListening {
public:
    explicit StNotListening(LListener& listener) : mListener(listener), mWas(listener.IsListening())
    {
        listener.StopListening();
    }
    ~StNotListening()
    {
        if (mWas)
            mListener.StartListening();
    }
    StNotListening(const StNotListening&) = delete;
    StNotListening& operator=(const StNotListening&) = delete;

private:
    LListener& mListener;
    bool mWas;
};

// Thaws the browser's updates however the rebuild ends.
class StFrozenBrowser {
public:
    explicit StFrozenBrowser(TDataBrowser& browser) : mBrowser(browser) { mBrowser.FreezeUpdates(true); }
    ~StFrozenBrowser() { mBrowser.FreezeUpdates(false); }
    StFrozenBrowser(const StFrozenBrowser&) = delete;
    StFrozenBrowser& operator=(const StFrozenBrowser&) = delete;

private:
    TDataBrowser& mBrowser;
};

} // namespace

TLocationListView::TLocationListView(LStream* stream) : LView(stream)
{
    sOpenLocationListView = this;
}

LRegisteredObject* TLocationListView::CreateFromStream(LStream* stream) { return new TLocationListView(stream); }

TLocationListView::~TLocationListView()
{
    if (sOpenLocationListView == this)
        sOpenLocationListView = nullptr;
    if (mLocation != nullptr)
        mLocation->RemoveListener(this);
    TLocationAssociationMixin::SetLocation(nullptr);
}

void TLocationListView::OnCreationComplete()
{
    LView::OnCreationComplete();
    auto* browser = dynamic_cast<TLocationBrowser*>(FindPaneByID(kBrowserPane));
    if (browser != nullptr) {
        browser->SetListView(this);
        browser->SetComparator(new TLocationItemComparator, true);
        if (auto* dialog = dynamic_cast<TLocationDialog*>(GetOwnerWindow()))
            browser->AddListener(dialog);
        LCommander::SwitchTarget(browser);
        if (LPane* frame = FindPaneByID(kBrowserFrame))
            frame->AddAttachment(new TDataBrowserFrameAttachment(browser), nullptr, true);
    }
    LPane* root = GetRootPane();
    for (int32_t id : {kRemoveButton, kPanoramaButton, kConvertButton}) {
        auto* button = dynamic_cast<LControl*>(root != nullptr ? root->FindPaneByID(id) : FindPaneByID(id));
        if (button != nullptr)
            button->AddListener(this);
    }
    if (browser != nullptr && browser->GetSelectedRow() == nullptr) {
        if (LPane* remove = root != nullptr ? root->FindPaneByID(kRemoveButton) : nullptr) {
            LStr255 title;
            title.AssignIndexedString(kListStrings, kRemoveTitleItem);
            remove->SetText(title);
            remove->Disable();
        }
        EnablePane(root != nullptr ? root->FindPaneByID(kPanoramaButton) : nullptr, false);
    }
    mShowAll = CheckedPane<LRadioButton>(*this, kShowAllButton);
    mEarthFilterBy = CheckedPane<LPopupButton>(*this, kEarthFilterPopup);
    mBodyFilterBy = CheckedPane<LPopupButton>(*this, kBodyFilterPopup);
    mTypePopup = CheckedPane<LPopupButton>(*this, kTypePopup);
    mCriterion = CheckedPane<LEditText>(*this, kCriterionField);
    mMatchMode = dynamic_cast<LPopupButton*>(FindPaneByID(kMatchPopup));
    LinkListenerToBroadcasters(this, this, kFilterLinks);
    for (LPane* control : std::initializer_list<LPane*>{mEarthFilterBy, mBodyFilterBy, mTypePopup, mMatchMode, mCriterion})
        EnablePane(control, false);
}

void TLocationListView::DrawSelf() { LView::DrawSelf(); }

void TLocationListView::SetLocation(TLocation* location)
{
    if (mLocation != nullptr)
        mLocation->RemoveListener(this);
    TLocationAssociationMixin::SetLocation(location);
    if (auto* onBody = dynamic_cast<TPlanetLocation*>(location)) {
        ShowFilterByPopup(onBody->GetBodyID() == kEarthID);
        RebuildList(onBody->GetStaticPlanet(), false, false);
    }
    if (location != nullptr) {
        location->AddListener(this);
        SelectLocationPlace();
    }
}

void TLocationListView::ShowFilterByPopup(bool onEarth)
{
    ShowPane(mEarthFilterBy, onEarth);
    ShowPane(mBodyFilterBy, !onEarth);
}

void TLocationListView::ListenToMessage(TMessage& message)
{
    auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation);
    const MessageT code = message.GetMessage();
    switch (code) {
    case msg_LocationPositionSet:
    case msg_SurfaceCoordinatesChanged:
        SelectLocationPlace();
        return;
    case msg_BoundToOtherBody:
        if (onBody != nullptr) {
            ShowFilterByPopup(onBody->GetBodyID() == kEarthID);
            RebuildList(onBody->GetStaticPlanet(), false, false);
        }
        SelectLocationPlace();
        return;
    case kRemoveButton:
        if (auto* browser = dynamic_cast<TLocationBrowser*>(mBrowser))
            browser->RemoveSelectedPlace();
        return;
    case msg_ChoosePanorama:
        return; // no panoramas can be associated with places yet: the button stays disabled
    case kConvertButton:
        if (auto* window = dynamic_cast<LCommander*>(GetOwnerWindow()))
            window->DoCommand(cmd_ConvertCityList, nullptr);
        return;
    case kShowAllButton:
    case kShowFilteredButton:
    case kTypePopup:
    case kCriterionField:
    case kEarthFilterPopup:
    case kBodyFilterPopup:
    case kMatchPopup:
        HandleFilterMessage(code, message.GetParam());
        return;
    default:
        return;
    }
}

void TLocationListView::HandleFilterMessage(MessageT code, int32_t value)
{
    if (mRefillingTypePopup)
        return;
    if (code == kEarthFilterPopup || code == kBodyFilterPopup) {
        LPopupButton* popup = code == kEarthFilterPopup ? mEarthFilterBy : mBodyFilterBy;
        const bool byType = popup != nullptr && popup->GetValue() == kFilterByType;
        ShowPane(mMatchMode, !byType);
        ShowPane(mCriterion, !byType);
        ShowPane(mTypePopup, byType);
    }
    const bool showAll = mShowAll != nullptr && mShowAll->GetValue() == 1;
    for (LPane* control : std::initializer_list<LPane*>{mEarthFilterBy, mBodyFilterBy, mTypePopup, mMatchMode, mCriterion})
        EnablePane(control, !showAll);
    const bool rebuild = (code == kShowAllButton || code == kShowFilteredButton) ? value == 1 : !showAll;
    if (!rebuild)
        return;
    const bool filtered = !(code == kShowAllButton && value == 1);
    auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation);
    TPlanetDescription* body = onBody != nullptr ? onBody->GetStaticPlanet() : nullptr;
    if (body == nullptr)
        return; // a marker view's own selection has no body in this program yet
    mReload = false;
    try {
        RebuildList(body, filtered, mMarkerView != nullptr);
    } catch (...) {
        mReload = true;
        throw;
    }
    mReload = true;
}

void TLocationListView::SelectLocationPlace()
{
    StNotListening quiet(*this);
    auto* browser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowserPane));
    if (browser == nullptr)
        return;
    browser->ClearSelection();
    auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation);
    if (onBody == nullptr || browser->GetSortColumn() != kCityColumn)
        return;
    LStr255 city, country;
    double distance = 0.0, direction = 0.0, elevation = 0.0;
    if (!onBody->FindNearestPlace(city, country, distance, direction, elevation, true))
        return;
    auto* row = dynamic_cast<TLocationItem*>(browser->GetRowAt(&city));
    if (row == nullptr)
        return;
    TPlanetDescription* body = onBody->GetStaticPlanet();
    const double radius = body != nullptr ? body->GetRadius() : 0.0;
    const TPolar here(onBody->GetLongitude(), onBody->GetLatitude(), 1.0);
    const TPolar there(row->GetPlace().longitude, row->GetPlace().latitude, 1.0);
    const double kilometres = SurfaceDistance(TCartesian(here), TCartesian(there), radius);
    if (kilometres <= kAtPlaceKilometres) { // a NaN selects nothing
        row->mMirroring = true;
        browser->SelectRow(row);
        row->mMirroring = false;
    }
    browser->ScrollRowIntoView(row, 0, false);
}

void TLocationListView::AddColumn(uint32_t id, int16_t item, int16_t minWidth, int16_t maxWidth, int16_t width,
                                  int16_t justification, bool editable)
{
    LStr255 title, name;
    title.AssignIndexedString(kColumnTitles, item);
    name.AssignIndexedString(kColumnNames, item);
    auto column = std::make_unique<TColumnInfo>(id, title, name, minWidth, maxWidth, width, true, justification,
                                                editable, !editable, true);
    column->mClickToEdit = editable;
    mBrowser->AddColumn(column.release(), true);
}

void TLocationListView::RebuildList(TPlanetDescription* body, bool filtered, bool withMarkerColumn)
{
    if (body == nullptr)
        return;
    LStr255 name;
    body->GetName(name);
    mBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowserPane));
    if (mBrowser == nullptr)
        return;
    StFrozenBrowser frozen(*mBrowser);
    mBrowser->RemoveAllRows();
    mBrowser->RemoveAllColumns();
    mBrowser->ScrollImageTo(0, 0, false);
    const bool isEarth = body->GetIdentifier() == kEarthID;
    constexpr uint32_t kMarkerColumn = FourCC("MrkL");
    if (withMarkerColumn)
        AddColumn(kMarkerColumn, 66, 20, 20, 20, 1, true);
    if (isEarth) {
        AddColumn(kCityColumn, 7, 100, 300, 140, 0, false);
        AddColumn(kProvinceColumn, 12, 100, 300, 100, 0, false);
        AddColumn(kCountryColumn, 8, 100, 300, 112, 0, false);
        AddColumn(kTypeColumn, 14, 40, 300, 60, 0, false);
    } else {
        AddColumn(kCityColumn, 13, 100, 300, 176, 0, false);
        AddColumn(kCountryColumn, 14, 100, 300, 176, 0, false);
    }
    mBrowser->SetSortColumn(kCityColumn);
    AddColumn(kLatitudeColumn, 9, 50, 150, 80, 0, false);
    AddColumn(kLongitudeColumn, 10, 50, 150, 80, 0, false);
    AddColumn(kPanoramaColumn, 69, 100, 300, 200, 0, false);

    if (mReload) {
        mLineCache.clear();
        mTypeSet.clear();
    }
    FSSpec file{};
    const bool hasBuiltIn = FindPlaceFile(name, file, false) == noErr;
    if (hasBuiltIn)
        LoadPlaceList(file, false, filtered, isEarth);
    else if (!mReload)
        LoadPlaceList(file, false, filtered, isEarth); // the user list's kept lines all the same
    if (FindPlaceFile(name, file, true) == noErr)
        LoadPlaceList(file, true, filtered, isEarth);
    if (mReload)
        RebuildTypePopup();
}

void TLocationListView::LoadPlaceList(const FSSpec& file, bool isUserList, bool filtered, bool isEarth)
{
    if (!mReload) {
        if (isUserList)
            return;
        // The kept lines of both lists, in the order they came.
        const std::vector<TCachedPlaceLine> kept = mLineCache;
        for (const TCachedPlaceLine& line : kept)
            AddPlaceFromLine(line.mText, line.mFromUserList, filtered, isEarth);
        return;
    }
    LFileStream stream(file);
    stream.OpenDataFork(fsRdPerm);
    std::unique_ptr<LHandleStream> contents;
    try {
        contents = std::make_unique<LHandleStream>(stream.ReadDataFork());
    } catch (const LException&) {
        contents = std::make_unique<LHandleStream>();
    }
    stream.CloseDataFork();
    LStr255 line;
    while (ReadTextLineCut(contents.get(), &line)) {
        line.TranslateFromFile();
        mLineCache.emplace_back(line, isUserList);
        AddPlaceFromLine(line, isUserList, filtered, isEarth);
    }
}

// A panorama the user chose for the place stands before the line's own: the association is
// searched by the body's name and "City, Country" (on other bodies the type stands second).
void TLocationListView::ApplyChosenPanorama(TPlaceLine& place) const
{
    const auto& choices = GetLocationFieldServices().panoramaChoices;
    auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation);
    TPlanetDescription* body = onBody != nullptr ? onBody->GetStaticPlanet() : nullptr;
    TPanoLocationAssociation* association = choices && body != nullptr ? choices() : nullptr;
    if (association == nullptr)
        return;
    LStr255 bodyName;
    body->GetName(bodyName);
    LStr255 key(place.city);
    key += ", ";
    key += place.country;
    const TPanoramaItem* chosen = nullptr;
    if (association->Find(bodyName, key, &chosen) && chosen != nullptr)
        place.panorama = chosen->panorama;
}

void TLocationListView::AddPlaceFromLine(const LString& line, bool isUserList, bool filtered, bool isEarth)
{
    TPlaceLine place;
    if (!ReadPlaceLine(line, isEarth, place))
        return;
    ApplyChosenPanorama(place);
    bool passes = true;
    if (filtered) {
        int16_t filterBy = 1;
        if (LPopupButton* popup = isEarth ? mEarthFilterBy : mBodyFilterBy) {
            filterBy = int16_t(popup->GetValue());
            if (!isEarth && filterBy > kFilterByType)
                filterBy = kFilterByType;
        }
        const int16_t match = mMatchMode != nullptr ? int16_t(mMatchMode->GetValue()) : int16_t(kMatchBeginsWith);
        LStr255 criterion, typeItem;
        if (mCriterion != nullptr)
            mCriterion->GetText(criterion);
        if (mTypePopup != nullptr)
            mTypePopup->GetItemText(int16_t(mTypePopup->GetValue()), typeItem);
        passes = PlacePassesFilter(place, filterBy, match, criterion, typeItem);
    }
    if (passes && mBrowser != nullptr)
        mBrowser->AddRow(new TLocationItem(this, place, isUserList, line), nullptr);
    if (mReload)
        mTypeSet.insert(place.type.ToStdString());
}

void TLocationListView::RebuildTypePopup()
{
    if (mTypePopup == nullptr)
        return;
    mRefillingTypePopup = true;
    try {
        mTypePopup->BuildFromMenu(nullptr); // its control, made once: the items are ours
        mTypePopup->RemoveAllItems();
        for (const std::string& type : mTypeSet)
            mTypePopup->AppendItem(LStr255(type.data(), uint8_t(type.size())));
        mTypePopup->SetValue(1);
    } catch (...) {
        mRefillingTypePopup = false;
        throw;
    }
    mRefillingTypePopup = false;
}

void TLocationListView::ShowAddedPlace(const LString& line, bool isEarth)
{
    if (mShowAll != nullptr)
        mShowAll->SetValue(1);
    TPlaceLine place;
    if (!ReadPlaceLine(line, isEarth, place))
        return;
    place.panorama = LStr255();
    if (mBrowser != nullptr)
        mBrowser->AddRow(new TLocationItem(this, place, true, line), nullptr);
    mTypeSet.insert(place.type.ToStdString());
    RebuildTypePopup();
    mLineCache.emplace_back(line, true);
}
