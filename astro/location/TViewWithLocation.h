#pragma once
// A view tied to one location that hands the location on to its direct sub-panes that are tied
// to locations themselves (a nested view of this kind passes it further down). The location
// dialog's panels and field groups are built from it.

#include "astro/location/TLocationAssociationMixin.h"
#include "framework/panes/LView.h"

class TViewWithLocation : public LView, public TLocationAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("ViLo");

    explicit TViewWithLocation(LStream* stream) : LView(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // Leaves the location's list before the sub-panes go.
    ~TViewWithLocation() override;

    // Ties this view, then every direct sub-pane with a location tie, in sub-pane order; sub-panes
    // without one are skipped together with their own sub-panes.
    void SetLocation(TLocation* location) override;
};

// Hands the location to every direct sub-pane of the view that is tied to locations.
void HandLocationToSubPanes(LView& view, TLocation* location);
