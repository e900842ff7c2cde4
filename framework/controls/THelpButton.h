#pragma once
// A button that opens a help page: its topic and the help templates make a URL, which the
// program's URL opener shows in the web browser.

#include "foundation/strings/LString.h"
#include "framework/panes/LButton.h"

#include <cstdint>

// What the help button needs of the program's network services (none installed: a click does
// nothing).
class HelpURLOpener {
public:
    virtual ~HelpURLOpener() = default;
    // Replaces the program-wide placeholders of a URL.
    virtual void FillCommonURLPlaceholders(LString&) {}
    // Shows the URL (http, https or file only reach it) in the web browser, never through a shell.
    virtual void LaunchURL(const LString& url) = 0;
};

class THelpButton : public LButton {
public:
    static constexpr OSType kClassID = FourCC("buHe");
    // The pane id by which views find their help button.
    static constexpr int32_t kPaneID = FourCC("Help");

    // The button record, then the topic (a length byte and its characters, as stored).
    explicit THelpButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~THelpButton() override;

    // Opens the topic's page instead of broadcasting.
    void OnHotSpotReleased(int16_t hotSpot) override;
    // The URL a click opens now; empty when it is refused (a scheme other than http, https, file).
    LStr255 MakeHelpURL() const;

    // The topic: a view sets it to name the page for its current state.
    LStr255 mTopic;
    int32_t mHelpNumber = 0;

    // The class-wide settings the preferences read, write and reset.
    static bool UseFirstTemplate;
    static LStr255 FirstTemplate;
    static LStr255 SecondTemplate;
    static LStr255 TopicSuffix;
    // The settings after a reset of the preferences: true, 10031/8, 9600/4 and 9600/6.
    static void ResetSettings();

    // The URL opener (not owned; null: none).
    static void SetURLOpener(HelpURLOpener* opener) { sURLOpener = opener; }
    static HelpURLOpener* GetURLOpener() { return sURLOpener; }

private:
    static HelpURLOpener* sURLOpener;
};

// Whether a URL may be opened from help: http, https and file, in any case of the scheme.
bool IsOpenableHelpURL(const LString& url);

// The start-up's hook of the help support: nothing to do.
void InitHelpSupport();
