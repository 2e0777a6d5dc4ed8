/*
 * Pairs a revision with a path and a status, fixed at construction apart from assignment of a
 * whole object.
 */
#pragma once

#include "VLGitEnumerations.h"

#include <QString>

// A file at a revision.
class VLGitFileRevision {
public:
    // A caller that leaves the status out gets the enumeration's zero value, not one looked up in
    // Git.
    VLGitFileRevision(QString revision, QString filePath, VLGitFileStatus fileStatus = VLGitFileStatus(0));
    static VLGitFileRevision fileRevisionWithRevision(const QString& revision, const QString& filePath,
                                                      VLGitFileStatus fileStatus = VLGitFileStatus(0));

    const QString& revision() const { return m_revision; }
    const QString& filePath() const { return m_filePath; }
    VLGitFileStatus fileStatus() const { return m_fileStatus; }

private:
    QString m_revision;
    QString m_filePath;
    VLGitFileStatus m_fileStatus;
};
