#pragma once
// Preference values kept beside the record, program-wide: the help settings (keys 9600/1-5) and
// the five default frame colours of the field-of-view equipment (keys 10159/15-19: telescopes,
// CCD cameras, eyepieces, user reticles, binoculars). Main thread only.

#include "foundation/strings/LString.h"
#include "platform/quicktime/QuickDraw.h"

class TValueList;

struct SHelpSettings {
    bool useOnlineHelp = true;
    LStr255 onlineTemplate; // "_1_" the program folder, "_2_" the topic
    LStr255 localTemplate;
    LStr255 localFolder;
};

constexpr int kPrefColourCount = 5;

SHelpSettings& GetHelpSettings();
RGBColor* GetPrefColours(); // kPrefColourCount entries

// The factory values.
void ResetHelpSettings();
void ResetPrefColours();

void ReadHelpSettings(const TValueList& list);
void WriteHelpSettings(TValueList& list);
void ReadPrefColours(const TValueList& list);
void WritePrefColours(TValueList& list);
