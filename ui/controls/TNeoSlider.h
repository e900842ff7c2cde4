#pragma once
// The program's horizontal slider: one thumb (a plain slider) or two (a range slider), values
// that are doubles between a minimum and a maximum, optional tick marks and a snap value, and
// one linked text field per thumb. It broadcasts its message during a drag with the tracking
// flag raised, and once more with the flag down when the drag ends.

#include "framework/panes/LPane.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"

class LString;
class TButtonImage;
struct TRect16;

// Thumbs are numbered 1 (lower) and 2 (upper); 0 is none.
constexpr int16_t kNoThumb = 0;
constexpr int16_t kLowerThumb = 1;
constexpr int16_t kUpperThumb = 2;

class TNeoSlider : public LPane, public LBroadcaster, public LListener {
public:
    static constexpr OSType kClassID = FourCC("SupS");

    // Reads the slider's view data after the pane record; a record that ends early raises -19.
    explicit TNeoSlider(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TNeoSlider() override;

    void EraseWithBackground(const TRect16& rect) override;
    void SetValue(int32_t value) override;
    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
    void OnCreationComplete() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ListenToMessage(TMessage& message) override;

    virtual void CommitThumb(int16_t thumb);
    virtual bool TrackThumb(int16_t thumb, const TPoint16& start, uint16_t modifiers);
    virtual int16_t FindThumb(const TPoint16& point) const;
    virtual void DragThumbStep(int16_t thumb, bool inside, bool wasInside);
    virtual bool PointInThumb(const TPoint16& point, int16_t thumb) const;
    virtual void EndTracking(int16_t thumb, bool completed);
    virtual void BroadcastValue();
    virtual void GetLowerThumbRect(double value, TRect16& outRect) const;
    virtual void GetUpperThumbRect(double value, TRect16& outRect) const;
    virtual void SetNumberFormat(bool fixedNotation, int16_t decimals);
    virtual uint8_t GetThumbKind() const;
    virtual void DrawSlider(double lower, double upper, bool tracking);
    virtual void DrawTrack(double lower, double upper, bool tracking);
    virtual void DrawTickMarks();
    virtual void DrawTickMark(const TPoint16& point);
    virtual void DrawLowerThumb(double value);
    virtual void DrawUpperThumb(double value);
    virtual void FormatValue(double value, LString& outText) const;
    virtual double ParseValue(const LString& text) const;

    // Values: NaN is ignored; see the source for the pushing and clamping rules.
    void SetRealValue(double value, bool updateField);
    void SetLowerRealValue(double value, bool updateField);
    void SetMinimum(double value);
    void SetMaximum(double value) { mMaximum = value; }
    void SetUnclamped(bool unclamped) { mUnclamped = unclamped; }
    void SetTickMarks(bool snapEnabled, double snapValue, int16_t tickCount);
    double GetRealValue() const { return mUpperValue; }
    double GetLowerRealValue() const { return mLowerValue; }
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    bool IsUnclamped() const { return mUnclamped; }
    bool IsTracking() const { return mTracking; }
    bool HasLowerThumb() const { return mHasLowerThumb; }
    bool HasUpperThumb() const { return mHasUpperThumb; }
    MessageT GetSliderMessage() const { return mMessage; }
    LPane* GetLowerField() const { return mLowerField; }
    LPane* GetUpperField() const { return mUpperField; }

    // The pixel of a value and the value of a pixel along the inset track; both saturate at the
    // track's ends, and a track of no length maps every pixel to the minimum.
    int16_t ValueToPixel(double value) const;
    double PixelToValue(int16_t h) const;

    // The three thumb images shared by every slider (lower, upper, single), loaded on first use.
    static TButtonImage* GetThumbImage(int16_t which);

protected:
    void WriteField(LPane* field, double value);
    void TrackBounds(int32_t& outA, int32_t& outB) const;

    bool mTracking = false;
    MessageT mMessage = 0;
    bool mSnapEnabled = false;
    double mSnapValue = 0.0;
    TPoint16 mMouseDown{};
    int16_t mLeftInset = 9;
    int16_t mRightInset = 9;
    double mStartUpper = 0.0;
    double mStartLower = 0.0;
    bool mFixedNotation = true;
    int16_t mDecimals = 2;
    int16_t mTickCount = 0;
    int32_t mLowerFieldID = 0;
    LPane* mLowerField = nullptr; // not owned: a pane of the same window
    int32_t mUpperFieldID = 0;
    LPane* mUpperField = nullptr; // not owned
    bool mHasLowerThumb = false;
    double mLowerValue = 0.0;
    bool mHasUpperThumb = true;
    double mUpperValue = 0.0;
    double mMinimum = 0.0;
    double mMaximum = 1.0;
    bool mUnclamped = false;
};

// Paints a slider look from two images into a rectangle: the track (three 10-pixel slices) and
// its thumb at the fraction (not clamped) of the rectangle's width.
void DrawSliderImage(const TRect16& rect, double fraction);
