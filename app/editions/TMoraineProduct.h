#pragma once
// The Moraine edition (letter "t"): the edition built around the three-dimensional datasets.

#include "app/editions/EditionWindows.h"
#include "framework/product/TProduct.h"

class TMoraineProduct : public TProduct {
public:
    explicit TMoraineProduct(bool variantFlag);
    ~TMoraineProduct() override;

    void MakeMenuBar() override;
    void SetUpDocumentWindow(TBaseWindow& skyWindow, LWindow&, TScene* scene) override
    {
        SetUpWindowByDefault(skyWindow, scene);
    }
    bool AreAllControlsShown(LWindow& window) override { return AreAllControlsShownByDefault(window); }
    void ToggleAllControls(LWindow& window) override { ToggleAllControlsByDefault(AreAllControlsShown(window), window); }
    void RememberPanelWidths(TScene* scene) override { RememberPanelWidthsByDefault(scene); }

    int16_t GetStringListID() const override { return 5015; }
    char GetEditionLetter() const override { return 't'; }
    void ApplyPreferenceDefaults(TPreferences& prefs) const override;
    // "Verdana" 14 in the edition's own colour, with only the distances.
    void AdjustInfoOptions(InfoOptionsAdjustment& ioOptions) const override;
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1068;
        return false;
    }
    int16_t GetSplashWindowID() const override { return 3017; }
    int16_t GetPreferencesDialogID() const override { return 4035; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 5373484.5; }
    int16_t GetLocationWindowID() const override { return 2001; }
    double Get3dLayerMinDistance() const override { return 0.0; }
    bool ChecksForUpdatesByDefault() const override { return false; }
    bool OmitsSelectionMenuItem80() const override { return false; }
    bool AllowsAngleMeasureTool() const override { return false; }
    bool KeepsHorizonLevel() const override { return false; }
    bool AsksHomeLocationAtFirstRun() const override { return false; }
    void GetTabTextColour(RGBColor& outColour) const override { outColour = RGBColor{0x4B4B, 0x8B8B, 0xDCDC}; }
    void GetInfoTextColour(RGBColor& outColour) const override { outColour = RGBColor{0xD0D0, 0xCFCF, 0x0303}; }
    // Every tool that would act on the sky scrolls the view.
    void AdjustMouseTool(char& ioTool) const override;
};
