// Name candidates: adding, measuring, sorting, placing and drawing.
#include "render/labels/TNameList.h"

#include "render/labels/LabelDrawing.h"
#include "render/labels/TRealEstateRegistry.h"
#include "render/projection/SaturatingCast.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

TNameList::TNameList(int32_t capacity, const TLabelFace& face, const RGBColor& colour,
                     bool placed, int32_t ownerIdentifier, int32_t ownerValue)
    : mOwnerIdentifier(ownerIdentifier),
      mOwnerValue(ownerValue),
      mFace(face),
      mCapacity(capacity),
      mPlaced(placed),
      mWorkingFace(face),
      mColour(colour)
{
}

TNameList::~TNameList()
{
    while (mFirst != nullptr) {
        TNameDrawer* next = mFirst->next;
        delete mFirst;
        mFirst = next;
    }
}

int32_t TNameList::AddCandidate(const FPoint& point, const unsigned char* text, int32_t key,
                                bool symbolFirst, float offset, int32_t identifier,
                                int32_t sizeReduction, bool mayMove, double intensity)
{
    TNameDrawer* name = new (std::nothrow)
        TNameDrawer(point, text, key, symbolFirst, offset, identifier, sizeReduction, mayMove,
                    intensity);
    if (name == nullptr)
        return INT_MIN;
    ++mCount;
    if (mFirst == nullptr) {
        mFirst = name;
        return INT_MAX;
    }
    TNameDrawer** link = &mFirst;
    while (*link != nullptr && (*link)->key < key)
        link = &(*link)->next;
    name->next = *link;
    *link = name;
    if (mCount <= mCapacity)
        return INT_MAX;
    // Drop the last (the largest key) and answer the largest key still kept.
    TNameDrawer** last = &mFirst;
    TNameDrawer* beforeLast = nullptr;
    while ((*last)->next != nullptr) {
        beforeLast = *last;
        last = &(*last)->next;
    }
    delete *last;
    *last = nullptr;
    --mCount;
    return beforeLast != nullptr ? beforeLast->key : mFirst->key;
}

void TNameList::UseCandidateSize(TLabelTextPort& port, int32_t sizeReduction, double scale,
                                 int16_t& ioSizeInUse, TLabelFontMetrics& outMetrics) const
{
    const int16_t size = int16_t(
        SaturatingTrunc((double(mFace.size) - sizeReduction) * scale, 1, 32767, 1));
    if (size != ioSizeInUse) {
        port.SetTextSize(size);
        ioSizeInUse = size;
    }
    port.GetFontMetrics(outMetrics);
}

void TNameList::ComputeRects(TLabelPassScene& scene, int32_t markerStyle)
{
    if (mFirst == nullptr)
        return;
    TLabelTextPort& port = scene.GetTextPort();
    const double scale = scene.GetTextScale();
    port.ApplyFace(mFace, scale);
    int16_t sizeInUse = port.GetTextSize();
    const int32_t style = mPlaced ? markerStyle : 0;
    float gap = 0.0f;
    if (style != 0) {
        const int32_t m = GetLabelLeadInWidth(true, scale);
        mMarkerHalf = int16_t(m / 2);
        mMarkerQuarter = int16_t(m / 4);
        gap = float(m);
    }
    FRect view;
    scene.GetViewRect(view);
    const FRect beyondRight(view.top, view.right, view.bottom, view.right + 3000.0f);
    for (TNameDrawer* name = mFirst; name != nullptr; name = name->next) {
        TLabelFontMetrics metrics;
        UseCandidateSize(port, name->sizeReduction, scale, sizeInUse, metrics);
        const float up = metrics.ascent - metrics.ascent / 3.0f;
        const float down = metrics.descent + metrics.ascent / 3.0f;
        name->placement = style != 0 ? 1 : 0;
        const LStr255 text(name->text.get());
        FRect r;
        r.left = name->point.h + name->offset;
        r.right = r.left + port.TextWidth(text) + gap;
        r.top = name->point.v - up;
        r.bottom = name->point.v + down;
        FRect meets;
        r.SetIntersection(beyondRight, meets);
        if (name->placement == 1 && !meets.IsEmpty()) {
            const float width = r.GetSpan(true);
            name->placement = 6;
            r.right = r.left - 2.0f * name->offset;
            r.left = r.right - width;
        }
        name->rect = TRotatedRect(r);
        name->rotated = false;
    }
}

