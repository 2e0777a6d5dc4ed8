/*
 * Finds the middle part where the two sequences differ, walks outward over it one edit at a time
 * until a path reaches its end, then walks back to list the edits. The forward pass saves the
 * furthest points before each round, and the backward pass reads them to repeat the same choices.
 * Indices inside the search are relative to the trimmed middle, so `prefix` is added back for the
 * caller and for `isEqual`.
 */
#include "SequenceDiff.h"

#include <vector>

QList<SequenceDiff::Operation> SequenceDiff::operations(qsizetype oldCount, qsizetype newCount,
                                                        const Equality& isEqual)
{
    // Equal ends need no search; trimming them keeps the traces short for mostly equal texts.
    qsizetype prefix = 0;
    while (prefix < oldCount && prefix < newCount && isEqual(prefix, prefix))
        ++prefix;
    qsizetype suffix = 0;
    // Bounding by what the prefix left keeps an element from counting at both ends: for "aa"
    // against "a" the prefix is 1 and the suffix 0, which gives one deletion at index 1.
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           isEqual(oldCount - 1 - suffix, newCount - 1 - suffix))
        ++suffix;
    const qsizetype n = oldCount - prefix - suffix;
    const qsizetype m = newCount - prefix - suffix;
    auto equal = [&](qsizetype x, qsizetype y) { return isEqual(prefix + x, prefix + y); };

    // v[k + offset] is the furthest x on diagonal k; one copy of v per edit distance d.
    const qsizetype max = n + m;
    const qsizetype offset = max + 1;
    // Diagonals run from -max to max and each reads its neighbours, so k ± 1 + offset spans 0 to 2
    // * max + 2. The zeros let round 0 start at x = 0.
    std::vector<qsizetype> v(size_t(2 * max + 3), 0);
    std::vector<std::vector<qsizetype>> trace;
    qsizetype distance = 0;
    for (qsizetype d = 0; d <= max; ++d) {
        trace.push_back(v);
        bool reached = false;
        for (qsizetype k = -d; k <= d; k += 2) {
            // Stepping down from k + 1 inserts and keeps x; stepping right from k - 1 deletes and
            // adds one; a tie deletes. Round d writes diagonals of d's parity and reads the
            // others, so updating in place is sound.
            qsizetype x = (k == -d || (k != d && v[k - 1 + offset] < v[k + 1 + offset]))
                              ? v[k + 1 + offset]
                              : v[k - 1 + offset] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && equal(x, y)) {
                ++x;
                ++y;
            }
            v[k + offset] = x;
            if (x >= n && y >= m) {
                reached = true;
                break;
            }
        }
        if (reached) {
            distance = d;
            break;
        }
    }

    QList<Operation> reversed;
    qsizetype x = n;
    qsizetype y = m;
    for (qsizetype d = distance; d > 0; --d) {
        // Saved before round d wrote anything, so it holds the ends reached with d - 1 edits, the
        // values that round chose from.
        const std::vector<qsizetype>& previous = trace[size_t(d)];
        const qsizetype k = x - y;
        const bool cameDown = k == -d || (k != d && previous[k - 1 + offset] < previous[k + 1 + offset]);
        const qsizetype previousK = cameDown ? k + 1 : k - 1;
        const qsizetype previousX = previous[previousK + offset];
        const qsizetype previousY = previousX - previousK;
        if (cameDown)
            reversed.append({Kind::Insertion, prefix + previousY});
        else
            reversed.append({Kind::Deletion, prefix + previousX});
        x = previousX;
        y = previousY;
    }
    return QList<Operation>(reversed.rbegin(), reversed.rend());
}
