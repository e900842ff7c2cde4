// The postal-code view of the location dialog.

#include "timeloc/location/TPostalCodeView.h"

#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/text/AngleFormat.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LPopupButton.h"
#include "framework/controls/LPushButton.h"
#include "framework/controls/LStaticText.h"
#include "framework/panes/LControl.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "math/TPolar.h"
#include "platform/powerplant/LException.h"
#include "timeloc/location/TLDPlanetFields.h"
#include "timeloc/location/TPostalCodes.h"
#include "timeloc/location/UserPlaces.h"

using namespace postal_view;

namespace {

constexpr int16_t kListStrings = 10172;
constexpr int16_t kPlaceTypes = 10006;
constexpr int16_t kDefaultPlaceTypeItem = 27;

template <class T>
T* RequiredPane(LView& view, int32_t id)
{
    auto* pane = dynamic_cast<T*>(view.FindPaneByID(id));
    if (pane == nullptr)
        ThrowError(err_NilPointer);
    return pane;
}

// The file's own name without its ".TXT", as it stands.
LStr255 BaseName(const FSSpec& spec)
{
    LStr255 name;
    GetFSSpecDisplayName(spec, name, true);
    return name;
}

} // namespace

TPostalCodeView::TPostalCodeView(LStream* stream) : TViewWithLocation(stream) {}

LRegisteredObject* TPostalCodeView::CreateFromStream(LStream* stream) { return new TPostalCodeView(stream); }

TPostalCodeView::~TPostalCodeView() = default;

void TPostalCodeView::OnCreationComplete()
{
    TViewWithLocation::OnCreationComplete();
    LinkListenerToBroadcasters(this, this, kLinks);
    mCountryPopup = RequiredPane<LPopupButton>(*this, kCountryPopup);
    mCodeField = RequiredPane<LEditText>(*this, kCodeField);
    mPlaceText = RequiredPane<LStaticText>(*this, kPlaceText);
    mPlaceText->SetText(LStr255(kListStrings, kNoPlaceItem));
    mCoordinatesText = RequiredPane<LStaticText>(*this, kCoordinatesText);
    mCoordinatesText->SetText(LStr255("..."));
    mAddButton = RequiredPane<LPushButton>(*this, kAddButton);
    FillCountryPopup();
}

void TPostalCodeView::FillCountryPopup()
{
    TPostalCodes::ListCountryFiles(mCountryFiles);
    mCountryClasses.clear();
    mCountryPopup->BuildFromMenu(nullptr); // its control, made once: the items are ours
    for (const FSSpec& spec : mCountryFiles) {
        mCountryClasses.push_back(TPostalCodes::ClassOfFileName(LStr255(spec.name)));
        mCountryPopup->AppendItem(BaseName(spec));
    }
    if (mCountryFiles.empty())
        return;
    OpenCountryFile(0);
    mCountryPopup->SetValue(0); // the first item, told as a choice
    if (mCodeField != nullptr)
        mCodeField->SetMaxChars(GetCodeLength(0));
}

void TPostalCodeView::Show()
{
    TViewWithLocation::Show();
    if (mCodeField != nullptr)
        LCommander::SwitchTarget(mCodeField);
}

int32_t TPostalCodeView::GetChosenCountry() const
{
    if (mCountryPopup == nullptr)
        return -1;
    const int32_t value = mCountryPopup->GetValue();
    return value >= 1 && value <= CountCountries() ? value - 1 : -1;
}

int16_t TPostalCodeView::GetCodeLength(int32_t country) const
{
    if (country < 0 || country >= CountCountries())
        return 0;
    return TPostalCodes::CodeLengthOf(mCountryClasses[size_t(country)]);
}

bool TPostalCodeView::OpenCountryFile(int32_t country)
{
    mOpenFile.reset();
    if (country < 0 || country >= CountCountries())
        return false;
    auto file = std::make_unique<TPostalCodes>(std::vector<FSSpec>{mCountryFiles[size_t(country)]});
    if (file->GetFileCount() != 1)
        return false;
    mOpenFile = std::move(file);
    return true;
}

