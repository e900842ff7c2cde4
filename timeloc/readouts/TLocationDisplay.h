#pragma once
// The location read-out ('EleS'): the name of the observer's place in one situation. Its record
// chooses the look: the read-out strip, or the name on the pane's background beside a popup
// arrow (centred with user value 1). A click opens the location menu. The host gives it its
// situation (the tool bar: the situation of its scene) and asks for the text; a scene that goes
// takes the situation with it, so the read-out never reads a dead one.

#include "layers/scene/TSceneAssociationMixin.h"
#include "timeloc/readouts/TLCDDisplay.h"
#include "ui/toolbars/TReadoutSource.h"

class TSituation;

class TLocationDisplay : public TLCDDisplay, public TSceneAssociationMixin, public TReadoutSource {
public:
    static constexpr OSType kClassID = FourCC("EleS");
    static constexpr int16_t kArrowWidth = 18;

    // The read-out pane's record, then one byte: the strip look.
    explicit TLocationDisplay(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLocationDisplay() override;

    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
    // The scene's situation becomes the read-out's (none without a scene).
    void SetScene(LayerScene* scene) override;

    // TReadoutSource. Without a situation or a location nothing changes (false).
    Kind GetReadoutKind() const override { return Kind::location; }
    bool UpdateText() override;
    void SetSituation(TSituation* situation) override { mSituation = situation; }
    TSituation* GetSituation() const { return mSituation; }
    bool HasStripLook() const { return mStripLook; }

    // The plain look's layout: the arrow box and where the text starts, for a name of the width.
    static void LayoutPlain(const TRect16& frame, int16_t nameWidth, bool centred, bool hasMenu,
                            TRect16& outArrow, TRect16& outText);

private:
    bool mStripLook = true;
    TSituation* mSituation = nullptr; // not owned
};
