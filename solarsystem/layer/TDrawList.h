#pragma once
// The bodies of one frame in painter's order: the per-frame walk of the body tree appends one
// entry for every body with something to draw, the planet layer sorts the list once (farthest
// first) and has each entry draw its body, with its children's orbits in two halves around it,
// its paths and target marks, and its part in the scene's hit test.

#include "bodies/draw/BodyDrawList.h"
#include "math/Points.h"

#include <cstdint>
#include <memory>
#include <vector>

class LayerScene;
class TBodyScene;
class TDynamicPlanet;

class TDrawListObject {
public:
    TDrawListObject(const FPoint& windowPoint, double depth);
    virtual ~TDrawListObject() = default;
    TDrawListObject(const TDrawListObject&) = delete;
    TDrawListObject& operator=(const TDrawListObject&) = delete;

    // The fast flag is true while the user drags, scrolls or zooms; area is the part redrawn.
    virtual void Draw(TBodyScene& scene, LayerScene& frame, bool fast, const TRect32& area) = 0;

    const FPoint& GetWindowPoint() const { return mWindowPoint; }
    // AU from the observer (the horizon distance while the observer is near the body); never
    // negative or NaN.
    double GetDepth() const { return mDepth; }

private:
    FPoint mWindowPoint;
    double mDepth;
};

class TPlanetToDraw : public TDrawListObject {
public:
    // One year of light in AU.
    static constexpr double kLightYearsPerAU = 1.581284301127236e-05;

    TPlanetToDraw(const FPoint& windowPoint, double depth, bool drawPaths, bool drawBody, bool drawTargets,
                  TDynamicPlanet* body);
    void Draw(TBodyScene& scene, LayerScene& frame, bool fast, const TRect32& area) override;

    TDynamicPlanet* GetBody() const { return mBody; }
    bool DrawsPaths() const { return mDrawPaths; }
    bool DrawsBody() const { return mDrawBody; }
    bool DrawsTargets() const { return mDrawTargets; }

private:
    TDynamicPlanet* mBody; // the situation's tree owns it
    bool mDrawPaths;
    bool mDrawBody;
    bool mDrawTargets;
};

class TDrawList : public TBodyDrawListSink {
public:
    // An entry is made only when one of its flags is set; a NaN or negative depth becomes 0.
    void AddEntry(const FPoint& windowPoint, double depth, bool drawPaths, bool drawBody, bool drawTargets,
                  TDynamicPlanet* body) override;
    void Append(std::unique_ptr<TDrawListObject> entry);
    // +1 when b's depth is greater than a's, -1 when smaller, 0 when equal.
    static int Compare(const TDrawListObject& a, const TDrawListObject& b);
    // Farthest first; entries of equal depth in no particular order.
    void Sort();

    int32_t GetCount() const { return int32_t(mEntries.size()); }
    // 0-based.
    TDrawListObject& GetAt(int32_t index) const { return *mEntries[size_t(index)]; }
    // Takes the entry out of the list; the caller owns it.
    std::unique_ptr<TDrawListObject> Remove(int32_t index);

private:
    std::vector<std::unique_ptr<TDrawListObject>> mEntries;
};

// The orbits of a body's children whose kind is shown and whose orbit switch is on or still
// fading: prepared for the scene (which the body records), drawn in one pass (1 before the body,
// 2 after it, which also releases the frame's drawers).
bool HasShownChildOrbit(TDynamicPlanet& body);
void PrepareChildOrbits(TDynamicPlanet& body, TBodyScene& scene);
void DrawChildOrbits(TDynamicPlanet& body, TBodyScene& scene, int32_t pass);
