#include "ui/background/TDistantLightPollutionSourceItem.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LView.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TBackgroundOptions.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "ui/background/TLightPollutionSourceDialog.h"
#include "ui/databrowser/TDataBrowser.h"

namespace {

constexpr int16_t kAlertTexts = 10030;
constexpr int16_t kRemoveQuestion = 80;
constexpr int16_t kRemoveExplanation = 81;
constexpr int16_t kRemoveButton = 82;

LStr255 WithName(int16_t item, const LStr255& name)
{
    LStr255 text(kAlertTexts, item);
    std::string whole(text.Chars(), text.Length());
    const size_t at = whole.find("@1");
    if (at != std::string::npos)
        whole.replace(at, 2, std::string(name.Chars(), name.Length()));
    return LStr255(whole.substr(0, 255).c_str());
}

} // namespace

TDistantLightPollutionSourceItem::TDistantLightPollutionSourceItem(TDistantLightPollutionSource* source)
    : TDataBrowserItem(true), mSource(source), mSourceSerial(source != nullptr ? source->GetSerial() : 0)
{
}

TDistantLightPollutionSource* TDistantLightPollutionSourceItem::GetSource() const
{
    return mSource != nullptr && sBackgroundLH != nullptr && sBackgroundLH->HoldsSource(mSource, mSourceSerial) ? mSource
                                                                                                       : nullptr;
}

int32_t TDistantLightPollutionSourceItem::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont,
                                                      int16_t& ioTruncation, TRect16& ioTextRect,
                                                      int16_t& ioJustification)
{
    if (columnId != kSourceNameColumn)
        return TDataBrowserItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioTextRect, ioJustification);
    const TDistantLightPollutionSource* source = GetSource();
    outText = source != nullptr ? source->mName : LStr255();
    ioTextRect.top = int16_t(ioTextRect.top + 1);
    return 0;
}

bool TDistantLightPollutionSourceItem::GetCellCheck(uint32_t columnId) const
{
    if (columnId != kSourceOnColumn)
        return TDataBrowserItem::GetCellCheck(columnId);
    const TDistantLightPollutionSource* source = GetSource();
    return source != nullptr && source->mOn.GetState();
}

void TDistantLightPollutionSourceItem::SetCellCheck(uint32_t columnId, bool on)
{
    if (columnId != kSourceOnColumn) {
        TDataBrowserItem::SetCellCheck(columnId, on);
        return;
    }
    if (TDistantLightPollutionSource* source = GetSource())
        source->mOn.SetImmediately(on);
}

void TDistantLightPollutionSourceItem::UpdatePanelButtons()
{
    if (mBrowser == nullptr)
        return;
    LView* root = mBrowser;
    while (root->GetSuperView() != nullptr)
        root = root->GetSuperView();
    const bool selected = mBrowser->GetSelectedRow() != nullptr;
    for (int32_t paneID : {int32_t(21413), TBackgroundOptions::kRemoveButton})
        if (auto* button = dynamic_cast<LControl*>(root->FindPaneByID(paneID))) {
            if (selected)
                button->Enable();
            else
                button->Disable();
        }
}

void TDistantLightPollutionSourceItem::Notify(int32_t code)
{
    switch (code) {
    case kRowSelected:
    case kRowDeselected:
        TDataBrowserItem::Notify(code);
        UpdatePanelButtons();
        return;
    case kRowDoubleClicked:
        OpenDialog();
        TDataBrowserItem::Notify(code);
        return;
    case kRowDeleteRequested:
        AskToRemove(); // may delete this row
        return;
    default:
        TDataBrowserItem::Notify(code);
        return;
    }
}

void TDistantLightPollutionSourceItem::OpenDialog()
{
    if (TDistantLightPollutionSource* source = GetSource())
        TLightPollutionSourceDialog::Open(mBrowser, source, this, false);
}

void TDistantLightPollutionSourceItem::AskToRemove()
{
    TDistantLightPollutionSource* source = GetSource();
    if (source == nullptr || sBackgroundLH == nullptr)
        return;
    if (DoAlert(0, kAlertTexts, WithName(kRemoveQuestion, source->mName), WithName(kRemoveExplanation, source->mName),
                kRemoveButton, kAlertKeepTitle) != kAlertAnswerOK)
        return;
    mSource = nullptr;
    TBackgroundLH* handler = sBackgroundLH;
    TDataBrowserItem::Notify(kRowDeleteRequested); // the row leaves its browser and is deleted
    handler->RemoveDistantSource(source);         // 14010: the other rows are rebuilt
}
