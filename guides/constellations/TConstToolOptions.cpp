// The constellation tool options dialog.

#include "guides/constellations/TConstToolOptions.h"

#include "framework/panes/LControl.h"
#include "framework/shell/LCommander.h"
#include "framework/panes/ViewResources.h"
#include "guides/constellations/ConstellationServices.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/OwnPanelControls.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/TPreferences.h"
#include "skyview/scene/TScene.h"

namespace {

bool* SwitchOf(TPreferences& prefs, int32_t paneID)
{
    switch (paneID) {
    case TConstToolOptions::kNameBox:
        return &prefs.mAutoIdentifyLabel;
    case TConstToolOptions::kBoundaryBox:
        return &prefs.mAutoIdentifyBoundary;
    case TConstToolOptions::kStickFigureBox:
        return &prefs.mAutoIdentifyStickFigure;
    case TConstToolOptions::kIllustrationBox:
        return &prefs.mAutoIdentifyIllustration;
    default:
        return nullptr;
    }
}

} // namespace

TConstToolOptions::TConstToolOptions(LStream* stream) : LDialogBox(stream)
{
    const TPreferences& prefs = GetAutoIdentifyPreferences();
    mSavedLabel = prefs.mAutoIdentifyLabel;
    mSavedBoundary = prefs.mAutoIdentifyBoundary;
    mSavedStickFigure = prefs.mAutoIdentifyStickFigure;
    mSavedIllustration = prefs.mAutoIdentifyIllustration;
    mSavedColour = prefs.mSelectionColour;
    mSentSwitches[0] = mSavedLabel;
    mSentSwitches[1] = mSavedBoundary;
    mSentSwitches[2] = mSavedStickFigure;
    mSentSwitches[3] = mSavedIllustration;
}

TConstToolOptions::~TConstToolOptions() = default;

TConstToolOptions* TConstToolOptions::Open()
{
    // The application is the dialog's supercommander: it hears what the dialog does not take.
    LWindow* made = LWindow::CreateFromResource(kViewID, LCommander::GetTopCommander());
    auto* dialog = dynamic_cast<TConstToolOptions*>(made);
    if (dialog == nullptr) {
        delete made;
        return nullptr;
    }
    dialog->Show();
    return dialog;
}

void TConstToolOptions::OnCreationComplete()
{
    LDialogBox::OnCreationComplete();
    const TPreferences& prefs = GetAutoIdentifyPreferences();
    for (int32_t paneID : {kNameBox, kBoundaryBox, kStickFigureBox, kIllustrationBox})
        if (auto* box = dynamic_cast<LControl*>(FindPaneByID(paneID)))
            box->SetValue(*SwitchOf(const_cast<TPreferences&>(prefs), paneID) ? 1 : 0);
    if (const auto& panelOf = GetConstellationServices().panelOf)
        mPanel = panelOf(*this);
    if (PanelControl* swatch = FindSwatch()) {
        swatch->SetColour(prefs.mSelectionColour);
        swatch->AddListener(this);
    }
    LinkListenerToBroadcasters(this, this, kViewID);
}

PanelControl* TConstToolOptions::FindSwatch() const
{
    return mPanel != nullptr
               ? own_controls::Find(*mPanel, kColourSwatch, PanelControl::Kind::ColourSwatch)
               : nullptr;
}

void TConstToolOptions::UpdateDoneButton()
{
    LPane* done = FindPaneByID(kDoneButton);
    if (done == nullptr)
        return;
    const TPreferences& prefs = GetAutoIdentifyPreferences();
    if (prefs.mAutoIdentifyLabel || prefs.mAutoIdentifyBoundary ||
        prefs.mAutoIdentifyStickFigure || prefs.mAutoIdentifyIllustration)
        done->Enable();
    else
        done->Disable();
}

void TConstToolOptions::ReceiveMessage(TMessage& message)
{
    const int32_t code = message.GetMessage();
    TPreferences* prefs = GetLivePreferences();
    switch (code) {
    case kDoneButton:
        PlayConstellationSound(kDoneSound);
        TScene::RedrawAllScenes(false);
        AttemptClose(); // may delete this dialog: nothing follows
        return;
    case kCancelButton:
        PlayConstellationSound(kCancelSound);
        // Only the dialog's own five values go back: other preferences changed meanwhile stay.
        if (prefs != nullptr) {
            prefs->mAutoIdentifyLabel = mSavedLabel;
            prefs->mAutoIdentifyBoundary = mSavedBoundary;
            prefs->mAutoIdentifyStickFigure = mSavedStickFigure;
            prefs->mAutoIdentifyIllustration = mSavedIllustration;
            prefs->mSelectionColour = mSavedColour;
        }
        // The peers hear the switches once more only when they heard other values.
        if (mSentSwitches[0] != mSavedLabel || mSentSwitches[1] != mSavedBoundary ||
            mSentSwitches[2] != mSavedStickFigure || mSentSwitches[3] != mSavedIllustration)
            SendDomeSettings();
        AttemptClose();
        return;
    case kNameBox:
    case kBoundaryBox:
    case kStickFigureBox:
    case kIllustrationBox:
        if (prefs != nullptr)
            *SwitchOf(*prefs, code) = message.GetData1() != 0;
        UpdateDoneButton();
        if (prefs != nullptr) {
            mSentSwitches[0] = prefs->mAutoIdentifyLabel;
            mSentSwitches[1] = prefs->mAutoIdentifyBoundary;
            mSentSwitches[2] = prefs->mAutoIdentifyStickFigure;
            mSentSwitches[3] = prefs->mAutoIdentifyIllustration;
        }
        SendDomeSettings();
        return;
    case kColourSwatch:
        if (PanelControl* swatch = FindSwatch(); swatch != nullptr && prefs != nullptr)
            swatch->GetColour(prefs->mSelectionColour);
        return;
    default:
        return;
    }
}
