#pragma once
// The spaceship's head-up display over the sky view (the frame rails, the heading tape and pitch
// ladder, the distance and speed, the target under the sight, the speed and thrust bars, the
// pause text and the help block), its keys, and the hooks through which situations, scenes and
// documents make, start and stop spaceships.

#include <cstdint>
#include <vector>

class TScene;
class TSelection;
class TSituation;
class TSpaceShipLocation;

// One label of a scale: its value in degrees and where it stands (h on the tape, v on the
// ladder).
struct SScaleLabel
{
    int32_t value = 0;
    int32_t position = 0;
};

// The heading tape along [h, h + width) for the heading (radians): 3 pixels a degree, a label
// every 20 degrees within [0, 360).
std::vector<SScaleLabel> HeadingTapeLabels(double angle, int32_t h, int32_t width);
// The pitch ladder down [top, top + height) for the angle (radians): 4 pixels a degree, a label
// every 10 degrees, none beyond +-90.
std::vector<SScaleLabel> PitchLadderLabels(double angle, int32_t top, int32_t height);

// The target's distance from the observer in metres (the selection's own answer): for a body
// of the situation, to its surface, the catalogue radius taken off.
double TargetDistance(const TSelection& target, TSituation& situation);

// Draws the ship's display into the scene's frame (the port and, for the bars, its textures).
void DrawSpaceshipDisplay(TSpaceShipLocation& ship, TScene& scene);

// Installs the spaceship host, the situations' makeSpaceshipLocation, startSpaceship and
// stopSpaceship, and the scene's spaceshipOf; Remove takes them away again.
void InstallSpaceships();
void RemoveSpaceships();

// What a space document does with its new ship: flies it on a repeat timer of that interval.
void RunSpaceship(TSpaceShipLocation& ship, double intervalSeconds);
