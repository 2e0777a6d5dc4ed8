/*
 * Stands in for the user interface in tests. It reports no repository window, answers both
 * questions at once without asking anybody, and appends either kind of error to one list in the
 * order they arrive.
 */
#pragma once

#include "VLGitActionPresenting.h"
#include "VLGitRepository.h"

#include <QList>

// Records the errors the repository controller presents.
class RecordingPresenter : public VLGitActionPresenting {
public:
    QList<ErrorPtr> errors;
    bool hasRepositoryWindow(const std::shared_ptr<VLGitRepository>&) const override { return false; }
    void askToStashChanges(const std::shared_ptr<VLGitRepository>&, bool, StashAnswer answer) override
    {
        // The answer runs before this returns, so a caller must be ready for it.
        answer(0, {}, false);
    }
    void askToUpdateSubmodules(const std::shared_ptr<VLGitRepository>&, const QStringList&,
                               const QStringList&, Answer answer) override
    {
        answer(Cancelled);
    }
    void presentGitError(const std::shared_ptr<VLGitRepository>&, const ErrorPtr& error) override
    {
        errors.append(error);
    }
    void presentError(const std::shared_ptr<VLGitRepository>&, const ErrorPtr& error) override { errors.append(error); }
};
