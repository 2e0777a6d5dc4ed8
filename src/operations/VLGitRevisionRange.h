#pragma once

#include <QString>

// Two revisions compared as "start...end": the changes on end since its merge base with start.
class VLGitRevisionRange {
public:
    VLGitRevisionRange(QString startRevision, QString endRevision);

    const QString& startRevision() const { return m_startRevision; }
    const QString& endRevision() const { return m_endRevision; }
    QString stringValue() const;

private:
    QString m_startRevision;
    QString m_endRevision;
};
