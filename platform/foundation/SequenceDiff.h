#pragma once

#include <QList>
#include <functional>

// The shortest edit between two sequences (Myers' greedy algorithm): the deletions from the old
// sequence and insertions from the new one that turn the first into the second, in order of
// position. Elements are named by index and compared by the caller.
class SequenceDiff {
public:
    enum class Kind { Deletion, Insertion };
    struct Operation {
        Kind kind;
        qsizetype index; // in the old sequence for a deletion, in the new one for an insertion
        friend bool operator==(const Operation&, const Operation&) = default;
    };
    using Equality = std::function<bool(qsizetype oldIndex, qsizetype newIndex)>;

    static QList<Operation> operations(qsizetype oldCount, qsizetype newCount, const Equality& isEqual);
};
