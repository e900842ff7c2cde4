#pragma once
// The situation as selections see it: its frame converter, its observer's location, its layers by
// id and in search order, and the scene that shows it. The sky view's situation implements it.

#include <cstdint>
#include <vector>

class LayerScene;
class TLayer;
class TLocalizer;
class TLocation;

class SelectionSituation {
public:
    virtual ~SelectionSituation() = default;

    virtual TLocalizer& GetLocalizer() = 0;
    // The observer's location (null when none).
    virtual TLocation* GetLocation() = 0;
    // The layer of that handler id; null for 0 or none.
    virtual TLayer* FindLayerById(int32_t handlerID) const = 0;
    // The layers by ascending search priority.
    virtual const std::vector<TLayer*>& GetSearchOrder() const = 0;
    // The scene that shows the situation (the current one first), or null.
    virtual LayerScene* GetSelectionScene() const = 0;
};
