#pragma once
// The postal-code view ('PCde'): the user chooses a country ('Ctry', one item a file of the
// postal-code folder) and types a code ('ZipC', no longer than the country's codes). A code of
// the country's length that is listed moves the view's location there and shows the place
// ('Loca') and its coordinates ('LaLo'); 'AdZC' then opens the add-place window for it.

#include "astro/location/TViewWithLocation.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LListener.h"
#include "platform/quicktime/Files.h"

#include <memory>
#include <vector>

class LEditText;
class LPopupButton;
class TPostalCodes;

namespace postal_view {
constexpr int32_t kCountryPopup = FourCC("Ctry");
constexpr int32_t kCodeField = FourCC("ZipC");
constexpr int32_t kPlaceText = FourCC("Loca");
constexpr int32_t kCoordinatesText = FourCC("LaLo");
// The add button: not 'AddL', which the dialog's Name tab holds in the same window.
constexpr int32_t kAddButton = FourCC("AdZC");
// The view's listener links, and the text shown while no place is found (10172/14).
constexpr int16_t kLinks = 2043;
constexpr int16_t kNoPlaceItem = 14;
} // namespace postal_view

class TPostalCodeView : public TViewWithLocation, public LListener {
public:
    static constexpr OSType kClassID = FourCC("PCde");

    explicit TPostalCodeView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TPostalCodeView() override;

    // Finds its five panes (a missing one raises nilP), lists the countries and opens the first.
    void OnCreationComplete() override;
    // Shown, the code field takes the keys.
    void Show() override;
    void ListenToMessage(TMessage& message) override;

    // The chosen country (0-based), -1 for none.
    int32_t GetChosenCountry() const;
    int32_t CountCountries() const { return int32_t(mCountryFiles.size()); }
    int16_t GetCodeLength(int32_t country) const;
    // Opens the country's file as the one searched; false when it cannot be opened.
    bool OpenCountryFile(int32_t country);
    // The code's place in the open country file (radians); false when not listed.
    bool FindPostalCode(const LString& code, double& outLatitude, double& outLongitude);

private:
    void FillCountryPopup();
    void CodeChanged();
    void OpenAddPlaceWindow();
    void AddPlace(TMessage& message);
    void ShowNoPlace();

    LPopupButton* mCountryPopup = nullptr; // not owned: sub-panes
    LEditText* mCodeField = nullptr;
    LPane* mPlaceText = nullptr;
    LPane* mCoordinatesText = nullptr;
    LPane* mAddButton = nullptr;
    std::vector<FSSpec> mCountryFiles;      // in the folder's listing order
    std::vector<uint8_t> mCountryClasses;   // one a file
    std::unique_ptr<TPostalCodes> mOpenFile; // the chosen country's file, or none
};
