#pragma once
// The texts that place an observer by the nearest named place: a distance band's template of
// string list 10260 and its tokens "<city>", "<country>", "<distance>", "<direction>" and
// "<directionShort>"; the surface distance between two directions on a sphere.

#include <cstdint>

class LString;
struct TCartesian;

// String list of the place templates: items 1-3 and 4-6 are the two sets of distance bands,
// items 7-21 the observer's one-line descriptions.
constexpr int16_t kPlaceTemplates = 10260;

// The template for a distance (km): band 1 up to 10 km (and a distance that is not a number),
// band 2 up to 50 km, band 3 beyond; items 1-3 with firstSet, else 4-6.
void ChooseNearestPlaceTemplate(double distanceKm, LString& outTemplate, bool firstSet);

// Copies the template and replaces the first occurrence of each token in turn, each search
// running over the text the earlier replacements left (so a name holding a later token is
// replaced again). The distance is written as whole kilometres; the direction (radians, the
// observer seen from the place) as a compass point, long when "<direction>" is present, else
// short for "<directionShort>". Texts are cut at 255 characters.
void FillNearestPlaceTemplate(const LString& city, const LString& country, double distanceKm,
                              double direction, const LString& placeTemplate, LString& outText);

// The distance (km) along a sphere of the radius (AU) between two directions (need not be unit).
double SurfaceDistance(const TCartesian& a, const TCartesian& b, double radiusAU);

// Replaces the first occurrence of the token by the value; nothing when the token is absent.
void ReplaceFirstToken(LString& text, const char* token, const LString& value);
