#pragma once
// The keys and joystick axes that fly a spaceship, bound once per run for every ship from the
// defaults and the flight settings file (string list 10142 item 7, in the data folder's
// textures folder).

#include <cstdint>

struct SFlightBindings
{
    // Virtual-key codes; rollNegative stays -1 until the table is loaded.
    int16_t rollNegative = -1;
    int16_t rollPositive = -1;
    int16_t pitchPositive = -1;
    int16_t pitchNegative = -1;
    int16_t yawPositive = -1;
    int16_t yawNegative = -1;
    int16_t brake = -1;
    int16_t accelerate = -1;
    int16_t secondPitchPositive = -1;
    int16_t secondPitchNegative = -1;
    int16_t secondYawPositive = -1;
    int16_t secondYawNegative = -1;
    int16_t secondRollNegative = -1;
    int16_t secondRollPositive = -1;
    // Joystick axes (1 X, 2 Y, 3 Z, 4 R, 5 U, 6 V; others read 0) and their signs (+1 or -1).
    int16_t yawAxis = 1;
    int16_t pitchAxis = 2;
    int16_t rollAxis = 4;
    int16_t throttleAxis = 3;
    int16_t yawSign = 1;
    int16_t pitchSign = 1;
    int16_t rollSign = 1;
    int16_t throttleSign = 1;
    // The joystick's dead-zone fraction, within [0, 1].
    double deadZone = 0.0;
    // The turn of one step about each axis, radians once loaded.
    double yawStep = 10.0;
    double pitchStep = 10.0;
    double rollStep = 6.0;
};

// The program's table (loaded or not).
SFlightBindings& FlightBindings();

// Loads the table the first time it is called; later calls leave it as it is. A missing or
// unreadable settings file leaves the defaults. Key codes outside 1-255, dead zones that are
// not finite numbers (0) or lie outside [0, 1] (clamped) and steps that are not finite or lie
// outside 0-18000 hundredths of a degree keep their defaults.
void LoadFlightBindings();

// Forgets the loaded table, so that the next LoadFlightBindings reads the file again (tests).
void ResetFlightBindings();
