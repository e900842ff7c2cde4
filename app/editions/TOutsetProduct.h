#pragma once
// The Outset edition (letter "d"): the machine that drives a dome's renderers.

#include "app/editions/EditionWindows.h"
#include "framework/product/InfoOptionsAdjustment.h"
#include "framework/product/TProduct.h"

class TOutsetProduct : public TProduct {
public:
    TOutsetProduct();
    ~TOutsetProduct() override;

    void MakeMenuBar() override;
    void SetUpDocumentWindow(TBaseWindow&, LWindow& panelWindow, TScene* scene) override
    {
        SetUpOutsetWindow(panelWindow, scene);
    }
    bool AreAllControlsShown(LWindow& window) override { return AreAllOutsetControlsShown(window); }
    void ToggleAllControls(LWindow& window) override { ToggleAllOutsetControls(AreAllControlsShown(window), window); }
    void RememberPanelWidths(TScene* scene) override { RememberOutsetPanelWidths(scene); }

    int16_t GetStringListID() const override { return 5013; }
    char GetEditionLetter() const override { return 'd'; }
    void ApplyPreferenceDefaults(TPreferences& prefs) const override;
    void AdjustInfoOptions(InfoOptionsAdjustment& ioOptions) const override { ioOptions.SetInfoShown(false); }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1071;
        return false;
    }
    int16_t GetSplashWindowID() const override { return 3013; }
    int16_t GetPreferencesDialogID() const override { return 4005; }
    double GetFirstJulianDate() const override { return -34802846.5; }
    double GetLastJulianDate() const override { return 38245309.5; }
    int16_t GetHorizonOptionsPanelID() const override { return 1116; }
    int16_t GetLocationWindowID() const override { return 2002; }
    int32_t GetMaxOpenDocuments() const override { return 1; }
    double GetMaxObserverDistance() const override { return 1e30; }
    int16_t GetTimeFieldGap() const override { return 3; }
    int16_t GetTimeGroupGap() const override { return 6; }
    bool IsDomeEdition() const override { return true; }
    bool IsDomeController() const override { return true; }
    bool UsesDomeViewMode() const override { return GetDomeViewPreference(); }
    bool SkipsFrameRateReductions() const override { return true; }
    bool SyncsDocumentsToDome() const override { return true; }
    uint8_t GetDefaultMovieCacheMode() const override { return 1; }
    int32_t GetDefaultURLNumber() const override { return 20; }
    void AdjustHoverInfoDefault(bool& ioOn) const override { ioOn = true; }
    bool IsDomeLinkOn() const override { return GetApplicationDomeLinkSwitch(); }
    bool GetDomeViewPreference() const override { return GetApplicationDomeViewPreference(); }
    bool HasAdvancedFeatures() const override { return true; }
    bool AllowsCustomDataLayers() const override { return true; }
    bool HasFieldOfViewIndicators() const override { return true; }
    bool HasHorizonScenery() const override { return true; }
    bool CanSaveHorizonProfiles() const override { return true; }
    bool CanExportQuickTimeVR() const override { return true; }
    bool HasThemes() const override { return true; }
    bool HasContinentOutlinesLayer() const override { return true; }
    bool HasZoomPresets() const override { return true; }
    bool OffersCentringChoices() const override { return true; }
    bool CollectsObjectsAtPoint() const override { return true; }
    bool HasFindCategory27() const override { return true; }
    bool HasInfoPanelGroup12() const override { return true; }
    bool HasSelectionMenuItem19() const override { return true; }
    bool HasPlanetMenuExtras() const override { return true; }
    bool HasPlanetMenuItem40() const override { return true; }
    bool HasPlanetMenuItem7() const override { return true; }
};
