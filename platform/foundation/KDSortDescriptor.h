#pragma once

#include <QString>

// An ordering by one key's values: ascending or descending, compared as plain values (numbers,
// texts by code point) or as texts in the user's language without regard to case.
struct KDSortDescriptor {
    enum class Comparison { Plain, LocalizedCaseInsensitive };

    QString key;
    bool ascending = true;
    Comparison comparison = Comparison::Plain;

    KDSortDescriptor reversedSortDescriptor() const;
    bool operator==(const KDSortDescriptor&) const = default;
};
