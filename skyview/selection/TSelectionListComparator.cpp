#include "skyview/selection/TSelectionListComparator.h"

#include "foundation/strings/LString.h"
#include "layers/selection/TSelection.h"

#include <algorithm>
#include <cstring>
#include <string>

int16_t TSelectionListComparator::Compare(const TSelection& first, const TSelection& second) const
{
    LStr255 name;
    first.GetLabelName(name, mSituation, false);
    std::string a = name.ToStdString();
    second.GetLabelName(name, mSituation, false);
    std::string b = name.ToStdString();
    if (a.size() > 255)
        a.resize(255);
    if (b.size() > 255)
        b.resize(255);
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

TSelectionListComparator& TSelectionListComparator::Get()
{
    static TSelectionListComparator instance;
    return instance;
}
