#pragma once
// Installs the dome settings broadcast (its sources, the preferences dialog's and the
// constellation options' callers) and the program's two dome logs at start-up.

class TLHList;
class TXApplication;

void InstallDomeSettingsBroadcast(TXApplication& application);
// Once the layer handlers exist: a change of the distant light-pollution sources sends the
// shared settings too.
void SendDomeSettingsOnLightPollutionChanges(TLHList& handlers);
