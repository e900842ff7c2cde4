#pragma once
// Installs the dome settings broadcast (its sources, the preferences dialog's and the
// constellation options' callers) and the program's two dome logs at start-up.

class TXApplication;

void InstallDomeSettingsBroadcast(TXApplication& application);
