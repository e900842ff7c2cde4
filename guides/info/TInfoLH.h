#pragma once
// The on-screen information's handler (id and draw order 60000, drawn over every other layer):
// two information options sets, one information layer per situation, and the thirteen line
// texts that the column's writers fill. The texts are preferences (keys of 10102 without the
// options' prefix, defaults of 10036), shared by every sky view.

#include "foundation/strings/LString.h"
#include "layers/framework/TLayerHandler.h"

#include <array>
#include <cstdint>

struct ScanHooks;

class TInfoLH : public TLayerHandler
{
public:
    static constexpr int32_t kID = 60000;
    static constexpr int kLineTextCount = 13;
    // The texts' numbers (1-based).
    enum : int {
        kViewCentreText = 9,
        kFieldOfViewText = 10,
        kLimitingMagnitudeText = 11,
        kSelectionDistanceText = 12,
        kObserverDistanceText = 13,
    };

    // The texts stay empty until InitDefaults.
    TInfoLH();

    TLayer* MakeLayer(LayerSituation* situation) override;
    // A key that is absent or empty keeps its text.
    void ReadFromValueList(TValueList& values) override;
    void WriteToValueList(TValueList& values) override;
    void InitDefaults() override;

    // Text 1 to 13; an empty text outside.
    const LString& GetLineText(int number) const;
    void SetLineText(int number, const LString& text);

private:
    std::array<LStr255, kLineTextCount> mLineTexts;
};

// Puts the handler into the data-folder scan's built-in maker (chained to the one it finds).
void InstallInfoHandler(ScanHooks& hooks);
