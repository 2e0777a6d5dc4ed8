#pragma once

#include "ZODivBranchCommands.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Error;
class QWidget;
class VLGitRepository;
class VLUndoLock;
using ErrorPtr = std::shared_ptr<const Error>;

// Before a checkout or an update moves a repository's HEAD to the revision: the commits HEAD
// reaches that no ref holds would be found only in the reflog afterwards (git names them only once
// it has left them). When there are some, an alert names them and offers to keep them on a new
// branch, made at HEAD before the command goes on.
class VLCommitsLeftBehindAlert {
public:
    struct Texts {
        QString what;    // the sentence's start: "Checking out “main”"
        QString command; // its button: "Check Out"
    };
    // `proceed` gets the commit HEAD is at and runs the command; nothing runs after Cancel, and a
    // failure (of the read or of the branch) goes to `failed`. Both run on the main thread. The
    // command's undo lock, taken before the read, is released just before either runs or on
    // Cancel: nothing is undone, nor HEAD moved by an undo, while the read or the branch runs.
    static void askBeforeLeaving(QWidget* window, const std::shared_ptr<VLGitRepository>& repository,
                                 const QString& revision, const Texts& texts,
                                 const std::shared_ptr<VLUndoLock>& undoLock,
                                 std::function<void(const QString& headCommitHash)> proceed,
                                 std::function<void(const ErrorPtr& error)> failed);

private:
    // The branch name is checked as it is typed: a name git would refuse keeps the button off.
    static void present(QWidget* window, const std::shared_ptr<VLGitRepository>& repository,
                        const ZODivCommitsLeftBehind& commitsLeftBehind, const Texts& texts,
                        std::function<void(const std::optional<QString>& branchName)> answer);
};
