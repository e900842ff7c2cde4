#pragma once
// The application's dome settings that the edition profile answers from: the two dome ports
// (preferences 10108/74 and 10108/133), the dome-link switch a document sets from a dome
// message, and the dome-view preference (10108/87). They are atomics, because the dome message
// threads ask the ports while the main thread may change them. The application object holds
// them and installs them for the profile while it exists; until the preference record reads
// them, they hold the preferences' defaults.

#include "framework/product/ProductAppState.h"

#include <atomic>
#include <cstdint>

constexpr int32_t kDefaultFirstDomePort = 56895;
constexpr int32_t kDefaultSecondDomePort = 56896;

class TDomeSettings : public TProductAppState {
public:
    TDomeSettings();
    ~TDomeSettings() override;
    TDomeSettings(const TDomeSettings&) = delete;
    TDomeSettings& operator=(const TDomeSettings&) = delete;

    int32_t GetFirstDomePort() const override { return mFirstDomePort.load(std::memory_order_relaxed); }
    int32_t GetSecondDomePort() const override { return mSecondDomePort.load(std::memory_order_relaxed); }
    bool IsDomeLinkSwitchOn() const override { return mDomeLinkOn.load(std::memory_order_relaxed); }
    bool GetDomeViewPreference() const override { return mDomeViewPreference.load(std::memory_order_relaxed); }

    void SetDomePorts(int32_t firstPort, int32_t secondPort);
    // A dome-link message's value: 1 switches the link on, any other value off.
    void SetDomeLinkFromMessage(int32_t value) { mDomeLinkOn = (value == 1); }
    void SetDomeViewPreference(bool on) { mDomeViewPreference = on; }

private:
    std::atomic<int32_t> mFirstDomePort{kDefaultFirstDomePort};
    std::atomic<int32_t> mSecondDomePort{kDefaultSecondDomePort};
    std::atomic<bool> mDomeLinkOn{false};
    std::atomic<bool> mDomeViewPreference{false};
};
