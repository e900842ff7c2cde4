#pragma once
// The watchers of what a scene draws. At the start of every draw the scene asks the installed
// hook whether it wants this frame's objects (and their one-line texts); while it does, the
// layers offer each drawn object as a record. The selection, the object under the pointer and
// every frame step reach the same hook. With no hook installed each question costs one test.

#include <cstdint>

class LayerScene;
class TSelection;

// One drawn object, as the layers describe it to the hooks.
struct SDrawnObjectRecord {
    double direction[3] = {0.0, 0.0, 0.0}; // unit vector from the observer, equatorial J2000
    int32_t designationNumber = 0;
    uint32_t catalogueCode = 0;            // four characters, e.g. "  HT" for the bright stars
    int32_t magnitudeHundredths = 999;
    int32_t colourIndexThousandths = -32768; // -32768: no colour index
    int32_t parallaxUnits = 0;               // 0.05 milliarcsecond
    int16_t windowV = 0;
    int16_t windowH = 0;
    const unsigned char* text = nullptr;     // a length-prefixed line, or null
    bool hasParallax = false;
    LayerScene* scene = nullptr;
};

constexpr uint32_t kBrightStarCatalogueCode = (uint32_t(' ') << 24) | (uint32_t(' ') << 16) | (uint32_t('H') << 8) | 'T';

// What a hook asks of one draw.
struct SFrameHookRequest {
    bool wantObjects = false;
    bool wantTexts = false;
};

class TDrawnObjectHook {
public:
    virtual ~TDrawnObjectHook() = default;
    virtual SFrameHookRequest BeginFrame(LayerScene& scene) = 0;
    virtual void OfferObject(const SDrawnObjectRecord& record) = 0;
    // The one selected object of a scene's situation, or the object under the pointer; null
    // selections are not passed.
    virtual void NotifySelection(LayerScene& scene, const TSelection& selection) = 0;
    virtual void NotifyPointedObject(LayerScene& scene, const TSelection& selection) = 0;
    virtual void FrameStep(LayerScene& scene) = 0;
};

// The program's hook (null: none); not owned.
void SetDrawnObjectHook(TDrawnObjectHook* hook);
TDrawnObjectHook* GetDrawnObjectHook();

// The scene's questions and offers; each does nothing without a hook.
SFrameHookRequest BeginFrameHooks(LayerScene& scene);
void OfferDrawnObject(const SDrawnObjectRecord& record);
void BroadcastFrameStep(LayerScene& scene);
void BroadcastSelection(LayerScene& scene, const TSelection* selection);
void BroadcastPointedObject(LayerScene& scene, const TSelection* selection);
