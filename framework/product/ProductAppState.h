#pragma once
// What the edition profile reads of the application object: the two dome port preferences, the
// dome-link switch and the dome-view preference. The application implements it and installs
// itself while it exists; with none installed the profile answers as it does without an
// application (ports 0 and 1, the switch and the preference off). The dome message threads ask
// the ports, so an implementation keeps them where a read from another thread is safe.

#include <cstdint>

class TProductAppState {
public:
    virtual ~TProductAppState() = default;

    // The TCP ports of the dome messages (preferences 10108/74 and 10108/133).
    virtual int32_t GetFirstDomePort() const = 0;
    virtual int32_t GetSecondDomePort() const = 0;
    // On while the document's last dome-link message carried the value 1.
    virtual bool IsDomeLinkSwitchOn() const = 0;
    // Whether the dome editions draw in the dome view mode (preference 10108/87).
    virtual bool GetDomeViewPreference() const = 0;
};

// Installs the application's answers (not owned; null removes them).
void InstallProductAppState(const TProductAppState* state);
// The installed answers, or null while there is no application object.
const TProductAppState* GetProductAppState();
