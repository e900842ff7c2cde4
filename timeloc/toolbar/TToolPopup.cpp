#include "timeloc/toolbar/TToolPopup.h"

#include "foundation/strings/LString.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/menus/LMenu.h"
#include "framework/panes/ButtonImage.h"
#include "framework/shell/LApplication.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TTools.h"
#include "ui/themes/ThemeHost.h"

namespace {

constexpr int16_t kToolTexts = 10022;
constexpr int16_t kCellWidth = 18;
constexpr int16_t kStraightAlpha = 256;
constexpr int16_t kPremultiplied = 258;

struct MenuRow {
    int16_t textItem; // 0: the separator
    int32_t command;
    uint8_t tool;
};
constexpr MenuRow kMenuRows[] = {
    {15, 1000, 9}, {0, 0, 8}, {20, 1005, 5}, {16, 1001, 0}, {18, 1003, 1},
    {17, 1002, 2}, {29, 1009, 10}, {19, 1004, 3}, {21, 1006, 4},
};

bool AlternateLook()
{
    const SThemeHost& host = GetThemeHost();
    return (host.redNightVision != nullptr && host.redNightVision()) || ThemeUsesAlternateColours();
}

int16_t PictureTransferMode()
{
    const SThemeHost& host = GetThemeHost();
    const int16_t theme = host.themePreference != nullptr ? host.themePreference() : 2;
    return theme == 0 ? kPremultiplied : kStraightAlpha;
}

} // namespace

TToolPopup::TToolPopup(LStream* stream) : LPane(stream)
{
    TTools::GetTools().AddListener(this);
}

LRegisteredObject* TToolPopup::CreateFromStream(LStream* stream)
{
    return new TToolPopup(stream);
}

TToolPopup::~TToolPopup() = default;

void TToolPopup::ClickSelf(MouseDownRecord&)
{
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    TToolPopupPopupHelper helper;
    helper.Popup(this, TPoint16{int16_t(frame.bottom + 4), frame.left});
}

int16_t TToolPopup::CellOfTool(uint8_t effectiveTool, uint8_t toolInForce)
{
    switch (effectiveTool) {
    case 0: return 4;
    case 1: return 2;
    case 2: return toolInForce == 9 ? 0 : 1;
    case 3: return 3;
    case 4: return 6;
    case 5: return 5;
    case 10: return 7;
    default: return 1;
    }
}

void TToolPopup::DrawSelf()
{
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    TTools& tools = TTools::GetTools();
    auto* scene = dynamic_cast<TScene*>(GetScene());
    const uint8_t effective = tools.GetEffectiveTool(LApplication::CurrentEvent(), scene);
    const bool alternate = AlternateLook();
    ResetPortDrawingState();
    LStr255 leftName, middleName, rightName;
    TButtonImage* left = GetInterfaceImageTexture(12, leftName);
    TButtonImage* middle = GetInterfaceImageTexture(13, middleName);
    TButtonImage* right = GetInterfaceImageTexture(alternate ? 16 : 15, rightName);
    if (left != nullptr && middle != nullptr && right != nullptr)
        DrawThemeThreeImages(left, leftName, middle, middleName, right, rightName, frame, true, kPremultiplied);
    LStr255 stripName;
    if (TButtonImage* strip = GetInterfaceImageTexture(alternate ? 28 : 27, stripName)) {
        if (!strip->IsLoaded())
            strip->LoadByName(stripName);
        const int16_t h = strip->IsLoaded() ? strip->GetOriginalSize().v : 0;
        TRect16 target = frame;
        const int16_t frameHeight = int16_t(frame.bottom - frame.top);
        if (h < frameHeight)
            target.top = int16_t(target.top + (frameHeight - h) / 2);
        target.left = int16_t(target.left + 4);
        target.right = int16_t(target.left + kCellWidth);
        target.bottom = int16_t(target.top + h);
        DrawThemeStripFrame(strip, stripName, target, PictureTransferMode(), CellOfTool(effective, tools.GetTool()),
                            kCellWidth, true);
    }
    mDrawnTool = effective;
}

void TToolPopup::OnActivated()
{
    LPane::OnActivated();
    Refresh();
}

void TToolPopup::OnDeactivated()
{
    LPane::OnDeactivated();
    Refresh();
}

void TToolPopup::OnEnabled()
{
    LPane::OnEnabled();
    Refresh();
}

void TToolPopup::OnDisabled()
{
    LPane::OnDisabled();
    Refresh();
}

void TToolPopup::ListenToMessage(TMessage& message)
{
    auto* tool = dynamic_cast<TToolMessage*>(&message);
    if (message.GetMessage() != msg_ToolChanged || tool == nullptr)
        return;
    if (tool->GetTool() != mDrawnTool)
        Refresh();
}

TToolPopupPopupHelper::TToolPopupPopupHelper() : TPopupHelper(0, true, nullptr) {}

uint8_t TToolPopupPopupHelper::ToolOfCommand(int32_t command)
{
    for (const MenuRow& row : kMenuRows)
        if (row.command != 0 && row.command == command)
            return row.tool;
    return 8;
}

void TToolPopupPopupHelper::BuildMenu(LMenu* menu)
{
    if (menu == nullptr)
        return;
    const uint8_t current = TTools::GetTools().GetTool();
    for (const MenuRow& row : kMenuRows) {
        if (row.textItem == 0) {
            menu->InsertItem(LStr255("-("), 0, 32760);
            continue;
        }
        menu->InsertItem(LStr255(kToolTexts, row.textItem), row.command, 32760);
        const int16_t position = menu->IndexOfCommand(row.command);
        if (position > 0)
            menu->SetItemMark(position, row.tool == current);
    }
}

bool TToolPopupPopupHelper::HandleChoice(int32_t command)
{
    const uint8_t tool = ToolOfCommand(command);
    if (tool != 8)
        TTools::GetTools().SetTool(tool);
    return true;
}
