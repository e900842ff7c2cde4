#pragma once
// The base of every row comparator: it knows the browser whose rows it compares, so that it can
// read the sort column and direction. Comparators answer as LComparator does and negate their
// answer when the browser sorts descending; keys (typed text) compare without case.

#include "platform/powerplant/LComparator.h"

class TDataBrowser;

class TDataBrowserItemComparator : public LComparator {
public:
    TDataBrowserItemComparator() = default;
    ~TDataBrowserItemComparator() override;

    void SetBrowser(TDataBrowser* browser) { mBrowser = browser; }
    TDataBrowser* GetBrowser() const { return mBrowser; }

protected:
    TDataBrowser* mBrowser = nullptr; // not owned; set by TDataBrowser::SetComparator
};
