#include "selectionui/browser/TSelectionBrowser.h"

#include "selectionui/browser/TSelectionItem.h"
#include "ui/databrowser/TDataBrowserItemComparator.h"

namespace {

// Rows by the browser's sort column: names without case, magnitudes as numbers; rows of other
// kinds after selection rows.
class TSelectionRowComparator : public TDataBrowserItemComparator {
public:
    int32_t Compare(const void* a, const void* b, uint32_t, uint32_t) const override
    {
        const auto* x = dynamic_cast<const TSelectionItem*>(*static_cast<TDataBrowserItem* const*>(a));
        const auto* y = dynamic_cast<const TSelectionItem*>(*static_cast<TDataBrowserItem* const*>(b));
        if (x == nullptr || y == nullptr)
            return x == y ? 0 : (x == nullptr ? 1 : -1);
        int32_t order = 0;
        if (Column() == selection_columns::kMagnitude) {
            const double mx = x->GetMagnitude();
            const double my = y->GetMagnitude();
            order = mx < my ? -1 : (mx > my ? 1 : 0);
        }
        if (order == 0)
            order = CompareNames(*x, *y);
        return mBrowser != nullptr && mBrowser->IsSortDescending() ? -order : order;
    }
    int32_t CompareToKey(const void* item, uint32_t, const void* key) const override
    {
        const auto* x = dynamic_cast<const TSelectionItem*>(*static_cast<TDataBrowserItem* const*>(item));
        if (x == nullptr)
            return 1;
        LStr255 name;
        x->GetName(name);
        name.MakeUpperAnsi();
        LStr255 wanted(*static_cast<const LStr255*>(key));
        wanted.MakeUpperAnsi();
        return LString::CompareBytes(name.Chars(), wanted.Chars(), name.Length(), wanted.Length());
    }
    LComparator* Clone() const override { return new TSelectionRowComparator; }

private:
    uint32_t Column() const
    {
        return mBrowser != nullptr && mBrowser->GetSortColumn() != 0 ? mBrowser->GetSortColumn()
                                                                     : selection_columns::kName;
    }
    static int32_t CompareNames(const TSelectionItem& x, const TSelectionItem& y)
    {
        LStr255 a;
        LStr255 b;
        x.GetName(a);
        y.GetName(b);
        a.MakeUpperAnsi();
        b.MakeUpperAnsi();
        return LString::CompareBytes(a.Chars(), b.Chars(), a.Length(), b.Length());
    }
};

} // namespace

TSelectionBrowser::TSelectionBrowser(LStream* stream) : TDataBrowser(stream)
{
    SetComparator(new TSelectionRowComparator, true);
}

LRegisteredObject* TSelectionBrowser::CreateFromStream(LStream* stream)
{
    return new TSelectionBrowser(stream);
}
