#pragma once

#include <QString>

// An item of a list the list manager diffs: items of two lists are the same item when their
// identifiers are equal.
class KDListItem {
public:
    virtual ~KDListItem() = default;
    virtual QString identifier() const = 0;
};
