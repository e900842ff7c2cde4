#pragma once
// The application's smooth-transitions preference as one process-wide flag: while it is on,
// switches and brightnesses that change with a situation given fade through agents. Bulk copies
// of options (defaults stored, saved, restored, read) switch it off with StSmoothTransitionsOff,
// which puts it back on every way out, exceptions included. Main thread.

bool GetSmoothTransitions();
void SetSmoothTransitions(bool on);

class StSmoothTransitionsOff
{
public:
    StSmoothTransitionsOff();
    ~StSmoothTransitionsOff();
    StSmoothTransitionsOff(const StSmoothTransitionsOff&) = delete;
    StSmoothTransitionsOff& operator=(const StSmoothTransitionsOff&) = delete;

private:
    bool mSaved;
};
