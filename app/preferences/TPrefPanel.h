#pragma once
// A panel of the preferences dialog: it shows the preferences of the dialog's working list in
// its controls and turns every change the user makes into a change list holding only the keys
// of that change, which the running program adopts at once (the dome peers' dialog sends it to
// the peers instead). No Apply step: the night-vision key rides along with every change but its
// own, so night vision stays as it was.

#include "framework/panes/LView.h"
#include "platform/powerplant/LListener.h"

#include <string>
#include <vector>

class LString;
class TPreferenceDialog;
class TValueList;

class TPrefPanel : public LView, public LListener {
public:
    static constexpr OSType kClassID = FourCC("PrfP");

    explicit TPrefPanel(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TPrefPanel() override;

    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;

    void ApplyChanges(TValueList& changes);
    void ChooseSound(int16_t item);
    void SetStarSliders(const TValueList& list);
    void ShowAzimuthDirection();
    // Fills the star-image popup with the sets on disk and selects the stored one; the popup is
    // hidden and not listened to without a star-image folder.
    void SetUpStarImages(const TValueList& working);
    // The folder name of the popup's item (1-based), null outside the list.
    const std::string* GetStarImageFolderName(int32_t item) const;

    TPreferenceDialog* GetDialog() const { return mDialog; }
    LPane* GetDemoPane() const { return mDemo; }
    // The panel's pane of that id when it is of the class, else null.
    template <class T> T* Find(int32_t id)
    {
        return dynamic_cast<T*>(FindPaneByID(id));
    }

private:
    void SetUpControls(TValueList& working);

    TPreferenceDialog* mDialog = nullptr; // not owned: the window that holds the panel
    LPane* mDemo = nullptr;               // not owned: a pane of the panel
    std::vector<std::string> mStarImageFolderNames; // by item of the star-image popup
};
