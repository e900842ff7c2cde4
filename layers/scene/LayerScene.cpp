// The label pass's defaults of a scene that collects no names.
#include "layers/scene/LayerScene.h"

#include "render/labels/TNameList.h"

void LayerScene::AddNameList(TNameList* list, double)
{
    delete list;
}
