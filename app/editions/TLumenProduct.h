#pragma once
// The Lumen edition (letter "y"): the general edition with the smaller feature set.

#include "app/editions/EditionWindows.h"
#include "framework/product/TProduct.h"

class TLumenProduct : public TProduct {
public:
    explicit TLumenProduct(bool variantFlag);
    ~TLumenProduct() override;

    void MakeMenuBar() override;
    void AddSidePanels(TScene& scene, TSceneTabs* tabs, LCommander* tabsCommander) override
    {
        AddEditionPanels(*this, scene, tabs, tabsCommander, LumenPanels());
    }
    void SetUpDocumentWindow(TBaseWindow& skyWindow, LWindow&, TScene* scene) override
    {
        SetUpWindowByDefault(skyWindow, scene);
    }
    bool AreAllControlsShown(LWindow& window) override { return AreAllControlsShownByDefault(window); }
    void ToggleAllControls(LWindow& window) override { ToggleAllControlsByDefault(AreAllControlsShown(window), window); }
    void RememberPanelWidths(TScene* scene) override { RememberPanelWidthsByDefault(scene); }

    int16_t GetStringListID() const override { return 5011; }
    char GetEditionLetter() const override { return 'y'; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1061;
        return false;
    }
    int16_t GetSplashWindowID() const override { return 3011; }
    int16_t GetPreferencesDialogID() const override { return 4000; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 5373484.5; }
    int16_t GetLocationWindowID() const override { return 2001; }
    double GetMaxObserverDistance() const override { return 1e30; }
    bool HasFieldOfViewIndicators() const override { return true; }
    bool HasFindCategory27() const override { return true; }
    bool HasPlanetMenuExtras() const override { return true; }
    bool HasPlanetMenuItem7() const override { return true; }
};
