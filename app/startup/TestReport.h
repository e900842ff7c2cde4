#pragma once
// The program's own test facility, read once from the environment at start:
// NOCTURO_TEST_REPORT names a file that gets one line per event ("status <text>", "alert
// <message>", "answer <code>", "running", "window <title> <width>x<height>", "readout <id>
// <text>"); the file is never
// followed through a link and is made with mode 0600. NOCTURO_TEST_ALERTS=default answers every
// alert with its default button at once, unseen. Without them nothing changes.

#include <string>

class LString;

namespace testreport {
// Reads the variables (once) and, when either is set, puts the report around the alert handler
// installed now.
void Install();
bool IsOn();
void Line(const std::string& line);
void Status(const LString& text);
// "running", then one line per visible top-level window.
void Running();
// From now on, "readout <pane id> <text>" each time the text of a tool bar read-out of a visible
// window (the field of view 'fovD', the gaze 'gazD', the location 'EleS') changes.
void WatchReadouts();
} // namespace testreport
