// The view that hands its location down to its sub-panes.

#include "astro/location/TViewWithLocation.h"

#include <vector>

LRegisteredObject* TViewWithLocation::CreateFromStream(LStream* stream)
{
    return new TViewWithLocation(stream);
}

TViewWithLocation::~TViewWithLocation()
{
    TLocationAssociationMixin::SetLocation(nullptr);
}

void TViewWithLocation::SetLocation(TLocation* location)
{
    TLocationAssociationMixin::SetLocation(location);
    HandLocationToSubPanes(*this, location);
}

void HandLocationToSubPanes(LView& view, TLocation* location)
{
    // A copy: a sub-pane's reaction may add or remove panes of this view.
    const std::vector<LPane*> panes = view.GetSubPanes();
    for (LPane* pane : panes)
        if (auto* tied = dynamic_cast<TLocationAssociationMixin*>(pane))
            tied->SetLocation(location);
}
