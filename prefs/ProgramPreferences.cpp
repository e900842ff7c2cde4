#include "prefs/ProgramPreferences.h"

#include "foundation/valuelist/TValueList.h"
#include "prefs/PreferenceValues.h"
#include "prefs/TPreferences.h"

namespace {
constexpr int16_t kOtherNames = 10031;
constexpr int16_t kOnlineTemplateItem = 8;

SHelpSettings sHelp;
RGBColor sColours[kPrefColourCount] = {
    {0xDDDD, 0, 0}, {0xDDDD, 0x81B6, 0x387F}, {0xDDDD, 0xA2F6, 0x7210}, {0xDDDD, 0xD4D9, 0x33B0}, {0x96B0, 0, 0x23AE}};
constexpr RGBColor kFactoryColours[kPrefColourCount] = {
    {0xDDDD, 0, 0}, {0xDDDD, 0x81B6, 0x387F}, {0xDDDD, 0xA2F6, 0x7210}, {0xDDDD, 0xD4D9, 0x33B0}, {0x96B0, 0, 0x23AE}};
constexpr int16_t kFirstColourItem = 15;

void ReadText(const TValueList& list, int16_t item, LStr255& ioText)
{
    LStr255 text;
    if (list.GetString(LStr255(kHelpKeys, item), text))
        ioText = text;
}
} // namespace

SHelpSettings& GetHelpSettings() { return sHelp; }
RGBColor* GetPrefColours() { return sColours; }

void ResetHelpSettings()
{
    sHelp.useOnlineHelp = true;
    sHelp.onlineTemplate.AssignResource(kOtherNames, kOnlineTemplateItem);
    sHelp.localTemplate.AssignResource(kHelpKeys, 4);
    sHelp.localFolder.AssignResource(kHelpKeys, 6);
}

void ResetPrefColours()
{
    for (int i = 0; i < kPrefColourCount; ++i)
        sColours[i] = kFactoryColours[i];
}

void ReadHelpSettings(const TValueList& list)
{
    ReadFlag(list, LStr255(kHelpKeys, 1), sHelp.useOnlineHelp);
    ReadText(list, 2, sHelp.onlineTemplate);
    ReadText(list, 3, sHelp.localTemplate);
    ReadText(list, 5, sHelp.localFolder);
}

void WriteHelpSettings(TValueList& list)
{
    list.SetBoolRes(kHelpKeys, 1, sHelp.useOnlineHelp, false);
    list.SetStringRes(kHelpKeys, 2, sHelp.onlineTemplate, false);
    list.SetStringRes(kHelpKeys, 3, sHelp.localTemplate, false);
    list.SetStringRes(kHelpKeys, 5, sHelp.localFolder, false);
}

void ReadPrefColours(const TValueList& list)
{
    for (int i = 0; i < kPrefColourCount; ++i)
        ReadCheckedColour(list, LStr255(kPrefColourKeys, int16_t(kFirstColourItem + i)), sColours[i]);
}

void WritePrefColours(TValueList& list)
{
    for (int i = 0; i < kPrefColourCount; ++i)
        list.SetColorRes(kPrefColourKeys, int16_t(kFirstColourItem + i), sColours[i], false);
}
