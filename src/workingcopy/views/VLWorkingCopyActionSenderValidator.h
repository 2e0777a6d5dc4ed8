#pragma once

#include "VLGitActionSenderValidator.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class VLGitActionValidator;
class VLGitRef;

// Enables the working-copy commands wherever their items appear (check out, merge, rebase, reset,
// revert, cherry-pick, history rewriting, apply patch, publish, the head branch's upstream): each
// check makes the command's own action validator anew, given the revision or revisions (or the
// ref) a menu item carries. The validators
// of areas above the working copy are registered by those areas at start; a command whose area
// has none yet stays disabled. Main thread only.
class VLWorkingCopyActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    // What a menu item carries; none for other senders, such as toolbar items.
    struct ItemRevisions {
        std::optional<QString> revision;
        std::optional<QStringList> revisions;
        // The represented ref, for the upstream commands.
        std::shared_ptr<VLGitRef> ref;
    };
    using ActionValidatorFactory = std::function<std::unique_ptr<VLGitActionValidator>(
        const std::shared_ptr<VLGitRepository>& repository, const ItemRevisions& revisions)>;
    // A later registration of an action replaces the earlier one.
    static void registerActionValidatorFactory(const QStringList& actions, ActionValidatorFactory factory);

    // The represented string, else the "revision" of a represented dictionary.
    static std::optional<QString> revisionValue(const QAction* item);
    static std::optional<QStringList> revisionsValue(const QAction* item);

protected:
    void registerActions() override;
};
