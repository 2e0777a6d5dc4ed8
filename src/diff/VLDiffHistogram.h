#pragma once

#include <QList>

// Five blocks of added against deleted lines: 1 added, 2 deleted, 0 no change.
class VLDiffHistogram {
public:
    VLDiffHistogram(quint64 linesAdded, quint64 linesDeleted);
    quint64 linesAdded() const { return m_linesAdded; }
    quint64 linesDeleted() const { return m_linesDeleted; }
    QList<int> stats() const;

private:
    quint64 m_linesAdded;
    quint64 m_linesDeleted;
};
