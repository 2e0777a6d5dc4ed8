#pragma once

#include "Error.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class VLGitRepository;

// What the action controller shows the user, provided by the views. Each question's handler is
// called exactly once, with the dialogue's response.
class VLGitActionPresenting {
public:
    // The same codes as the dialogues' responses.
    enum Response : int { Cancelled = 0, Submitted = 1, Alternate = 2 };
    using StashAnswer = std::function<void(int response, const QString& stashMessage, bool reappliesChanges)>;
    using Answer = std::function<void(int response)>;

    virtual ~VLGitActionPresenting() = default;
    // Questions need the repository's window; without one they are not asked.
    virtual bool hasRepositoryWindow(const std::shared_ptr<VLGitRepository>& repository) const = 0;
    virtual void askToStashChanges(const std::shared_ptr<VLGitRepository>& repository, bool canReapplyChanges,
                                   StashAnswer answer) = 0;
    // Names the submodules an update checks out and those whose folders it moves to the Trash.
    virtual void askToUpdateSubmodules(const std::shared_ptr<VLGitRepository>& repository,
                                       const QStringList& updatedPaths, const QStringList& trashedPaths,
                                       Answer answer) = 0;
    // Errors of "VLGitErrorDomain", for the repository's Git error presentation (null repository:
    // none), and all others, on the repository's window too.
    virtual void presentGitError(const std::shared_ptr<VLGitRepository>& repository,
                                 const ErrorPtr& error) = 0;
    virtual void presentError(const std::shared_ptr<VLGitRepository>& repository, const ErrorPtr& error) = 0;
};
