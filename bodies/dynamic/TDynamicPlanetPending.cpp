// Stand-in answers of the magnitude, shadow and parent-relation operations until their own
// sources exist: nothing is eclipsed, nothing is in front of or behind anything, the magnitude
// is "not computed". The sources that compute them replace this file.

#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/dynamic/TDynamicSunPlanet.h"

bool TDynamicPlanet::IsEclipsed() { return false; }
bool TDynamicPlanet::IsEclipsedWithDepth(bool& outDeep)
{
    outDeep = false;
    return false;
}
bool TDynamicPlanet::ComputeParentShadow() { return false; }
uint8_t TDynamicPlanet::GetEclipseState() { return kNotEclipsed; }
int16_t TDynamicPlanet::ComputeMagnitude(uint8_t& eclipseState)
{
    eclipseState = kNotEclipsed;
    return kMagnitudeNotComputed;
}
double TDynamicPlanet::GetElongationFromParent() { return 0.0; }
bool TDynamicPlanet::IsInFrontOfParent() { return false; }
bool TDynamicPlanet::IsEclipsingSun() { return false; }
bool TDynamicPlanet::IsBehindParent() { return false; }
uint8_t TDynamicSunPlanet::GetEclipseState() { return kNotEclipsed; }
int16_t TDynamicSunPlanet::ComputeMagnitude(uint8_t& eclipseState)
{
    eclipseState = kNotEclipsed;
    return kMagnitudeNotComputed;
}
int16_t TDynamicSunPlanet::ComputeSolarEclipse(TPolar&) { return kNotEclipsed; }
