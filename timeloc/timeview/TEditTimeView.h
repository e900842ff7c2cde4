#pragma once
// The date and time view ('EdTi'): the observer's local date and time as a row of small fields
// (year, era, month, day, hour, minute, second, AM/PM) with an optional daylight-saving box. It
// sits in the sky window's time tool bar tied to the window's scene, or in a dialog that gives
// it a situation. It follows the time as it flows, redrawing only the fields whose text changed;
// every edit is one undoable change of the situation's time, and leaving the fields adds one
// action that takes the time back to where the editing began. Two looks: framed (theme text in
// an edit box, the locale's date order) and plain (digit pictures on an image band).

#include "math/SDateRec.h"
#include "platform/powerplant/LBroadcaster.h"
#include "ui/controls/TFieldView.h"

#include <cstdint>
#include <functional>
#include <memory>

class LTabGroup;
class TAMPMField;
class TSelection;
class TTextureCheckbox;
class TTimeField;

// The value message (and pane id) of the daylight-saving box.
constexpr MessageT msg_DaylightSavingBox = 0x44535420; // 'DST '

// What the view needs of parts of the program above it; empty hooks leave their rows undone.
struct TimeViewServices {
    // Pops up the time menu for the view at the point (local coordinates); the full or the
    // simple menu, with the view's Sun and Moon selections (either may be null).
    std::function<void(class TEditTimeView& view, const TPoint16& where, bool simpleMenu,
                       TSelection* sun, TSelection* moon)>
        showTimeMenu;
};
TimeViewServices& GetTimeViewServices();

class TEditTimeView : public TFieldView, public LBroadcaster {
public:
    static constexpr OSType kClassID = FourCC("EdTi");

    // The field view record, then four bytes: has daylight-saving box, shows time, shows date,
    // simple menu. A record that ends early raises err_ReadPastEnd and no view is made.
    explicit TEditTimeView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TEditTimeView() override;

    void DrawSelf() override;
    void OnCreationComplete() override;
    bool DoCommand(CommandT command, void* ioParam) override;
    void OnPutOnDuty(LCommander* newTarget) override;
    void OnTakenOffDuty() override;
    void ListenToMessage(TMessage& message) override;
    void SetScene(LayerScene* scene) override;
    void SetSituation(TSituation* situation) override;
    void ApplyFieldValues(bool fromStepKey) override;
    void UpdateFieldValues() override;
    void ReadFieldValues(TValueList* values) override;
    void ClickStrip(MouseDownRecord& record) override;
    void DrawExtras() override;
    void GetStripTextureInfo(int16_t& outActive, int16_t& outInactive, int16_t& outWidth) override;

    // Draws the fields whose text changed, or the whole view; LCD fields redraw everything.
    void RedrawChangedFields(bool everything);

    // ---- What the fields read and change ----
    SDateRec& GetDate() { return mDate; }
    double GetJulianDate() const { return mJulianDate; }
    bool IsNotOnEarth() const { return mNotOnEarth; }
    // Whether the hour shows on a 12-hour clock: the locale's clock, on the Earth.
    bool UsesTwelveHourClock() const;
    TAMPMField* GetAMPMField() const { return mAMPMField; }
    TTextureCheckbox* GetDaylightSavingBox() const { return mDSTCheckbox; }
    int32_t GetYearDigits() const { return mYearDigits; }
    // The separator rectangles: the two date separators, then hour:minute and minute:second.
    const TRect16& GetSeparatorRect(int index) const { return mSeparatorRects[index]; }
    LTabGroup* GetTabGroup() const { return mTabGroup; }
    bool ShowsTime() const { return mShowTime; }
    bool ShowsDate() const { return mShowDate; }
    bool ShowsDaylightSavingBox() const { return mShowDST; }

private:
    void BuildPlainLayout();
    void BuildFramedLayout();
    void MakeDaylightSavingBox(int16_t left, int16_t top, int16_t width, int16_t height);
    void RemakeSelections(bool make);
    void RefreshAMPMAndBox(bool onEarth, bool daylightOn);

    bool mNotOnEarth = false;
    SDateRec mDate;
    double mJulianDate = 0.0;
    TAMPMField* mAMPMField = nullptr;        // not owned: a sub-pane
    TTextureCheckbox* mDSTCheckbox = nullptr; // not owned: a sub-pane
    LTabGroup* mTabGroup = nullptr;           // not owned: a sub-commander
    int32_t mYearDigits = 5;
    TRect16 mSeparatorRects[4]{};
    double mDutyJulianDate = 0.0;
    bool mShowDST = false;
    bool mShowTime = false;
    bool mShowDate = false;
    bool mSimpleMenu = false;
    std::unique_ptr<TSelection> mSunSelection;
    std::unique_ptr<TSelection> mMoonSelection;
};
