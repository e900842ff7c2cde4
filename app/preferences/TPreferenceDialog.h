#pragma once
// The preferences dialog, in its least form: a window that holds a preference panel and the
// working preference list the panel shows. A dialog whose user value is 555 is the dome peers'
// dialog: its list is the preference list a peer sent, taken over when it has arrived.

#include "framework/windows/LWindow.h"

#include <memory>

class TValueList;

constexpr int32_t kDomePreferenceDialogUserValue = 555;

class TPreferenceDialog : public LWindow {
public:
    static constexpr OSType kClassID = FourCC("Pref");

    explicit TPreferenceDialog(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TPreferenceDialog() override;

    // Made on first use: a list (format version 2) holding the current value of every
    // preference; on the dome peers' dialog, the pending peer list (null until one arrived).
    TValueList* GetWorkingPreferences();
    bool IsDomeDialog() const { return GetUserValue() == kDomePreferenceDialogUserValue; }

    // Where the dome peers' dialog finds the list a peer sent: it takes it over (null: none yet).
    using PendingPeerListSource = std::unique_ptr<TValueList> (*)();
    static void SetPendingPeerListSource(PendingPeerListSource source);

private:
    std::unique_ptr<TValueList> mWorking;
};
