#pragma once

#include "ObjectID.h"
#include "VLServiceOperation.h"
#include "VLUpdateChangeset.h"

#include <optional>

// Stores the statistics the clone computed for a pull request: commits, files and lines. Git ran
// before, outside the store; the values are written only while the pull request's head commit is
// still the one they were computed for, and never over the service's own.
class VLServiceUpdateMissingPullRequestInformationOperation : public VLServiceOperation {
public:
    struct Statistics {
        qint64 numberOfCommits = -1;
        qint64 numberOfChangedFiles = -1;
        qint64 additions = -1;
        qint64 deletions = -1;
    };

    VLServiceUpdateMissingPullRequestInformationOperation(
        std::shared_ptr<ManagedObjectContext> managedObjectContext, const ObjectID& servicePullRequestID,
        QString headCommitHash, Statistics statistics);

    QString title() const override;
    // The pull request as updated when the values were written; none otherwise.
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void execute() override;

private:
    ObjectID m_servicePullRequestID;
    QString m_headCommitHash;
    Statistics m_statistics;
    mutable std::mutex m_mutex;
    std::optional<VLUpdateChangeset> m_changeset;
};
