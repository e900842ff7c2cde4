// The label pass's and the hit test's defaults of a scene that collects neither.
#include "layers/scene/LayerScene.h"

#include "layers/selection/TSelection.h"
#include "render/labels/TNameList.h"

void LayerScene::AddNameList(TNameList* list, double)
{
    delete list;
}

void LayerScene::OfferHitCandidate(float, float, double, TSelection* candidate)
{
    delete candidate;
}
