#include "stars/hr/THRDiagramSettings.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

constexpr int16_t kList = THRDiagramSettings::kKeyList;

std::string PlacementText(const SHRWindowPlacement& placement)
{
    char text[96];
    std::snprintf(text, sizeof text, "%d, %d, %d, %d, %s, %s", placement.top, placement.left,
                  placement.bottom, placement.right, placement.zoomed ? "Yes" : "No",
                  placement.hidden ? "Yes" : "No");
    return text;
}

// Reads "top, left, bottom, right[, flag, flag]"; a text that does not give the four numbers
// leaves the placement as it was.
void ReadPlacement(const std::string& text, SHRWindowPlacement& placement)
{
    int values[4];
    char first[8] = {0}, second[8] = {0};
    const int read = std::sscanf(text.c_str(), "%d , %d , %d , %d , %7[A-Za-z] , %7[A-Za-z]", &values[0],
                                 &values[1], &values[2], &values[3], first, second);
    if (read < 4)
        return;
    for (int value : values)
        if (value < INT16_MIN || value > INT16_MAX)
            return;
    placement.top = int16_t(values[0]);
    placement.left = int16_t(values[1]);
    placement.bottom = int16_t(values[2]);
    placement.right = int16_t(values[3]);
    if (read >= 5)
        placement.zoomed = std::string(first) == "Yes";
    if (read >= 6)
        placement.hidden = std::string(second) == "Yes";
}

void ReadBool(const TValueList& list, int16_t item, bool& field)
{
    LStr255 text;
    if (list.GetStringRes(kList, item, text))
        field = text.ToStdString() == "Yes";
}

void WriteDouble(TValueList& list, int16_t item, double value)
{
    list.SetDoubleRes(kList, item, value, 1, 18, false);
}

} // namespace

void THRDiagramSettings::SetDefaults()
{
    windowPlacement = SHRWindowPlacement{100, 100, 380, 350, false, false};
    reservedFlag = false;
    absoluteMagnitudes = true;
    font.SetName(LStr255("Verdana"));
    font.SetSize(12);
    colourIndexMax = 2.6;
    colourIndexMin = -0.6;
    fitMagnitudeRange = false;
    magnitudeMax = 15.0;
    magnitudeMin = -11.0;
    dotSize = 400;
    showLabels = true;
    dimLines = false;
    dimFactor = 0.5;
    showGrid = true;
    horizontalAxis = 3;
    showMainSequence = false;
    showRegionLabels = false;
    axisColour = RGBColor{0xFFFF, 0xAAAA, 0x7777};
    markerSize = 6;
    markerColour = RGBColor{0xFFFF, 0, 0};
}

void THRDiagramSettings::WriteToValueList(TValueList& list) const
{
    list.SetStringRes(kList, 1, LStr255(PlacementText(windowPlacement).c_str()), false);
    list.SetBoolRes(kList, 2, reservedFlag, false);
    list.SetBoolRes(kList, 3, absoluteMagnitudes, false);
    list.SetStringRes(kList, 4, font.GetNameRef(), false);
    list.SetLongRes(kList, 5, font.GetSize(), false);
    WriteDouble(list, 6, colourIndexMax);
    WriteDouble(list, 7, colourIndexMin);
    list.SetBoolRes(kList, 8, fitMagnitudeRange, false);
    WriteDouble(list, 9, magnitudeMax);
    WriteDouble(list, 10, magnitudeMin);
    list.SetLongRes(kList, 11, dotSize, false);
    list.SetBoolRes(kList, 12, showLabels, false);
    list.SetBoolRes(kList, 13, dimLines, false);
    WriteDouble(list, 14, dimFactor);
    list.SetBoolRes(kList, 15, showGrid, false);
    list.SetLongRes(kList, 16, horizontalAxis, false);
    list.SetBoolRes(kList, 17, showMainSequence, false);
    list.SetBoolRes(kList, 18, showRegionLabels, false);
    list.SetColorRes(kList, 20, axisColour, false);
    list.SetLongRes(kList, 21, markerSize, false);
    list.SetColorRes(kList, 22, markerColour, false);
}

void THRDiagramSettings::ReadFromValueList(const TValueList& list)
{
    windowPlacement.top = 100;
    windowPlacement.left = 100;
    windowPlacement.zoomed = false;
    windowPlacement.hidden = false;
    LStr255 text;
    if (list.GetStringRes(kList, 1, text))
        ReadPlacement(text.ToStdString(), windowPlacement);
    ReadBool(list, 2, reservedFlag);
    ReadBool(list, 3, absoluteMagnitudes);
    if (list.GetStringRes(kList, 4, text))
        font.SetName(text);
    int32_t size = 0;
    if (list.GetLongRes(kList, 5, size))
        font.SetSize(size);
    list.GetDoubleRes(kList, 6, colourIndexMax);
    list.GetDoubleRes(kList, 7, colourIndexMin);
    ReadBool(list, 8, fitMagnitudeRange);
    list.GetDoubleRes(kList, 9, magnitudeMax);
    list.GetDoubleRes(kList, 10, magnitudeMin);
    list.GetLongRes(kList, 11, dotSize);
    ReadBool(list, 12, showLabels);
    ReadBool(list, 13, dimLines);
    list.GetDoubleRes(kList, 14, dimFactor);
    ReadBool(list, 15, showGrid);
    list.GetLongRes(kList, 16, horizontalAxis);
    ReadBool(list, 17, showMainSequence);
    ReadBool(list, 18, showRegionLabels);
    list.GetColorRes(kList, 20, axisColour);
    list.GetLongRes(kList, 21, markerSize);
    list.GetColorRes(kList, 22, markerColour);
}

THRDiagramSettings& GetHRDiagramSettings()
{
    static THRDiagramSettings* settings = [] {
        auto* made = new THRDiagramSettings;
        made->SetDefaults();
        made->windowPlacement = SHRWindowPlacement{};
        made->font = TFontFace();
        return made;
    }();
    return *settings;
}
