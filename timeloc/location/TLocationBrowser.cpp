// The city list's browser, its rows and their order.

#include "timeloc/location/TLocationBrowser.h"

#include "astro/location/PlanetDescription.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/text/AngleFormat.h"
#include "framework/controls/LRadioButton.h"
#include "framework/panes/LControl.h"

#include "timeloc/location/TLocationListView.h"
#include "ui/databrowser/TNavTableTypingTimeout.h"

#include <cstdio>

using namespace city_list;

namespace {

LPane* WindowPane(LPane* pane, int32_t id)
{
    LPane* root = pane != nullptr ? pane->GetRootPane() : nullptr;
    return root != nullptr ? root->FindPaneByID(id) : nullptr;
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

// The rows of a city browser are all place rows (the list view makes every one).
const TLocationItem* PlaceRowOf(const void* item)
{
    return static_cast<const TLocationItem*>(*static_cast<TDataBrowserItem* const*>(item));
}

} // namespace

// ---- The browser ----

TLocationBrowser::TLocationBrowser(LStream* stream) : TDataBrowser(stream)
{
    mDeleteKeysAct = true;
    mTypeAheadOn = true;
}

LRegisteredObject* TLocationBrowser::CreateFromStream(LStream* stream) { return new TLocationBrowser(stream); }

TLocationBrowser::~TLocationBrowser() = default;

void TLocationBrowser::TypeAhead(char character)
{
    TDataBrowser::TypeAhead(character);
    if (LPane* echo = WindowPane(this, kTypedTextPane); echo != nullptr && GetTypingTimer() != nullptr)
        echo->SetText(GetTypingTimer()->GetTypedText());
}

void TLocationBrowser::OnShown()
{
    TDataBrowser::OnShown();
    for (int32_t id : {kRemoveButton, kPanoramaButton})
        if (LPane* button = WindowPane(this, id))
            button->Show();
}

void TLocationBrowser::OnHidden()
{
    TDataBrowser::OnHidden();
    for (int32_t id : {kRemoveButton, kPanoramaButton})
        if (LPane* button = WindowPane(this, id))
            button->Hide();
}

void TLocationBrowser::RemoveSelectedPlace()
{
    auto* row = dynamic_cast<TLocationItem*>(GetSelectedRow());
    auto* location = mListView != nullptr ? dynamic_cast<TPlanetLocation*>(mListView->GetLocation()) : nullptr;
    if (row == nullptr || location == nullptr)
        return;
    LStr255 question;
    question.AssignIndexedString(kAlertStrings, kRemoveQuestionItem);
    question.ReplaceParameter(1, row->GetPlace().city);
    LStr255 explanation;
    explanation.AssignIndexedString(kAlertStrings, kRemoveExplanationItem);
    if (DoAlert(0, kAlertStrings, question, explanation, kRemoveButtonItem, kAlertKeepTitle) != kAlertAnswerOK)
        return;

    TPlanetDescription* body = location->GetStaticPlanet();
    if (body == nullptr)
        return;
    LStr255 name;
    body->GetName(name);
    FSSpec file{};
    if (FindPlaceFile(name, file, row->IsFromUserList()) == noErr) {
        const LStr255 line = row->GetSourceLine(); // the row goes with the rebuild
        if (const OSErr failed = RemovePlaceLine(file, &line); failed != noErr)
            std::fprintf(stderr, "Nocturo: the place \"%s\" could not be removed from the place list of %s (error %d)\n",
                         line.ToStdString().c_str(), name.ToStdString().c_str(), int(failed));
    }
    TLocationListView* view = mListView;
    view->SetReloadFlag(true);
    view->RebuildList(body, false, false);
    if (auto* showAll = dynamic_cast<LControl*>(view->FindPaneByID(kShowAllButton)))
        showAll->SetValue(1);
    if (auto* catalogueBody = dynamic_cast<TStaticPlanet*>(body))
        catalogueBody->LoadSurfaceFeatures();
}

// ---- The rows ----

TLocationItem::TLocationItem(TLocationListView* view, const TPlaceLine& place, bool fromUserList,
                             const LString& sourceLine)
    : TDataBrowserItem(true), mListView(view), mPlace(place), mFromUserList(fromUserList), mSourceLine(sourceLine)
{
}

int32_t TLocationItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                                   TRect16& ioRect, int16_t& ioJustification)
{
    switch (columnId) {
    case kCityColumn:
        outText = mPlace.city;
        return 0;
    case kCountryColumn:
        outText = mPlace.country;
        return 0;
    case kTypeColumn:
        outText = mPlace.type;
        return 0;
    case kPanoramaColumn:
        outText = mPlace.panorama;
        return 0;
    case kProvinceColumn:
        if (mPlace.hasProvince)
            outText = mPlace.province;
        return 0;
    case kLatitudeColumn:
        FormatLatitude(mPlace.latitude, outText, false, 0);
        return 0;
    case kLongitudeColumn:
        FormatLongitude(mPlace.longitude, outText, false, 0);
        return 0;
    default:
        return TDataBrowserItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
    }
}

