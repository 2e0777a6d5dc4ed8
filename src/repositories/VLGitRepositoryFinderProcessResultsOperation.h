#pragma once

#include "KDOperation.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

// Tests one chunk of candidate folders of the walk: those outside the excluded folders (by whole
// path components) that are repositories themselves, without a search of parent folders. A
// folder whose name does not decode in the file-name encoding is left out, never misreported.
class VLGitRepositoryFinderProcessResultsOperation : public KDOperation {
public:
    explicit VLGitRepositoryFinderProcessResultsOperation(QList<QByteArray> candidatePaths);

    void setExcludedDirectoryURLs(const QList<QUrl>& urls) { m_excludedDirectoryURLs = urls; }
    // The repositories found, in candidate order; set once the operation has run.
    const QList<QUrl>& repositoryURLs() const { return m_repositoryURLs; }

protected:
    void execute() override;

private:
    QList<QByteArray> m_candidatePaths;
    QList<QUrl> m_excludedDirectoryURLs;
    QList<QUrl> m_repositoryURLs;
};
