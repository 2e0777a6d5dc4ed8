#pragma once

#include "VLSearchScopeFilter.h"

#include <QList>

// One entry of a filter bar's type pop-up: a text filter alone, or "Date" with every date filter.
struct VLHistorySearchFilterItem {
    QString name;
    QList<VLSearchScopeFilter> filters;
};
