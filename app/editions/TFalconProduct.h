#pragma once
// The Falcon edition (letter "p"): the full desktop edition.

#include "app/editions/EditionWindows.h"
#include "framework/product/TProduct.h"

class TFalconProduct : public TProduct {
public:
    explicit TFalconProduct(bool variantFlag);
    ~TFalconProduct() override;

    void MakeMenuBar() override;
    void AddSidePanels(TScene& scene, TSceneTabs* tabs, LCommander* tabsCommander) override
    {
        AddEditionPanels(*this, scene, tabs, tabsCommander, FalconPanels());
    }
    void SetUpDocumentWindow(TBaseWindow& skyWindow, LWindow&, TScene* scene) override
    {
        SetUpWindowByDefault(skyWindow, scene);
    }
    bool AreAllControlsShown(LWindow& window) override { return AreAllControlsShownByDefault(window); }
    void ToggleAllControls(LWindow& window) override { ToggleAllControlsByDefault(AreAllControlsShown(window), window); }
    void RememberPanelWidths(TScene* scene) override { RememberPanelWidthsByDefault(scene); }

    int16_t GetStringListID() const override { return 5012; }
    char GetEditionLetter() const override { return 'p'; }
    void ApplyPreferenceDefaults(TPreferences& prefs) const override;
    bool HasEphemerisGenerator() const override { return true; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1063;
        return false;
    }
    int16_t GetSplashWindowID() const override { return 3012; }
    int16_t GetPreferencesDialogID() const override { return 4010; }
    double GetFirstJulianDate() const override { return -34802846.5; }
    double GetLastJulianDate() const override { return 38245309.5; }
    int16_t GetHorizonOptionsPanelID() const override { return 1116; }
    int16_t GetPlanetWindowID() const override { return 936; }
    int16_t GetLocationWindowID() const override { return 2002; }
    double GetMaxObserverDistance() const override { return 1e30; }
    int32_t GetDefaultURLNumber() const override { return 20; }
    bool HasAdvancedFeatures() const override { return true; }
    bool AllowsCustomDataLayers() const override { return true; }
    bool HasFieldOfViewIndicators() const override { return true; }
    bool HasObservingLog() const override { return true; }
    bool HasHorizonScenery() const override { return true; }
    bool CanSaveHorizonProfiles() const override { return true; }
    bool CanExportQuickTimeVR() const override { return true; }
    bool HasThemes() const override { return true; }
    bool HasZoomPresets() const override { return true; }
    bool OffersCentringChoices() const override { return true; }
    bool CollectsObjectsAtPoint() const override { return true; }
    bool HasFindCategory27() const override { return true; }
    bool HasInfoPanelGroup12() const override { return true; }
    bool HasTimeMenuItemA() const override { return true; }
    bool HasTimeMenuItemB() const override { return true; }
    bool HasSelectionMenuItem19() const override { return true; }
    bool HasSelectionMenuItem72() const override { return true; }
    bool HasPlanetMenuExtras() const override { return true; }
    bool HasPlanetMenuItem40() const override { return true; }
    bool HasPlanetMenuItem7() const override { return true; }
};
