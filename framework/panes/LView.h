#pragma once
// The view: a pane that owns an ordered list of sub-panes (back to front) and an image, a
// coordinate space that may be larger than the frame and scrolls behind it. It passes states,
// geometry, drawing, printing and clicks down to its sub-panes.

#include "framework/panes/LPane.h"
#include <vector>

class TPortRenderer;

// The settings a view adds to the pane's: the stored view record.
using ViewSettings = SViewInfo;

// A 32-bit point (h, v) of image coordinates, sizes and scroll positions.
struct SPoint32 {
    int32_t h = 0;
    int32_t v = 0;
    bool operator==(const SPoint32&) const = default;
};

class LView : public LPane {
public:
    static constexpr OSType kClassID = FourCC("view");

    // Leaves the default view alone.
    LView();
    // Becomes the default view.
    LView(const PaneSettings& pane, const ViewSettings& view);
    explicit LView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~LView() override;

    // ---- Overrides of the pane ----
    void GetMouseLocation(TPoint16& outPoint) const override;
    void MiddleClick(MouseDownRecord& record) override;
    void RightClick(MouseDownRecord& record) override;
    void CreateNativeWindow() override;
    void CompleteCreation() override;
    LPane* FindPaneByID(int32_t id) override;
    const LPane* FindPaneByIDConst(int32_t id) const override;
    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void MoveBy(int32_t dh, int32_t dv, bool refresh) override;
    void WriteGeometry(LStream& stream) const override;
    void ReadGeometry(LStream& stream) override;
    void UpdateRevealed() override;
    void FollowSuperResize(int16_t dw, int16_t dh, bool refresh) override;
    LPane* FindSubPaneAt(int32_t h, int32_t v) const override;
    LPane* FindDeepestPaneAt(int32_t h, int32_t v) const override;
    LPane* FindVisibleSubPaneAt(int32_t h, int32_t v) const override;
    void Click(MouseDownRecord& record) override;
    void AdjustCursor(const TPoint16& portPoint, const FrameworkEvent& event,
                      RgnHandle mouseRegion) override;
    void MouseWheel(const TPoint16& where, uint16_t modifiers, int16_t axis,
                    int32_t steps) override;
    void Show() override;
    void Hide() override;
    void Activate() override;
    void Deactivate() override;
    void Enable() override;
    void Disable() override;
    void Refresh() override;
    void Validate(bool evenIfHidden = false) override;
    RgnHandle GetLocalUpdateRegion() const override;
    bool PrepareDrawing(LPane* forPane = nullptr) override;
    bool PrepareDrawingIfRevealed(bool force = false) override;
    void Draw(RgnHandle updateRegion, bool withSubPanes = true, bool withSelf = true) override;
    void CountPanels(uint32_t& outAcross, uint32_t& outDown) const override;
    bool ScrollToPanel(uint32_t across, uint32_t down) override;
    void PrintPanel(uint32_t across, uint32_t down, RgnHandle region) override;
    void PrintSubPanel(uint32_t across, uint32_t down, RgnHandle region) override;
    void PortToLocalPoint(TPoint16& ioPoint) const override;
    void LocalToPortPoint(TPoint16& ioPoint) const override;
    void OnSuperShown() override;
    void OnSuperHidden() override;
    void OnSuperActivated() override;
    void OnSuperDeactivated() override;
    void OnSuperEnabled() override;
    void OnSuperDisabled() override;

    // ---- The view's own virtual operations, in order ----
    virtual void GetImageSize(SPoint32& outSize) const;
    virtual void GetScrollPosition(SPoint32& outPosition) const;
    virtual void CalcPortOrigin();
    virtual void GetPortOrigin(TPoint16& outOrigin) const;
    // Makes this view's window the drawing port's; true when the window could make its port
    // current.
    virtual bool SelectAsPort();
    // The OpenGL drawer that draws this view's contents; the superview's, null at the top.
    virtual TPortRenderer* FindAncestorContext() const;
    virtual void ScrollImageBy(int32_t dh, int32_t dv, bool refresh);
    virtual bool ScrollImageByPinned(int32_t dh, int32_t dv, bool refresh);
    virtual void ScrollBits(int32_t dh, int32_t dv);
    virtual bool AutoScroll(const TPoint16& localPoint);
    virtual void ResizeImageBy(int32_t dw, int32_t dh, bool refresh);
    virtual void SubImageChanged(LView* subView);
    virtual int32_t GetValueForPaneID(int32_t id) const;
    virtual void SetValueForPaneID(int32_t id, int32_t value);
    virtual LString& GetTextForPaneID(int32_t id, LString& ioText) const;
    virtual void SetTextForPaneID(int32_t id, const LString& text);
    virtual void AddSubPane(LPane* pane);
    virtual void RemoveSubPane(LPane* pane);
    virtual void OrientSubPane(LPane* pane);
    virtual void ExpandSubPane(LPane* pane, bool horizontal, bool vertical);
    virtual void DrawSubPanes();
    virtual void ReconcileFrameAndImage(bool refresh);

    // ---- Non-virtual operations ----
    void InitView(const ViewSettings& settings);
    void CalcRevealedRect();
    const TRect16& GetRevealedRectangle() const { return mRevealedRect; }
    bool GetRevealedRect(TRect16& outRect, bool evenIfHidden = false) const override;
    void ImageToLocalPoint(const SPoint32& image, TPoint16& outLocal) const;
    void LocalToImagePoint(const TPoint16& local, SPoint32& outImage) const;
    void LocalToImageRect(const TRect16& local, TRect32& outImage) const;
    void ImageToLocalRect(const TRect32& image, TRect16& outLocal) const;
    bool ImagePointIsInFrame(int32_t h, int32_t v) const;
    bool ImageRectIntersectsFrame(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    void GetImageLocation(SPoint32& outLocation) const { outLocation = mImageLocation; }
    void SetImageSize(int32_t width, int32_t height, bool refresh);
    void ScrollImageTo(int32_t h, int32_t v, bool refresh);
    bool ScrollPinnedImageTo(int32_t h, int32_t v, bool refresh);
    void SetScrollUnit(int32_t h, int32_t v);
    void GetScrollUnit(SPoint32& outUnit) const { outUnit = mScrollUnit; }
    void SetReconcileOverhang(bool reconcile) { mReconcile = reconcile; }
    void DeleteAllSubPanes();
    const std::vector<LPane*>& GetSubPanes() const { return mSubPanes; }
    RgnHandle GetUpdateRegion() const { return mUpdateRegion; }

    static LView* GetDefaultView() { return sDefaultView; }
    static void SetDefaultView(LView* view) { sDefaultView = view; }
    static LView* GetFocusView() { return sFocusView; }
    // Clears the focus view when view is null or is the focus view.
    static void ForgetFocus(LView* view);

protected:
    SPoint32 mImageSize;
    SPoint32 mImageLocation;
    SPoint32 mScrollUnit{1, 1};
    TPoint16 mPortOrigin;
    std::vector<LPane*> mSubPanes; // owned, back to front
    TRect16 mRevealedRect;
    RgnHandle mUpdateRegion = nullptr;
    bool mReconcile = false;

private:
    static LView* sDefaultView;
    static LView* sFocusView;
};

// The port origin of one axis for an image location: the negated location, its low 14 bits
// above 16384, and -32768 below that.
int16_t PortOriginForImageLocation(int32_t imageLocation);
