#pragma once
// One layer's name candidates for a picture, at most a capacity of them in ascending key order
// (the smaller key the more important); measured, placed without overlap in the scene's registry
// together with every other list, and drawn with the less important names fainter.

#include "foundation/streams/StreamRecords.h"
#include "render/labels/TLabelPassScene.h"
#include "render/labels/TNameDrawer.h"

#include <cstdint>
#include <vector>

class TNameList {
public:
    TNameList(int32_t capacity, const TLabelFace& face, const RGBColor& colour, bool placed,
              int32_t ownerIdentifier, int32_t ownerValue);
    virtual ~TNameList();
    TNameList(const TNameList&) = delete;
    TNameList& operator=(const TNameList&) = delete;

    // Adds a candidate; answers INT_MAX while the list is within its capacity, else the largest
    // key still kept after the largest was dropped (INT_MIN when no candidate could be made).
    // A list of capacity 0 still keeps one candidate. The text is cut to 255 characters.
    int32_t AddCandidate(const FPoint& point, const unsigned char* text, int32_t key,
                         bool symbolFirst, float offset, int32_t identifier, int32_t sizeReduction,
                         bool mayMove, double intensity);
    void SetRotatedLayout() { mRotatedLayout = true; }
    // The scene's general label drawing passes over such a list: its owner has its names drawn
    // (one by one, or all at once through the scene).
    void SetDrawnOnRequest() { mDrawnOnRequest = true; }
    bool IsDrawnOnRequest() const { return mDrawnOnRequest; }

    // Measure every candidate and set its label area (plain: beside the point; rotated: below
    // it, turned about the view centre where the scene turns names).
    void ComputeRects(TLabelPassScene& scene, int32_t markerStyle);
    void ComputeRotatedRects(TLabelPassScene& scene);

    void DrawAll(TLabelPassScene& scene, bool skipRotated, bool dimming);
    void DrawName(int32_t identifier, TLabelPassScene& scene, bool dimming);
    void DeactivateSelectedNames(int32_t context, const std::vector<const TNamedSelection*>* objects);
    void RemoveSelectedName(const TNamedSelection* object, int32_t context);

    int32_t GetCount() const { return mCount; }
    TNameDrawer* GetFirst() const { return mFirst; }
    bool IsPlaced() const { return mPlaced; }
    int32_t GetOwnerIdentifier() const { return mOwnerIdentifier; }
    int32_t GetOwnerValue() const { return mOwnerValue; }
    void SetBrightness(double brightness) { mBrightness = brightness; }

private:
    void PrepareDrawing(TLabelPassScene& scene, float& outUp, FRect& outView, TGLColour& outColour);
    void DrawNode(TLabelPassScene& scene, TNameDrawer& name, float& ioUp, const FRect& view,
                  double scale, const TGLColour& colour, bool dimming);
    // Sets the port's size for a candidate drawn sizeReduction points smaller.
    void UseCandidateSize(TLabelTextPort& port, int32_t sizeReduction, double scale,
                          int16_t& ioSizeInUse, TLabelFontMetrics& outMetrics) const;

    int32_t mOwnerIdentifier;
    int32_t mOwnerValue;
    TLabelFace mFace;
    double mBrightness = 1.0;
    int32_t mCount = 0;
    int32_t mCapacity;
    TNameDrawer* mFirst = nullptr;
    int16_t mMarkerHalf = 0;
    int16_t mMarkerQuarter = 0;
    bool mPlaced;
    TLabelFace mWorkingFace;
    RGBColor mColour;
    bool mRotatedLayout = false;
    bool mDrawnOnRequest = false;
};

// Shell sort by ascending key; equal keys keep their order within a pass.
void SortNameCandidates(TNameDrawer** candidates, int32_t count);
// Offers each candidate's area to the registry in order; a blocked one that may move tries one
// other place; what finds no room becomes inactive.
void PlaceNameCandidates(TRealEstateRegistry& registry, TNameDrawer** candidates, int32_t count,
                         double textScale);
