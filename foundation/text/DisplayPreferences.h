#pragma once
// The user's preferred display styles for angles and distances, read by the formatters at every
// call. The application installs the source of its preferences; until then the defaults hold.

#include <cstdint>

struct TDisplayStyles {
    int32_t angleStyle = 2;           // general angles
    int32_t azimuthStyle = 5;         // azimuths
    int32_t rightAscensionStyle = 2;  // right ascensions
    int32_t declinationStyle = 2;     // declinations
    bool showParsecs = false;         // large distances in parsecs instead of light-years
};

// What the application object answers; it keeps ownership.
class TDisplayStyleSource {
public:
    virtual ~TDisplayStyleSource() = default;
    virtual TDisplayStyles GetDisplayStyles() const = 0;
};

// Installs the source (not owned; null goes back to the defaults). Main thread only.
void SetDisplayStyleSource(const TDisplayStyleSource* source);

// The styles of the installed source, or the defaults when there is none.
TDisplayStyles GetDisplayStyles();
