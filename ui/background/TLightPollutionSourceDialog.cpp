#include "ui/background/TLightPollutionSourceDialog.h"

#include "framework/panes/LControl.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/LCommander.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/scene/TScene.h"
#include "ui/background/TDistantLightPollutionSourceItem.h"
#include "ui/controls/TCircularSlider.h"
#include "ui/controls/TNeoSlider.h"
#include "ui/databrowser/TDataBrowser.h"

#include <cmath>

TLightPollutionSourceDialog::TLightPollutionSourceDialog(LStream* stream) : LDialogBox(stream)
{
    if (sBackgroundLH != nullptr)
        sBackgroundLH->AddListener(this);
}

LRegisteredObject* TLightPollutionSourceDialog::CreateFromStream(LStream* stream)
{
    return new TLightPollutionSourceDialog(stream);
}

TLightPollutionSourceDialog::~TLightPollutionSourceDialog() { delete mRow; }

TLightPollutionSourceDialog* TLightPollutionSourceDialog::Open(TDataBrowser* browser,
                                                                TDistantLightPollutionSource* source,
                                                                TDistantLightPollutionSourceItem* row, bool isNew)
{
    LWindow* made = LWindow::CreateFromResource(kViewID, LCommander::GetTopCommander());
    auto* dialog = dynamic_cast<TLightPollutionSourceDialog*>(made);
    if (dialog == nullptr) {
        delete made;
        if (isNew)
            delete row;
        return nullptr;
    }
    LinkListenerToBroadcasters(dialog, dialog, kViewID);
    dialog->SetSource(browser, source, row, isNew);
    dialog->Show();
    dialog->Select();
    return dialog;
}

void TLightPollutionSourceDialog::SetSource(TDataBrowser* browser, TDistantLightPollutionSource* source,
                                            TDistantLightPollutionSourceItem* row, bool isNew)
{
    mBrowser = browser;
    mSource = source;
    mSourceSerial = source != nullptr ? source->GetSerial() : 0;
    mRow = isNew ? row : nullptr; // an existing source's row stays its browser's
    mIsNew = isNew;
    if (mSource == nullptr)
        return;
    if (LPane* name = FindPaneByID(kNameField))
        name->SetText(mSource->mName);
    if (auto* dial = dynamic_cast<TCircularSlider*>(FindPaneByID(kDirectionDial)))
        dial->SetRealValue(mSource->mDirection, true);
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kSizeSlider)))
        slider->SetRealValue(mSource->mSize, true);
}

void TLightPollutionSourceDialog::OnCreationComplete()
{
    if (auto* name = dynamic_cast<LControl*>(FindPaneByID(kNameField)))
        name->AddListener(this);
    if (auto* dial = dynamic_cast<TCircularSlider*>(FindPaneByID(kDirectionDial)))
        dial->AddListener(this);
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kSizeSlider)))
        slider->AddListener(this);
    LDialogBox::OnCreationComplete();
}

void TLightPollutionSourceDialog::ReceiveMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kOK:
        Accept();
        return;
    case kCancel:
        Cancel();
        return;
    case msg_LightPollutionSourcesChanged:
        // The list was read, reset or sent by a peer: a vanished source closes the dialog.
        if (mSource != nullptr && !SourceIsHeld()) {
            mSource = nullptr;
            AttemptClose();
        }
        return;
    case kDirectionDial:
        if (auto* dial = dynamic_cast<TCircularSlider*>(FindPaneByID(kDirectionDial));
            dial != nullptr && message.GetData2() == static_cast<void*>(dial)) {
            if (mSource != nullptr && SourceIsHeld() && std::isfinite(dial->GetRealValue()))
                mSource->mDirection = dial->GetRealValue();
            if (!dial->IsTracking())
                ApplyChanges();
        }
        return;
    case kSizeSlider:
        if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kSizeSlider));
            slider != nullptr && message.GetData2() == static_cast<void*>(slider)) {
            if (mSource != nullptr && SourceIsHeld() && std::isfinite(slider->GetRealValue()))
                mSource->mSize = slider->GetRealValue();
            if (!slider->IsTracking())
                ApplyChanges();
        }
        return;
    default:
        LDialogBox::ReceiveMessage(message);
        return;
    }
}

bool TLightPollutionSourceDialog::SourceIsHeld() const
{
    return sBackgroundLH != nullptr && sBackgroundLH->HoldsSource(mSource, mSourceSerial);
}

void TLightPollutionSourceDialog::ApplyChanges()
{
    TScene::RedrawAllScenes(true);
    // The handler's message sends the sources to the dome peers in editions that have them.
    if (sBackgroundLH != nullptr)
        sBackgroundLH->BroadcastSourcesChanged();
}

void TLightPollutionSourceDialog::Accept()
{
    if (mSource == nullptr || !SourceIsHeld()) {
        AttemptClose();
        return;
    }
    if (mIsNew && mBrowser != nullptr && mRow != nullptr) {
        mBrowser->AddRow(mRow, nullptr);
        mRow = nullptr;
    }
    if (LPane* name = FindPaneByID(kNameField)) {
        LStr255 text;
        name->GetText(text);
        mSource->mName = text;
    }
    if (auto* dial = dynamic_cast<TCircularSlider*>(FindPaneByID(kDirectionDial)); dial != nullptr &&
                                                                                   std::isfinite(dial->GetRealValue()))
        mSource->mDirection = dial->GetRealValue();
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(kSizeSlider)); slider != nullptr &&
                                                                           std::isfinite(slider->GetRealValue()))
        mSource->mSize = slider->GetRealValue();
    mSource = nullptr; // the message below must not close the dialog a second time
    sBackgroundLH->BroadcastSourcesChanged();
    AttemptClose();
}

void TLightPollutionSourceDialog::Cancel()
{
    TDistantLightPollutionSource* source = mSource;
    mSource = nullptr;
    if (mIsNew && source != nullptr && sBackgroundLH != nullptr)
        sBackgroundLH->RemoveDistantSource(source);
    delete mRow;
    mRow = nullptr;
    AttemptClose();
}
