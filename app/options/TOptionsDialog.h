#pragma once
// The options dialog ('OpDB', layout 1097): an options panel layout shown in a dialog for one
// situation. The panel's view is built inside the dialog's content view ('OpVi'); every options
// object of the situation (its own options first, then each layer's) binds to the panel's
// controls (AttachToPanel, then UpdatePanel), and the panel is filled again whenever one of them
// reports a change (13000), also one made through the options browser, a menu or undo. The
// controls change the options at once; OK (900) makes the whole edit one undoable step ("Undo
// Settings", 11000/49) and the program's defaults, written to the defaults files; Cancel (901)
// puts every options object back as it was when the dialog opened. Other messages do nothing, and
// the dialog opens where the last one was closed.

#include "framework/dialogs/LDialogBox.h"

#include <memory>

class LCommander;
class LStream;
class LView;
class TOptions;
class TPaneControlView;
class TSituation;

class TOptionsDialog : public LDialogBox
{
public:
    static constexpr OSType kClassID = FourCC("OpDB");
    static constexpr int16_t kLayoutID = 1097;
    static constexpr int32_t kContentViewID = FourCC("OpVi");
    static constexpr int32_t kOK = 900;
    static constexpr int32_t kCancel = 901;

    explicit TOptionsDialog(LStream* stream);
    ~TOptionsDialog() override;

    // The dialog of the panel layout for the situation, titled for the options and shown; null
    // when the layout is missing or is no view.
    static TOptionsDialog* Open(TSituation& situation, TOptions& options, int16_t panelID, LCommander* commander);

    void ReceiveMessage(TMessage& message) override;

    TSituation* GetSituation() const { return mSituation; }

private:
    // Builds the panel inside the content view and sizes the dialog to it; false when the
    // layout gives no view.
    bool BuildPanel(int16_t panelID);
    void Bind();
    // Fills the panel again from the options (not the pane's Refresh: the dialog still redraws).
    void RefreshPanel();
    void Accept();
    void Cancel();
    void RememberPlace();
    // The situation while it lives (a closed document takes it away), else null.
    TSituation* LiveSituation() const;

    TSituation* mSituation = nullptr; // not owned
    std::unique_ptr<LStream> mSnapshot; // the default set as the dialog opened, version 33
    std::unique_ptr<TPaneControlView> mPanel;
    LView* mPanelView = nullptr; // a sub-pane
    bool mRefreshing = false;
    bool mBound = false;
};

// Makes TOptions::OpenPanel open the dialog, with the commander as its supercommander.
void InstallOptionsDialog(LCommander* commander);
