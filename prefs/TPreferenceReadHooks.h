#pragma once
// What reading the preferences asks of the program beyond the record: the night-vision switch,
// the star images, the open scenes and the home location. The application implements it; a
// reader without hooks changes only the record.

class TValueList;

class TPreferenceReadHooks {
public:
    virtual ~TPreferenceReadHooks() = default;
    // Both set the record's night-vision flag when they act.
    virtual void NightVisionOn() = 0;
    // When asking is allowed and night vision is on, the user is asked first; Cancel keeps it on.
    virtual void NightVisionOff(bool mayAsk) = 0;
    // The night-vision level changed while night vision is on.
    virtual void ApplyNightVisionLevel(double level) = 0;
    // The star image set changed: the three star images load again when next needed.
    virtual void ReleaseStarTextures() = 0;
    // The list holds the home location's keys (10089/1).
    virtual void ReadHomeLocation(const TValueList& list) = 0;
    // The list holds the frame rate: every open scene takes it.
    virtual void RetimeScenes() = 0;
};
