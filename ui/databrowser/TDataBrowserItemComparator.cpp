// The row comparators' base.

#include "ui/databrowser/TDataBrowserItemComparator.h"

TDataBrowserItemComparator::~TDataBrowserItemComparator() = default;
