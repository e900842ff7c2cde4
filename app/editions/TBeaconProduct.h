#pragma once
// The Beacon edition (letter "a"): the single-machine dome-display edition; shares several answers with the dome editions.

#include "framework/product/InfoOptionsAdjustment.h"
#include "app/editions/EditionWindows.h"
#include "framework/product/TProduct.h"

class TBeaconProduct : public TProduct {
public:
    TBeaconProduct();
    ~TBeaconProduct() override;

    void MakeMenuBar() override;
    void SetUpDocumentWindow(TBaseWindow& skyWindow, LWindow&, TScene* scene) override
    {
        SetUpBeaconWindow(skyWindow, scene);
    }
    bool AreAllControlsShown(LWindow& window) override { return AreAllControlsShownByDefault(window); }
    void ToggleAllControls(LWindow& window) override { ToggleAllControlsByDefault(AreAllControlsShown(window), window); }
    void RememberPanelWidths(TScene* scene) override { RememberPanelWidthsByDefault(scene); }

    int16_t GetStringListID() const override { return 5023; }
    char GetEditionLetter() const override { return 'a'; }
    void ApplyPreferenceDefaults(TPreferences& prefs) const override;
    void AdjustInfoOptions(InfoOptionsAdjustment& ioOptions) const override { ioOptions.SetInfoShown(true); }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1072;
        return false;
    }
    int16_t GetSplashWindowID() const override { return 3018; }
    int16_t GetPreferencesDialogID() const override { return 4005; }
    double GetFirstJulianDate() const override { return -34802846.5; }
    double GetLastJulianDate() const override { return 38245309.5; }
    int16_t GetHorizonOptionsPanelID() const override { return 1116; }
    int16_t GetLocationWindowID() const override { return 2002; }
    int32_t GetMaxOpenDocuments() const override { return 1; }
    double GetMaxObserverDistance() const override { return 1e30; }
    int32_t GetDomePort() const override { return GetSecondDomePortPreference(); }
    bool UsesDomeViewMode() const override { return GetDomeViewPreference(); }
    bool SkipsFrameRateReductions() const override { return true; }
    bool SyncsDocumentsToDome() const override { return true; }
    uint8_t GetDefaultMovieCacheMode() const override { return 1; }
    int32_t GetDefaultURLNumber() const override { return 20; }
    void AdjustHoverInfoDefault(bool& ioOn) const override { ioOn = false; }
    bool HasAdvancedFeatures() const override { return true; }
    bool AllowsCustomDataLayers() const override { return true; }
    bool HasFieldOfViewIndicators() const override { return true; }
    bool HasHorizonScenery() const override { return true; }
    bool CanSaveHorizonProfiles() const override { return true; }
    bool HasZoomPresets() const override { return true; }
    bool OffersCentringChoices() const override { return true; }
    bool CollectsObjectsAtPoint() const override { return true; }
    bool HasFindCategory27() const override { return true; }
    bool HasInfoPanelGroup12() const override { return true; }
    bool HasSelectionMenuItem19() const override { return true; }
    bool HasPlanetMenuItem40() const override { return true; }
    bool HasPlanetMenuItem7() const override { return true; }
};
