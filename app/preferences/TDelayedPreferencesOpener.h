#pragma once
// The dome peer machine's preferences dialog needs the peer's preferences first, which arrive
// over the dome link some time after they are asked for. The opener sends the request, looks
// every 0.2 seconds whether the peer's answer has been parked, opens the peer dialog (view 4050)
// on its first panel when it has, and gives up with an alert when more than five seconds have
// passed. Its timer keeps running while an alert holds the other timers, so an alert elsewhere
// cannot keep it waiting for ever. At most one opener waits; it deletes itself when done.

#include "framework/shell/LPeriodical.h"

#include <functional>
#include <memory>

class TValueList;

class TDelayedPreferencesOpener : public LPeriodical {
public:
    static constexpr double kPollSeconds = 0.2;
    static constexpr double kTimeOutSeconds = 5.0;
    static constexpr int16_t kPeerDialogID = 4050;

    // Deletes a waiting opener, discards a parked answer, sends the request and starts polling.
    TDelayedPreferencesOpener();
    ~TDelayedPreferencesOpener() override;
    void SpendTime(const FrameworkEvent& event) override;

    // The opener that waits, or null.
    static TDelayedPreferencesOpener* GetPending();

private:
    double mStarted = 0.0; // seconds on the opener's clock when the request went out
};

// What the opener asks of the program: the dome request sender, the clock (seconds), the
// time-out alert and the peer dialog's place. Tests replace them.
struct PeerPreferencesServices {
    // Sends the request list to the dome peer for the current scene (absent: nothing is sent).
    std::function<void(const TValueList& request)> sendDomeRequest;
    std::function<double()> clock;
    std::function<void()> timeOutAlert;
    std::function<void(int16_t& top, int16_t& left)> placement;
};

PeerPreferencesServices& GetPeerPreferencesServices();

// The peer's answer, parked by the dome message handling until the peer dialog takes it over:
// a copy is parked only when no answer waits already (one record at most).
void ParkPeerPreferences(const TValueList& preferences);
std::unique_ptr<TValueList> TakeParkedPeerPreferences();
bool HasParkedPeerPreferences();
// Discards a parked answer and sends the request (key 10193/5, value 10194/1) to the peer.
void RequestPeerPreferences();
