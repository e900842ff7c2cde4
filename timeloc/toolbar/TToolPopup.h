#pragma once
// The tool bar's mouse-tool popup ('ToPo'): shows the picture of the tool a click in its sky view
// would use (the automatic tool shows its own picture while it would drag), and drops down the
// tool menu with a check on the tool in force. It follows the tool state's messages (4495) and
// redraws only when the tool differs from the one it drew.

#include "framework/menus/TPopupHelper.h"
#include "framework/panes/LPane.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/LListener.h"

class TToolPopup : public LPane, public TSceneAssociationMixin, public LListener
{
public:
    static constexpr OSType kClassID = FourCC("ToPo");

    explicit TToolPopup(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TToolPopup() override;

    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ListenToMessage(TMessage& message) override;

    uint8_t GetDrawnTool() const { return mDrawnTool; }
    // The picture cell of an effective tool (the tool in force tells the automatic tool apart).
    static int16_t CellOfTool(uint8_t effectiveTool, uint8_t toolInForce);

private:
    uint8_t mDrawnTool = 8;
};

// The tool menu: 9, a separator, 5, 0, 1, 2, 10, 3, 4 (list 10022's texts, commands 1000-1009),
// the tool in force checked; a choice sets the tool.
class TToolPopupPopupHelper : public TPopupHelper
{
public:
    TToolPopupPopupHelper();
    ~TToolPopupPopupHelper() override = default;
    void BuildMenu(LMenu* menu) override;
    bool HandleChoice(int32_t command) override;
    // The tool of a menu command (8: none).
    static uint8_t ToolOfCommand(int32_t command);
};
