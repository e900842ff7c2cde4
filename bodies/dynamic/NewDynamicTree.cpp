// The tree of per-situation bodies made from the catalogue.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/dynamic/TDynamicPlanet.h"

#include <vector>

TDynamicPlanet* TPlanetDI::NewDynamicTree(TBodySituation* situation) const
{
    return NewDynamicTree(GetRoot(), situation);
}

TDynamicPlanet* TPlanetDI::NewDynamicTree(TStaticPlanet* root, TBodySituation* situation)
{
    if (root == nullptr)
        return nullptr;
    TArray<TDynamicPlanet*> bodies;
    root->MakeDynamicPlanets(bodies, situation);
    TArray<TFamilyObject*> nodes;
    for (int32_t index = 1; index <= bodies.GetCount(); ++index) {
        bodies[index]->SetMuted(false);
        nodes.AddItem(bodies[index]);
    }
    TFamilyObject* top = BuildFamilyTree(nodes);
    auto* tree = dynamic_cast<TDynamicPlanet*>(top);
    // Bodies left outside the tree (a parent that is missing) are not kept: first the tops of
    // the stray subtrees, then each deleted with its subtree.
    std::vector<TDynamicPlanet*> strays;
    for (int32_t index = 1; index <= bodies.GetCount(); ++index) {
        TDynamicPlanet* body = bodies[index];
        if (body != tree && body->GetParent() == nullptr)
            strays.push_back(body);
    }
    for (TDynamicPlanet* body : strays)
        delete body;
    return tree;
}
