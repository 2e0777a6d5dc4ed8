/*
 * Joins two revisions into git's three-dot form: "main" and "topic" give "main...topic".
 */
#include "VLGitRevisionRange.h"

VLGitRevisionRange::VLGitRevisionRange(QString startRevision, QString endRevision)
    : m_startRevision(std::move(startRevision))
    , m_endRevision(std::move(endRevision))
{
}

QString VLGitRevisionRange::stringValue() const
{
    // Both arguments are filled in at once, so a "%2" inside the start revision is not replaced.
    return QStringLiteral("%1...%2").arg(m_startRevision, m_endRevision);
}
