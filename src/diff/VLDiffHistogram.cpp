/*
 * Scales added and deleted line counts down to five blocks, added ones first.
 */
#include "VLDiffHistogram.h"

#include <cmath>

VLDiffHistogram::VLDiffHistogram(quint64 linesAdded, quint64 linesDeleted)
    : m_linesAdded(linesAdded)
    , m_linesDeleted(linesDeleted)
{
}

QList<int> VLDiffHistogram::stats() const
{
    const double total = double(m_linesAdded) + double(m_linesDeleted);
    // At least 1, so small diffs are not stretched and an empty one divides safely: 7 added and 3
    // deleted give divisor 2, hence 1, 1, 1, 2, 0.
    const double divisor = std::max(total / 5.0, 1.0);
    const int added = int(std::floor(float(double(m_linesAdded) / divisor)));
    const int deleted = int(std::floor(float(double(m_linesDeleted) / divisor)));
    QList<int> stats(5, 0);
    for (int i = 0; i < 5; ++i)
        stats[i] = i < added ? 1 : i < added + deleted ? 2 : 0;
    return stats;
}
