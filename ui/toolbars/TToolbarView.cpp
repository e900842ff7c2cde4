// The tool bar base.
#include "ui/toolbars/TToolbarView.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/windows/TPaneThemeAttachmentTexture.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/QuickDraw.h"

namespace {
constexpr int16_t kImageFileList = 10174;
constexpr int16_t kToolbarBackgroundItem = 55;
constexpr int32_t kToolbarRecordBytes = 6;
} // namespace

TToolbarView::TToolbarView(LStream* stream) : LView(stream), LCommander()
{
    if (stream == nullptr)
        return;
    // The record is read whole or the tool bar is not made.
    if (stream->GetLength() - stream->GetMarker() < kToolbarRecordBytes)
        ThrowError(err_ReadPastEnd, "the tool bar record is shorter than 6 bytes");
    stream->ReadBool(); // spare
    mTexturedBackground = stream->ReadBool();
    mNeighbourPaneID = stream->ReadSInt32();
}

LRegisteredObject* TToolbarView::CreateFromStream(LStream* stream) { return new TToolbarView(stream); }

TToolbarView::~TToolbarView() = default;

void TToolbarView::OnCreationComplete()
{
    LView::OnCreationComplete();
    if (mTexturedBackground)
        AddAttachment(new TPaneThemeAttachmentTexture(this, LStr255(kImageFileList, kToolbarBackgroundItem)));
}

void TToolbarView::DrawSelf()
{
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    TCorvaneGDI& gdi = TCorvaneGDI::Instance();
    gdi.ResetPen();
    gdi.SetForeColour(RGBColor{0xA3A3, 0xA3A3, 0xA3A3});
    gdi.MoveTo(frame.left, frame.bottom - 1);
    gdi.LineTo(frame.right, frame.bottom - 1);
    gdi.SetForeColour(RGBColor{0x7C7C, 0, 0});
    gdi.MoveTo(frame.left, frame.bottom);
    gdi.LineTo(frame.right, frame.bottom);
}

void TToolbarView::ToggleShown()
{
    LPane* neighbour = nullptr;
    if (mNeighbourPaneID != 0)
        if (LPane* root = GetRootPane())
            neighbour = root->FindPaneByID(mNeighbourPaneID);
    if (neighbour == this)
        neighbour = nullptr;
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    const bool moves = neighbour != nullptr && height > 0;
    if (GetVisibleState() == TriState::On) {
        if (moves) {
            MoveBy(0, -height, true);
            neighbour->MoveBy(0, -height, false);
            neighbour->ResizeBy(0, height, true);
        }
        Hide();
    } else {
        Show();
        if (moves) {
            MoveBy(0, height, true);
            neighbour->MoveBy(0, height, false);
            neighbour->ResizeBy(0, int16_t(-height), true);
        }
    }
}
