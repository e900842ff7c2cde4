#pragma once
// The data browser of the options panel ('DBRl'): rows of their own heights, never a selected
// row, every row on the plain background, a width change shared between the labels column and the
// name column, no animation. It is the layers' `OptionsBrowser`: an options object's row is a
// `TOptionObjectItem`, a row the options made themselves is adopted as a `TSettingRowItem`.
// `TOptionItemComparator` orders its rows by order number, then name without case.

#include "layers/options/OptionsPanel.h"
#include "platform/powerplant/LComparator.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/databrowser/TDataBrowserItemComparator.h"

class TOptionItem;

class TOptionsBrowser : public TDataBrowser, public OptionsBrowser
{
public:
    static constexpr OSType kClassID = FourCC("DBRl");

    explicit TOptionsBrowser(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void ResizeBy(int16_t widthChange, int16_t heightChange, bool refresh) override;
    void SelectRow(TDataBrowserItem* row) override;
    void DrawRowBackground(const TRect16& rect, int32_t index) override;

    // ---- OptionsBrowser ----
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void* parentRow) override;
    LListener* AddOptionRow(int32_t rowID, LayerSituation* situation, TOptions* options, int32_t sortOrder,
                            void* parentRow) override;

    // The labels column's smallest width: theme metric 51 and twice the cell padding.
    int16_t GetLabelsMinimum() const;
};

class TOptionItemComparator : public TDataBrowserItemComparator
{
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    // The order of two rows: negative when a comes first.
    static int32_t CompareRows(const TOptionItem* a, const TOptionItem* b);
};
