// The location dialog's place in the program.

#include "timeloc/locdialog/LocationDialogWiring.h"

#include "astro/location/LocationServices.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/strings/LString.h"
#include "framework/controls/THelpButton.h"
#include "framework/product/TProduct.h"
#include "skyview/situation/SituationServices.h"
#include "timeloc/locdialog/TLocationDialog.h"
#include "timeloc/location/LocationFieldServices.h"
#include "timeloc/location/UserPlaces.h"

#include <cstring>

namespace {

// The application's part in the home location, as far as the location dialog answers it.
class TDialogLocationApplication : public TLocationApplication {
public:
    bool IsAutomaticTimeZoneOn() const override { return UseComputerTimeZone(); }
    void HideSplashWindow() override {}
    void NotifyHomeLocation() override {}
    int32_t RunHomeLocationPrompt(TPlanetLocation&) override
    {
        if (answersAtOnce != nullptr && answersAtOnce())
            return 901;
        return RunHomeLocationDialog();
    }
    bool (*answersAtOnce)() = nullptr;
};

TDialogLocationApplication sApplication;

bool IsWebAddress(const LString& url)
{
    const std::string text = url.ToStdString();
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

} // namespace

void InstallLocationDialog(bool (*answersFirstRunAtOnce)())
{
    sApplication.answersAtOnce = answersFirstRunAtOnce;
    SituationServices& situations = GetSituationServices();
    situations.locationDialogID = [] {
        const TProduct* product = GetProduct(false);
        return product != nullptr ? product->GetLocationWindowID() : int16_t(32767);
    };
    // Another dialog of the same hook (none yet) keeps its turn.
    auto previous = situations.adoptDialog;
    situations.adoptDialog = [previous](LWindow* window, int16_t viewID, TSituation* situation) -> LListener* {
        if (LListener* dialog = AdoptLocationDialog(window, situation))
            return dialog;
        return previous ? previous(window, viewID, situation) : nullptr;
    };
    location_services::SetApplication(&sApplication);
    GetLocationFieldServices().openURL = [](const LString& url) {
        HelpURLOpener* opener = THelpButton::GetURLOpener();
        if (opener != nullptr && IsWebAddress(url))
            opener->LaunchURL(url);
    };
    GetLocationFieldServices().addUserPlace = [](const LString& country, const LString& province,
                                                 const LString& city, const LString& type, TLocation& location) {
        if (auto* place = dynamic_cast<TPlanetLocation*>(&location))
            AddUserPlace(country, province, city, type, *place);
    };
}

void RemoveLocationDialog()
{
    SituationServices& situations = GetSituationServices();
    situations.locationDialogID = nullptr;
    situations.adoptDialog = nullptr;
    if (location_services::GetApplication() == &sApplication)
        location_services::SetApplication(nullptr);
    GetLocationFieldServices() = LocationFieldServices();
}
