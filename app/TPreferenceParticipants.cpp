#include "app/TPreferenceParticipants.h"

using enum EPreferenceSlot;

void TPreferenceParticipants::Read(EPreferenceSlot slot, const TValueList& list)
{
    if (const auto& read = Slot(slot).read)
        read(list);
}

void TPreferenceParticipants::Write(EPreferenceSlot slot, TValueList& list)
{
    if (const auto& write = Slot(slot).write)
        write(list);
}

void TPreferenceParticipants::Reset(EPreferenceSlot slot, bool force)
{
    if (const auto& reset = Slot(slot).reset)
        reset(force);
}

void TPreferenceParticipants::ReadBeforeHelp(const TValueList& list)
{
    for (EPreferenceSlot slot : {HRDiagram, ToolBarControls, SolarWeather, Calendar, Downloads, Profile, LayerHandlers})
        Read(slot, list);
}

void TPreferenceParticipants::ReadAfterHelp(const TValueList& list)
{
    for (EPreferenceSlot slot : {StarOptions, PlugIns, UrlOpener, SavedViews})
        Read(slot, list);
}

void TPreferenceParticipants::WriteBeforeHelp(TValueList& list)
{
    for (EPreferenceSlot slot : {HRDiagram, ToolBarControls, LayerHandlers, SolarWeather, Calendar})
        Write(slot, list);
}

void TPreferenceParticipants::WriteAfterFrames(TValueList& list)
{
    for (EPreferenceSlot slot : {PlugIns, StarOptions, PlanetDatabase, HomeLocation, UrlOpener, SavedViews})
        Write(slot, list);
}

void TPreferenceParticipants::ResetBeforeFiles(bool force)
{
    for (EPreferenceSlot slot : {LayerHandlers, DefaultOptions, HeadsUpDisplay, CurrentSkyView, PlugIns, HRDiagram,
                                 SavedViews})
        Reset(slot, force);
}

void TPreferenceParticipants::ResetHorizon(bool force) { Reset(Horizon, force); }
void TPreferenceParticipants::ResetScenery(bool force) { Reset(Scenery, force); }

void TPreferenceParticipants::Save()
{
    if (const auto& save = Slot(Equipment).save)
        save();
}
