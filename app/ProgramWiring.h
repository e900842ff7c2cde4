#pragma once
// What the program installs at start-up into the slots that the libraries below the application
// leave to their neighbours: the preference participants, the options-file dialogs, the start-up
// steps whose objects exist. And the report of every slot, filled or empty, that the program's
// test facility writes once it runs (the wiring table of app/README.md is checked against it).

#include <string>
#include <vector>

class TApplicationPreferences;
class TXApplication;
struct ScanHooks;

// Fills the application's slots and the libraries' process-wide ones (before the start-up).
void InstallProgramWiring(TXApplication& application);
// The holders of settings that read, write and reset with the preferences: the program-wide
// star brightness, every layer handler's own settings, the default options.
void InstallPreferenceParticipants(TApplicationPreferences& preferences);
// The data browsers keep their columns in the application's column settings list; dividers animate
// while the current sky view draws with OpenGL.
void InstallDataBrowserServices(TXApplication& application);
// The data-folder scan's edition switches, answered by the edition profile.
void InstallScanEditionSwitches(ScanHooks& hooks);
// Undoes what the wiring made for the run (the star-brightness records), at the teardown.
void RemoveProgramWiring();

struct SWiringSlot {
    std::string name; // as app/README.md names it
    bool filled = false;
};
// Every slot of the wiring table as the program has it now.
std::vector<SWiringSlot> DescribeWiring(TXApplication& application);

struct SStartupSteps;
// The start-up's steps as the sequence gets them, and the data-folder scan's hooks as the scan
// gets them (each recorded when it runs, for the report).
std::vector<SWiringSlot> DescribeStartupSteps(const SStartupSteps& steps);
std::vector<SWiringSlot> DescribeScanHooks(const ScanHooks& hooks);
void RecordStartupSteps(const SStartupSteps& steps);
void RecordScanHooks(const ScanHooks& hooks);
// The services structs member by member (ProgramWiringReport.cpp).
std::vector<SWiringSlot> DescribeServices(TXApplication& application);