void TLocationItem::Notify(int32_t code)
{
    const bool buttons = code == kRowSelected || code == kRowDeselected;
    LPane* remove = buttons ? WindowPane(mBrowser, kRemoveButton) : nullptr;
    LPane* panorama = buttons ? WindowPane(mBrowser, kPanoramaButton) : nullptr;
    switch (code) {
    case kRowSelected: {
        if (remove != nullptr) {
            LStr255 title;
            title.AssignIndexedString(kListStrings, kRemovePlaceTitleItem);
            title.ReplaceParameter(1, mPlace.city);
            remove->SetText(title);
            remove->Enable();
        }
        // The panorama choice stays off until the panoramas can be associated with places.
        EnablePane(panorama, false);
        if (!mMirroring)
            MoveLocationHere();
        break;
    }
    case kRowDeselected:
        if (remove != nullptr) {
            LStr255 title;
            title.AssignIndexedString(kListStrings, kRemoveTitleItem);
            remove->SetText(title);
            remove->Disable();
        }
        EnablePane(panorama, false);
        break;
    default:
        break;
    }
    // The base deletes an owned row told it was removed: nothing of this row is used after it.
    TLocationBrowser* browser = dynamic_cast<TLocationBrowser*>(mBrowser);
    TDataBrowserItem::Notify(code);
    if (code == kRowDoubleClicked && browser != nullptr)
        browser->BroadcastMessage(msg_PlaceDoubleClicked, 0, nullptr);
}

void TLocationItem::MoveLocationHere()
{
    auto* location = mListView != nullptr ? dynamic_cast<TPlanetLocation*>(mListView->GetLocation()) : nullptr;
    if (location == nullptr)
        return;
    LListener& listener = *mListView;
    const bool wasListening = listener.IsListening();
    listener.StopListening();
    location->SetLongitude(mPlace.longitude, false, true, true);
    location->SetLatitude(mPlace.latitude, true, true);
    location->SetElevation(kPlaceElevationMetres, false);
    if (location->GetBodyID() == kEarthID)
        location->SetTimeZoneSeconds(mPlace.zoneSeconds);
    if (wasListening)
        listener.StartListening();
}

// ---- The order ----

int32_t TLocationItemComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const TLocationItem* a = PlaceRowOf(item1);
    const TLocationItem* b = PlaceRowOf(item2);
    if (a == nullptr || b == nullptr || mBrowser == nullptr)
        return a == b ? 0 : (a == nullptr ? 1 : -1);
    return ComparePlaces(a->GetPlace(), a, b->GetPlace(), b, mBrowser->GetSortColumn(), mBrowser->IsSortDescending());
}

int32_t TLocationItemComparator::CompareToKey(const void* item, uint32_t, const void* key) const
{
    const TLocationItem* row = PlaceRowOf(item);
    if (row == nullptr || mBrowser == nullptr || key == nullptr)
        return 1;
    return ComparePlaceToKey(row->GetPlace(), *static_cast<const LStr255*>(key), mBrowser->GetSortColumn(),
                             mBrowser->IsSortDescending());
}