void TNameList::ComputeRotatedRects(TLabelPassScene& scene)
{
    if (mFirst == nullptr)
        return;
    TLabelTextPort& port = scene.GetTextPort();
    const double scale = scene.GetTextScale();
    port.ApplyFace(mFace, scale);
    int16_t sizeInUse = port.GetTextSize();
    for (TNameDrawer* name = mFirst; name != nullptr; name = name->next) {
        TLabelFontMetrics metrics;
        UseCandidateSize(port, name->sizeReduction, scale, sizeInUse, metrics);
        const float height = metrics.ascent + metrics.descent;
        const float angle =
            scene.TurnsNamesAboutViewCentre() ? scene.GetAngleFromViewCentre(name->point) : 0.0f;
        const float d = name->offset + 3.0f + height / 2.0f;
        const FPoint centre{name->point.v + d * std::cos(-angle),
                            name->point.h + d * std::sin(-angle)};
        name->rect = TRotatedRect(angle, port.TextWidth(LStr255(name->text.get())), height, centre);
        name->rotated = true;
    }
}

void SortNameCandidates(TNameDrawer** candidates, int32_t count)
{
    int32_t h = 1;
    while (h <= count)
        h = 3 * h + 1;
    while (h / 3 > 0) {
        h /= 3;
        for (int32_t i = h; i < count; ++i) {
            TNameDrawer* moving = candidates[i];
            int32_t j = i;
            while (j >= h && candidates[j - h]->key > moving->key) {
                candidates[j] = candidates[j - h];
                j -= h;
            }
            candidates[j] = moving;
        }
    }
}

void PlaceNameCandidates(TRealEstateRegistry& registry, TNameDrawer** candidates, int32_t count,
                         double textScale)
{
    const int32_t markerSize = GetLabelLeadInWidth(true, textScale);
    for (int32_t i = 0; i < count; ++i) {
        TNameDrawer& name = *candidates[i];
        TRotatedRect collider(FRect(0, 0, 0, 0));
        auto* patch = new TRealEstatePatch(name.rect);
        bool taken = registry.TryReserve(patch, collider);
        if (!taken && name.mayMove && name.TryAlternative(collider, markerSize)) {
            delete patch;
            patch = new TRealEstatePatch(name.rect);
            taken = registry.TryReserve(patch, collider);
        }
        if (!taken) {
            name.active = false;
            delete patch;
        }
    }
}

void TNameList::PrepareDrawing(TLabelPassScene& scene, float& outUp, FRect& outView,
                               TGLColour& outColour)
{
    mWorkingFace = mFace;
    TLabelTextPort& port = scene.GetTextPort();
    port.ApplyFace(mWorkingFace, scene.GetTextScale());
    TLabelFontMetrics metrics;
    port.GetFontMetrics(metrics);
    outUp = metrics.ascent - metrics.ascent / 3.0f;
    outColour = TGLColour(mColour);
    if (scene.IsClippedDCDrawing() && !scene.IsColourPort())
        outColour = TGLColour(0, 0, 0, 1);
    else if (scene.IsDrawing())
        outColour.Invert();
    scene.GetViewRect(outView);
}

