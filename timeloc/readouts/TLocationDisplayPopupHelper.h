#pragma once
// The location read-out's menu for one situation: home (go home, reset the view there, the
// location dialog), the recent places, the body's centre and 2, 4 and 8 radii above it, the three
// ways of standing on a body, and leaving the body for space. Every change of place is one
// undoable change of the situation. The menu is built afresh for each click.

#include "framework/menus/TPopupHelper.h"

#include <cstdint>

class TSituation;

class TLocationDisplayPopupHelper : public TPopupHelper {
public:
    // Commands of the items.
    static constexpr int32_t kRecentHeading = 1000;
    static constexpr int32_t kGoHome = 1001;
    static constexpr int32_t kHeightsHeading = 1002;
    static constexpr int32_t kEightRadii = 1003;
    static constexpr int32_t kFourRadii = 1004;
    static constexpr int32_t kTwoRadii = 1005;
    static constexpr int32_t kCentre = 1006;
    static constexpr int32_t kModesHeading = 1007;
    static constexpr int32_t kFirstMode = 1008; // modes 0, 1, 2: 1008-1010
    static constexpr int32_t kLocationDialog = 1011;
    static constexpr int32_t kResetView = 1013;
    static constexpr int32_t kHomeHeading = 1014;
    static constexpr int32_t kSpaceHeading = 1015;
    static constexpr int32_t kLeaveBody = 1016;
    static constexpr int32_t kFirstRecent = 2000; // 2000 + the 1-based place in the list
    static constexpr int32_t kLastRecent = 2499;
    // The heights are offered for bodies of at least this radius.
    static constexpr double kSmallestRadiusKm = 50.0;

    TLocationDisplayPopupHelper(int16_t menuNumber, bool dropDown, TSituation* situation);

    void BuildMenu(LMenu* menu) override;
    // Carries the command out; true for the recent-place commands (2000-2499), whether or not
    // the place exists, false for the others.
    bool HandleChoice(int32_t command) override;

private:
    void ApplyElevation(double metres, bool moveClock, bool fly, int16_t undoItem);
    void ApplyMode(uint8_t mode, double factor);
    void GoHome();
    void ResetView();
    void GoToRecent(int32_t position);

    TSituation* mSituation; // not owned
};
