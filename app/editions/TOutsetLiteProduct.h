#pragma once
// The Outset Lite edition (letter "g"): the smaller dome controller; answers as Outset except where noted.

#include "app/editions/TOutsetProduct.h"

class TOutsetLiteProduct : public TOutsetProduct {
public:
    TOutsetLiteProduct();
    ~TOutsetLiteProduct() override;

    void MakeMenuBar() override;
    void SetUpDocumentWindow(TBaseWindow&, LWindow& panelWindow, TScene* scene) override
    {
        SetUpOutsetLiteWindow(panelWindow, scene);
    }
    // Outset Lite shares Outset's remembered sizes but hides and shows as the plain window does.
    bool AreAllControlsShown(LWindow& window) override { return AreAllControlsShownByDefault(window); }
    void ToggleAllControls(LWindow& window) override { ToggleAllControlsByDefault(AreAllControlsShown(window), window); }

    int16_t GetStringListID() const override { return 5018; }
    char GetEditionLetter() const override { return 'g'; }
    void ApplyPreferenceDefaults(TPreferences& prefs) const override;
    void AdjustInfoOptions(InfoOptionsAdjustment& ioOptions) const override { ioOptions.SetInfoShown(false); }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1065;
        return false;
    }
    int16_t GetPreferencesDialogID() const override { return 4007; }
    bool CanExportQuickTimeVR() const override { return false; }
    bool HasSelectionMenuItem19() const override { return false; }
    bool AllowsAngleMeasureTool() const override { return false; }
};
