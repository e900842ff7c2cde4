#pragma once
// What the location dialog's field groups need of the program: the automatic-time-zone
// preference, the opener of web pages, the user place list and the panoramas chosen for places
// (each filled at start-up; all
// have safe answers while empty).

#include <functional>

class LString;
class TLocation;
class TPanoLocationAssociation;

struct LocationFieldServices {
    // Opens a web page in the user's browser (the program passes only http and https on).
    std::function<void(const LString& url)> openURL;
    // Appends a place with the location's longitude, latitude and zone to its body's user place
    // list (the city list's place files); empty until they exist.
    std::function<void(const LString& country, const LString& province, const LString& city,
                       const LString& type, TLocation& location)>
        addUserPlace;
    // The application's panoramas chosen for named places (made on first use); empty, the city
    // list shows each place's own panorama field or the default.
    std::function<TPanoLocationAssociation*()> panoramaChoices;
};

LocationFieldServices& GetLocationFieldServices();

// Whether a location on the Earth takes the computer's time zone (on until the user chooses a
// zone by hand); the application keeps it with its preferences.
bool UseComputerTimeZone();
void SetUseComputerTimeZone(bool on);