void TNameList::DrawNode(TLabelPassScene& scene, TNameDrawer& name, float& ioUp, const FRect& view,
                         double scale, const TGLColour& colour, bool dimming)
{
    if (!name.active)
        return;
    TGLColour c = colour;
    if (dimming && name.sizeReduction > 0)
        c.ScaleRGB(std::clamp(1.0f - 0.08f * float(name.sizeReduction), 0.1f, 1.0f));
    const double k = mBrightness * name.intensity;
    c.ScaleRGB(float(k));
    c.alpha = float(k);
    TLabelTextPort& port = scene.GetTextPort();
    const int32_t size = mFace.size - name.sizeReduction;
    if (size != mWorkingFace.size) {
        mWorkingFace.SetSize(size);
        port.ApplyFace(mWorkingFace, scale);
        TLabelFontMetrics metrics;
        port.GetFontMetrics(metrics);
        ioUp = metrics.ascent - metrics.ascent / 3.0f; // as measured, so names sit where placed
    }
    FPoint origin;
    name.rect.PointAlongLeftEdge(ioUp, origin);
    FRect meets;
    name.rect.GetBounds().SetIntersection(view, meets);
    if (meets.IsEmpty())
        return;
    const LStr255 text(name.text.get());
    if (name.symbolFirst)
        DrawLabelWithSymbolInitial(port, origin, text, name.placement, mWorkingFace, c, scale,
                                   name.rect.angle);
    else
        DrawLabelBesideObject(port, origin, text, name.placement, mWorkingFace, c, scale,
                              name.rect.angle);
}

void TNameList::DrawAll(TLabelPassScene& scene, bool skipRotated, bool dimming)
{
    if (mFirst == nullptr || (mRotatedLayout && skipRotated))
        return;
    float up = 0.0f;
    FRect view;
    TGLColour colour;
    PrepareDrawing(scene, up, view, colour);
    const double scale = scene.GetTextScale();
    const bool rankFading = !scene.IsClippedDCDrawing() && mCount > 3;
    int32_t rank = 0;
    for (TNameDrawer* name = mFirst; name != nullptr; name = name->next) {
        ++rank;
        TGLColour c = colour;
        if (rankFading && dimming) {
            const float t = float(rank - 3) / float(mCount);
            if (scene.IsDrawing()) {
                c.AddRGB(t);
                c.ClampRGB();
            } else {
                c.ScaleRGB(std::clamp(1.0f - t, 0.0f, 1.0f));
            }
        }
        DrawNode(scene, *name, up, view, scale, c, dimming);
    }
}

void TNameList::DrawName(int32_t identifier, TLabelPassScene& scene, bool dimming)
{
    for (TNameDrawer* name = mFirst; name != nullptr; name = name->next) {
        if (name->identifier == identifier) {
            float up = 0.0f;
            FRect view;
            TGLColour colour;
            PrepareDrawing(scene, up, view, colour);
            DrawNode(scene, *name, up, view, scene.GetTextScale(), colour, dimming);
            return;
        }
    }
}

void TNameList::DeactivateSelectedNames(int32_t context,
                                        const std::vector<const TNamedSelection*>* objects)
{
    if (objects == nullptr)
        return;
    for (const TNamedSelection* object : *objects) {
        if (object == nullptr || object->GetLayerIdentifier() != mOwnerIdentifier)
            continue;
        const int32_t identifier = object->GetNameIdentifier(context);
        for (TNameDrawer* name = mFirst; name != nullptr; name = name->next)
            if (name->identifier == identifier) {
                name->active = false;
                break;
            }
    }
}

void TNameList::RemoveSelectedName(const TNamedSelection* object, int32_t context)
{
    if (object == nullptr || object->GetLayerIdentifier() != mOwnerIdentifier)
        return;
    const int32_t identifier = object->GetNameIdentifier(context);
    for (TNameDrawer** link = &mFirst; *link != nullptr; link = &(*link)->next) {
        if ((*link)->identifier == identifier) {
            TNameDrawer* gone = *link;
            *link = gone->next;
            delete gone;
            --mCount;
            return;
        }
    }
}
