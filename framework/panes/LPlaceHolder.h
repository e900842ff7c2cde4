#pragma once
// A view that lends its place to another pane for a while: it adopts the pane, sizes and places
// it by an alignment code, and gives it back to its former superview with its former geometry.

#include "framework/panes/LView.h"

#include <vector>

// Alignment codes: (code & 12) 12 right, 8 left, 4 centred, 0 fill the width; (code & 3) 3
// bottom, 2 top, 1 centred, 0 fill the height; -1 the placeholder's default.
constexpr int16_t kAlignDefault = -1;

class LPlaceHolder : public LView {
public:
    static constexpr OSType kClassID = FourCC("plac");

    LPlaceHolder(const PaneSettings& pane, const ViewSettings& view, int16_t defaultAlignment);
    explicit LPlaceHolder(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // Gives the occupant back first; the occupant outlives the placeholder.
    ~LPlaceHolder() override;

    void CountPanels(uint32_t& outAcross, uint32_t& outDown) const override;
    bool ScrollToPanel(uint32_t across, uint32_t down) override;

    void InstallOccupant(LPane* pane, int16_t alignment = kAlignDefault);
    // The occupant, back in its former superview with its former geometry; null when empty.
    LPane* RemoveOccupant();
    LPane* GetOccupant() const { return mOccupant; }

private:
    LPane* mOccupant = nullptr;     // not owned
    LView* mFormerSuper = nullptr;  // not owned
    std::vector<unsigned char> mSavedGeometry;
    int16_t mDefaultAlignment = 0;
};
