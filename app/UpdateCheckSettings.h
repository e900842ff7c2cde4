#pragma once
// The online update check's settings, kept for the URL opener: whether the check runs by itself,
// whether it asks first, the days between checks, the date of the last check and the way to the
// web browser. They travel in the preference list under keys of string list 10108 (25 the last
// check, 26 automatic, 38 ask first, 40 days, 46 the browser connector).

#include <cstdint>

class TValueList;

struct UpdateCheckSettings {
    bool autoCheck = true;
    bool askFirst = true;
    int32_t intervalDays = 7;
    double lastCheckJulianDate = 0.0; // local time; 0: never checked
    int32_t connectorKind = 1;

    // Every setting whose key the list holds (the preferences file, an adopted change list); a
    // date of the last check that is no number or negative reads as never.
    void ReadSettings(const TValueList& list);
    // The last check, automatic check, asking first and the interval (the connector is not kept).
    void WriteSettings(TValueList& list) const;
    // The factory settings: the automatic check as the edition has it, every other value its
    // default.
    void ResetUpdateSettings(bool editionChecksByDefault);
};

// The program's settings (the URL opener's, while it is not made as an object of its own).
UpdateCheckSettings& GetUpdateCheckSettings();
