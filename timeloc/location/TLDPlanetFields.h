#pragma once
// The field group of a location on a body ('PaPl', panels 2020-2023): longitude, latitude,
// elevation, the name and place description, the time zone with its automatic and manual
// choice, daylight saving, the hover direction and the map of the body. Every edit goes straight
// into the bound location through its setters (no undo step: the dialog's OK makes one); text
// that does not read as a value changes nothing and stays as typed.

#include "timeloc/location/TLDFields.h"

class TPlanetLocation;

// The pane ids of the group.
namespace planet_fields {
constexpr int32_t kAddPlace = FourCC("AddL");
constexpr int32_t kLongitude = FourCC("Lon1");
constexpr int32_t kLatitude = FourCC("Lat1");
constexpr int32_t kElevation = FourCC("Elev");
constexpr int32_t kAutomaticZone = FourCC("Auto");
constexpr int32_t kManualZone = FourCC("Manu");
constexpr int32_t kManualZonePane = FourCC("ManD");
constexpr int32_t kZoneHours = FourCC("Time");
constexpr int32_t kZoneHours2 = FourCC("Tim2");
constexpr int32_t kDaylight = FourCC("DST ");
constexpr int32_t kDaylight2 = FourCC("DST2");
constexpr int32_t kZonePane = FourCC("TiZo");
constexpr int32_t kWebPage = FourCC("Inte");
constexpr int32_t kScenery = FourCC("Scen");
constexpr int32_t kPlaceText = FourCC("Nice");
constexpr int32_t kName = FourCC("Both");
constexpr int32_t kMap = FourCC("LoSu");
constexpr int32_t kHover = FourCC("Hove");
constexpr int32_t kHoverAbove = FourCC("r_Ab");
constexpr int32_t kHoverBelow = FourCC("r_Be");
constexpr int32_t kHoverLeft = FourCC("r_Le");
constexpr int32_t kHoverFront = FourCC("r_Fo");
constexpr int32_t kHoverBack = FourCC("r_Bo");
constexpr int32_t kHoverBeside = FourCC("r_Bi");
constexpr int32_t kHoverOther = FourCC("r_Ot");
// The add-place window's panes and buttons.
constexpr int32_t kPlaceCity = FourCC("City");
constexpr int32_t kPlaceProvince = FourCC("Prov");
constexpr int32_t kPlaceCountry = FourCC("Coun");
constexpr int32_t kPlaceType = FourCC("Type");
constexpr int32_t kAddPlaceOK = FourCC("AdIt");
constexpr int32_t kAddPlaceCancel = FourCC("AdCa");
} // namespace planet_fields

// The add-place windows (the Earth's with a province and a type, other bodies') and the
// listener list both use.
constexpr int16_t kAddEarthPlaceView = 2026;
constexpr int16_t kAddBodyPlaceView = 2027;

class TLDPlanetFields : public TLDFields {
public:
    static constexpr OSType kClassID = FourCC("PaPl");

    // Sets the help topic "PlanetLocation" on the window's help button.
    explicit TLDPlanetFields(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLDPlanetFields() override = default;

    // Listens to its controls and names the computer's zone in the 'Auto' title.
    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;
    // Fills the fields with listening off (the controls' own broadcasts never come back).
    void ShowLocation() override;
    static void FillFromLocation(TLDPlanetFields& fields, TPlanetLocation& location);

private:
    void ReadLatitudeOrLongitude(TPlanetLocation& location, int32_t paneID);
    void ReadElevation(TPlanetLocation& location);
    void ReadZoneHours(TPlanetLocation& location, TMessage& message);
    void ChooseAutomaticZone(TPlanetLocation& location, bool on);
    void UpdateManualZonePane();
    void ChooseHoverDirection(TPlanetLocation& location, int32_t paneID, int32_t value);
    void OpenAddPlaceWindow(TPlanetLocation& location);
    void AddPlace(TPlanetLocation& location, TMessage& message);
    void OpenWebPage();
};

// Typed zone hours to seconds east: hours beyond +-24 are taken as +-24, the product truncated
// toward zero (5.5 gives 19800, -3.75 gives -13500).
int32_t ZoneSecondsFromHours(double hours);
