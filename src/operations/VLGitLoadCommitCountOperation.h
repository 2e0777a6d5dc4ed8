#pragma once

#include "VLGitLogQueryOperation.h"

#include <atomic>

// How many commits revisions and paths yield under log options; limit and offset count like any
// other option, so a capped count sets the limit.
class VLGitLoadCommitCountOperation : public VLGitLogQueryOperation {
public:
    using VLGitLogQueryOperation::VLGitLogQueryOperation;

    quint64 loadedCommitCount() const { return m_loadedCommitCount; }
    QString title() const override;

protected:
    void execute() override;

private:
    std::atomic<quint64> m_loadedCommitCount = 0;
};
