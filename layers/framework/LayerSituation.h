#pragma once
// What layers, handlers and options need of a situation: its agents, its layer array, its
// scene, undoable application of value lists, its change broadcast and modified flag, and the
// copies of its own options to and from the default situation options. The sky view's
// situation implements it.

#include "layers/agents/AgentSituation.h"

#include <cstdint>
#include <memory>

class LayerScene;
class LStr255;
class TLayer;
class TValueList;

class LayerSituation : public AgentSituation
{
public:
    // The layers in handler draw order; index 1-based, null outside 1..count.
    virtual int32_t CountLayers() const = 0;
    virtual TLayer* GetLayerAt(int32_t index) const = 0;
    // The situation owns the layer from then on.
    virtual void AppendLayer(TLayer* layer) = 0;
    virtual LayerScene* GetLayerScene() = 0;

    // Takes the list over, snapshots the current values of its keys, applies it to the
    // situation's options and posts one undoable action with the two texts.
    virtual void ApplyValuesUndoable(std::unique_ptr<TValueList> values, const LStr255& undoText,
                                     const LStr255& redoText) = 0;
    // The same with the undo text listId/item and the redo text (listId + 1)/item.
    virtual void ApplyValuesUndoableByIds(std::unique_ptr<TValueList> values, int16_t listId,
                                          int16_t item) = 0;
    // Message 10199 to the situation's listeners.
    virtual void BroadcastChange(bool flag) = 0;
    virtual void SetModified(bool modified) = 0;
    // The default situation options take the situation's own, and back.
    virtual void StoreSituationOptionsAsDefault() = 0;
    virtual void ApplyDefaultSituationOptions() = 0;
};