bool TPostalCodeView::FindPostalCode(const LString& code, double& outLatitude, double& outLongitude)
{
    if (mOpenFile == nullptr)
        return false;
    TPolar place;
    if (!mOpenFile->Lookup(code, place))
        return false;
    outLatitude = place.latitude;
    outLongitude = place.longitude;
    return true;
}

void TPostalCodeView::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kCountryPopup: {
        const int32_t country = GetChosenCountry();
        if (country < 0)
            return;
        mCodeField->SetText(LStr255());
        OpenCountryFile(country);
        mCodeField->SetMaxChars(GetCodeLength(country));
        return;
    }
    case kCodeField:
        CodeChanged();
        return;
    case kAddButton:
        OpenAddPlaceWindow();
        return;
    case planet_fields::kAddPlaceOK:
        AddPlace(message);
        return;
    case planet_fields::kAddPlaceCancel:
        if (auto* button = static_cast<LPane*>(message.GetData2()))
            if (LWindow* window = button->GetOwnerWindow())
                window->AttemptClose();
        return;
    default:
        return;
    }
}

void TPostalCodeView::ShowNoPlace()
{
    mPlaceText->SetText(LStr255(kListStrings, kNoPlaceItem));
    mCoordinatesText->SetText(LStr255("..."));
    mAddButton->Disable();
}

void TPostalCodeView::CodeChanged()
{
    LStr255 code;
    mCodeField->GetText(code);
    code.MakeUpperAnsi();
    const int32_t country = GetChosenCountry();
    if (country < 0)
        return;
    if (code.Length() != GetCodeLength(country)) {
        ShowNoPlace();
        return;
    }
    double latitude = 0.0, longitude = 0.0;
    if (!FindPostalCode(code, latitude, longitude))
        return;
    auto* location = dynamic_cast<TPlanetLocation*>(mLocation);
    if (location == nullptr)
        return;
    location->SetName(LStr255());
    location->SetLatitude(latitude, false, true);
    location->SetLongitude(longitude, false, false, true);
    LStr255 name;
    location->GetName(name, true);
    mPlaceText->SetText(name);
    LStr255 latitudeText, longitudeText;
    FormatLatitude(latitude, latitudeText, true, 0);
    FormatLongitude(longitude, longitudeText, true, 0);
    LStr255 coordinates("(");
    coordinates += latitudeText;
    coordinates += ", ";
    coordinates += longitudeText;
    coordinates += ")";
    mCoordinatesText->SetText(coordinates);
    mAddButton->Enable();
}

void TPostalCodeView::OpenAddPlaceWindow()
{
    LWindow* window = LWindow::CreateFromResource(kAddEarthPlaceView, LCommander::GetTopCommander());
    if (window == nullptr)
        return;
    LinkListenerToBroadcasters(this, window, kAddEarthPlaceView);
    window->Show();
    if (LPane* type = window->FindPaneByID(planet_fields::kPlaceType))
        type->SetText(LStr255(kPlaceTypes, kDefaultPlaceTypeItem));
    if (auto* city = dynamic_cast<LEditText*>(window->FindPaneByID(planet_fields::kPlaceCity)))
        city->SelectAllAndFocus();
}

void TPostalCodeView::AddPlace(TMessage& message)
{
    auto* button = static_cast<LPane*>(message.GetData2());
    LWindow* window = button != nullptr ? button->GetOwnerWindow() : nullptr;
    auto* location = dynamic_cast<TPlanetLocation*>(mLocation);
    if (window == nullptr || location == nullptr)
        return;
    LStr255 city, province, country, type;
    const struct {
        int32_t id;
        LStr255* text;
    } fields[] = {{planet_fields::kPlaceCity, &city},
                  {planet_fields::kPlaceProvince, &province},
                  {planet_fields::kPlaceCountry, &country},
                  {planet_fields::kPlaceType, &type}};
    for (const auto& field : fields)
        if (LPane* pane = window->FindPaneByID(field.id))
            pane->GetText(*field.text);
    AddUserPlace(country, province, city, type, *location);
    window->AttemptClose();
    TLocationMessage changed(msg_SurfaceCoordinatesChanged, location);
    location->BroadcastMessage(changed);
}
