#pragma once
// The Ardent edition (letter "k"): the entry edition: a short date range, a coarse zoom limit, one document at a time.

#include "app/editions/EditionWindows.h"
#include "framework/product/TProduct.h"

class TArdentProduct : public TProduct {
public:
    explicit TArdentProduct(bool variantFlag);
    ~TArdentProduct() override;

    void MakeMenuBar() override;
    void AddSidePanels(TScene& scene, TSceneTabs* tabs, LCommander* tabsCommander) override
    {
        AddEditionPanels(*this, scene, tabs, tabsCommander, ArdentPanels());
    }
    void SetUpDocumentWindow(TBaseWindow& skyWindow, LWindow&, TScene* scene) override
    {
        SetUpWindowByDefault(skyWindow, scene);
    }
    bool AreAllControlsShown(LWindow& window) override { return AreAllControlsShownByDefault(window); }
    void ToggleAllControls(LWindow& window) override { ToggleAllControlsByDefault(AreAllControlsShown(window), window); }
    void RememberPanelWidths(TScene* scene) override { RememberPanelWidthsByDefault(scene); }

    int16_t GetStringListID() const override { return 5010; }
    char GetEditionLetter() const override { return 'k'; }
    void ApplyPreferenceDefaults(TPreferences& prefs) const override;
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1060;
        return false;
    }
    int16_t GetSplashWindowID() const override { return 3010; }
    int16_t GetPreferencesDialogID() const override { return 4020; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 2816788.5; }
    int16_t GetHorizonOptionsPanelID() const override { return 1123; }
    int16_t GetEventsPanelRowID() const override { return 957; }
    int16_t GetLocationWindowID() const override { return 2000; }
    int32_t GetMaxOpenDocuments() const override { return 1; }
    // Zooming stops at 2 degrees whatever the fine-zoom argument.
    double GetMinFieldOfView(bool) const override { return 0.03490658503988659; }
    double GetMaxObserverDistance() const override { return 1e30; }
    bool AllowsCustomDataLayers() const override { return true; }
    bool HasElevationMenuItem() const override { return false; }
    bool AllowsAngleMeasureTool() const override { return false; }
    bool KeepsHorizonLevel() const override { return false; }
};
