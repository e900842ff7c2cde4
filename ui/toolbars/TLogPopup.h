#pragma once
// The observing-log button of a tool bar ('LogP'): it shows the log's icon and, when clicked,
// pops up the latest log entries (at most 50, newest first, under a disabled heading for each UT
// day); choosing one opens the observing log at that entry. The entries come from the observing
// log through ToolbarServices; the menu is built afresh at every click.

#include "framework/menus/TPopupHelper.h"
#include "framework/panes/LPane.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/LComparator.h"
#include "ui/toolbars/ToolbarServices.h"

#include <vector>

class TScene;

class TLogPopup : public LPane, public TSceneAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("LogP");

    // The pane record only.
    explicit TLogPopup(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLogPopup() override;

    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
};

// Entry menu commands: the entry at 1-based position p of the ascending date order carries
// 1199 + p.
constexpr int32_t kFirstLogEntryCommand = 1200;
constexpr int kMaxLogPopupEntries = 50;

class TLogPopupHelper : public TPopupHelper {
public:
    explicit TLogPopupHelper(TScene* scene);

    void BuildMenu(LMenu* menu) override;
    // True for every entry command, also when nothing could be opened.
    bool HandleChoice(int32_t command) override;

private:
    TScene* mScene; // not owned
};

// The date order of log entries (items are SLogEntry pointers): +1 when the first is later, else
// -1, never "equal". Hand it only to LArray's own sort, which stays within the range and gives
// the same order for the same input.
class TLogEnclosureComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    LComparator* Clone() const override { return new TLogEnclosureComparator; }
};

// The entries of the log between the edition's first date and the scene's time plus 7 days, in
// ascending date order (LArray's sort with the comparator above). Empty without a scene or a log.
std::vector<SLogEntry> QueryLogEntries(TScene& scene);
