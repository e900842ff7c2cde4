#pragma once
// The read-outs of a scene tool bar (the observer's location, the direction of view, the field
// of view): panes of a higher library that rebuild their text from a situation. The tool bar finds
// them by pane id and checks their kind before it uses one.

class TSituation;

class TReadoutSource {
public:
    enum class Kind { location, gazeDirection, fieldOfView };

    virtual ~TReadoutSource() = default;
    virtual Kind GetReadoutKind() const = 0;
    // Rebuilds the text; true when it changed.
    virtual bool UpdateText() = 0;
    // The situation whose state it shows (the location read-out only).
    virtual void SetSituation(TSituation* situation) = 0;
};
