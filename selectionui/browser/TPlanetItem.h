#pragma once
// A row of a solar-system body. It opens on the bodies that orbit its body, one level at a time:
// planets, major moons and the other kinds get rows of their own, while comets, satellites,
// asteroids, minor moons and space missions gather under one group row per kind (list 10263
// items 7, 5, 6, 9, 10), which opens on that kind alone. A moon is major when its parent has at
// most five children, or else when the parent is less than 300 times the moon's radius. The
// body remembers whether its rows were left open, so a tree reopens as it was. The row follows
// its body: it goes with it (10305, 10314), remakes its children when one is added or changes
// kind (10313, 10316), and redraws on the body's other changes.

#include "selectionui/browser/TSelectionItem.h"

class TDynamicPlanet;
class TPlanetSelection;
class TStaticPlanet;

class TPlanetItem : public TSelectionItem {
public:
    static constexpr int32_t kAllBodyKinds = 2147483646;
    static constexpr int32_t kMinorMoonsFilter = 1000;
    static constexpr double kLargestSizeFactor = 300.0;

    // A row for the body of the selection (a copy the row owns), or null when the body is not in
    // the body catalogue: no row ever stands without its body.
    static TPlanetItem* Make(const TPlanetSelection& selection, bool expandable, bool groupsChildren,
                             int32_t kindFilter = kAllBodyKinds);
    // The row of a catalogue body (a new selection of it, owned by the row).
    TPlanetItem(TStaticPlanet& body, bool expandable, bool groupsChildren, int32_t kindFilter = kAllBodyKinds);
    ~TPlanetItem() override;

    bool IsContainer() const override;
    bool IsContainerRow() const override { return IsContainer(); }
    bool IsSortExempt() const override { return IsGroupRow(); }
    bool HasOrbitColumn() const override;
    void Notify(int32_t code) override;
    void ListenToMessage(TMessage& message) override;

    bool HasCell(uint32_t columnId) const override;
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                        TRect16& ioRect, int16_t& ioJustification) override;
    void DrawCell(uint32_t columnId, bool selected, const TRect16& rect) override;
    int32_t ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point, int16_t modifiers) override;
    bool GetCellCheck(uint32_t columnId) const override;
    void SetCellCheck(uint32_t columnId, bool value) override;
    // Group rows never change; a body's distance, constellation, phase, magnitude and size do.
    bool HasCellChanged(uint32_t columnId) override;

    bool IsGroupRow() const { return mKindFilter != kAllBodyKinds; }
    // The body's state in the row's situation (null without one or when the situation lacks it).
    TDynamicPlanet* GetDynamicPlanet() const;
    bool CanShowOrbit() const;
    bool CanShowPath() const;
    // The size slider: the body's size factor over 300 (a NaN or negative factor shows 0, a
    // huge one a full slider); setting stores only factors from 0 to 300.
    double GetSizeSliderValue() const;
    void SetSizeSliderValue(double value);
    // After a slider drag: the size settings to the dome renderer (console editions, a shown
    // situation), through the situation's dome-state slot.
    void SendSizeSettings();
    // The slider's value for a pointer: the track is the cell widened on both sides by the
    // pointer's distance above or below the row, so that the further away, the finer.
    static double SliderValueAt(const TRect16& cell, const TPoint16& pointer);
    TStaticPlanet* GetBody() const { return mBody; }
    int32_t GetKindFilter() const { return mKindFilter; }
    // Adds the rows of the body's children under the parent row (null: the top level).
    void AddChildRows(TDataBrowserItem* parent);

private:
    TPlanetItem(TPlanetSelection* ownedSelection, TStaticPlanet& body, bool expandable, bool groupsChildren,
                int32_t kindFilter);
    void RemakeChildRows();

    TStaticPlanet* mBody; // the catalogue's; the row goes when it goes
    bool mExpandable;
    bool mGroupsChildren;
    int32_t mKindFilter;
};
