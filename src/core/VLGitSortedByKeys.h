#pragma once

#include <QList>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// The records in the order of keys computed once per record, not in every comparison: a
// comparison of names prepared for sorting is cheap, reading and preparing them is not.
template <class T, class MakeKey, class Less>
QList<std::shared_ptr<T>> VLGitSortedByKeys(const QList<std::shared_ptr<T>>& records, MakeKey makeKey,
                                            Less less)
{
    using Key = decltype(makeKey(*records.first()));
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        keyed.emplace_back(makeKey(*records[i]), i);
    std::sort(keyed.begin(), keyed.end(),
              [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    QList<std::shared_ptr<T>> sorted;
    sorted.reserve(records.size());
    for (const auto& entry : keyed)
        sorted.append(records[entry.second]);
    return sorted;
}
