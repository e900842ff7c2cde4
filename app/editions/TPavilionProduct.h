#pragma once
// The Pavilion edition (letter "i"): the edition for public exhibits.

#include "framework/product/InfoOptionsAdjustment.h"
#include "app/editions/EditionWindows.h"
#include "framework/product/TProduct.h"

class TPavilionProduct : public TProduct {
public:
    TPavilionProduct();
    ~TPavilionProduct() override;

    void MakeMenuBar() override;
    void AddSidePanels(TScene& scene, TSceneTabs* tabs, LCommander*) override { SetSceneTabView(scene, tabs); }
    void SetUpDocumentWindow(TBaseWindow& skyWindow, LWindow&, TScene* scene) override
    {
        SetUpPavilionWindow(skyWindow, scene);
    }
    bool AreAllControlsShown(LWindow& window) override { return AreAllControlsShownByDefault(window); }
    void ToggleAllControls(LWindow& window) override { ToggleAllControlsByDefault(AreAllControlsShown(window), window); }
    void RememberPanelWidths(TScene* scene) override { RememberPanelWidthsByDefault(scene); }

    int16_t GetStringListID() const override { return 5017; }
    char GetEditionLetter() const override { return 'i'; }
    void ApplyPreferenceDefaults(TPreferences& prefs) const override;
    void AdjustInfoOptions(InfoOptionsAdjustment& ioOptions) const override { ioOptions.SetInfoShown(false); }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1064;
        return false;
    }
    int16_t GetSplashWindowID() const override { return 3016; }
    int16_t GetPreferencesDialogID() const override { return 4005; }
    double GetFirstJulianDate() const override { return -34802846.5; }
    double GetLastJulianDate() const override { return 38245309.5; }
    int16_t GetHorizonOptionsPanelID() const override { return 1116; }
    int16_t GetLocationWindowID() const override { return 2002; }
    int32_t GetMaxOpenDocuments() const override { return 1; }
    double GetMaxObserverDistance() const override { return 1e30; }
    int32_t GetDefaultURLNumber() const override { return 20; }
    bool AllowsAngleMeasureTool() const override { return false; }
    // Every tool that would change the view or measure selects instead.
    void AdjustMouseTool(char& ioTool) const override;
    bool HasAdvancedFeatures() const override { return true; }
    bool AllowsCustomDataLayers() const override { return true; }
    bool HasFieldOfViewIndicators() const override { return true; }
    bool HasZoomPresets() const override { return true; }
    bool OffersCentringChoices() const override { return true; }
    bool CollectsObjectsAtPoint() const override { return true; }
    bool HasFindCategory27() const override { return true; }
    bool HasInfoPanelGroup12() const override { return true; }
    bool HasTimeMenuItemA() const override { return true; }
    bool HasTimeMenuItemB() const override { return true; }
    bool HasPlanetMenuItem7() const override { return true; }
};
