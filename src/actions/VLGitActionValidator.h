#pragma once

#include "VLActionValidator.h"

#include <QStringList>
#include <memory>

class VLGitRepository;

// The repository-state checks that most Git commands share; the commands' own validators derive
// from it and combine them.
class VLGitActionValidator : public VLActionValidator {
public:
    explicit VLGitActionValidator(const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }

    bool validateBefore(ErrorPtr* error) override;

    bool validateRepository(ErrorPtr* error) const;
    bool validateRepositoryIsNotEmpty(ErrorPtr* error) const;
    bool validateWorkingCopy(ErrorPtr* error) const;
    // The working-tree model's questions: an update of the working copy running, a merge, rebase,
    // cherry-pick or revert in progress, changed entries in the last status.
    bool validateWorkingCopyIsNotUpdating(ErrorPtr* error) const;
    bool validateWorkingCopyIsNotMerging(ErrorPtr* error) const;
    // git can neither switch branches over conflict stages in the index, nor pull, nor stash them.
    bool validateWorkingCopyHasNoUnresolvedConflicts(ErrorPtr* error) const;
    bool validateWorkingCopyHasChanges(ErrorPtr* error) const;
    bool validateRevisionIsNotHEADRevision(const QString& revision, ErrorPtr* error) const;
    bool validateRefNameIsNotHEADRefName(const QString& refName, ErrorPtr* error) const;
    bool validateRefName(const QString& refName, ErrorPtr* error) const;
    // A valid ref name that git also takes for a branch: not "HEAD" (a tag may have that name).
    bool validateBranchName(const QString& branchName, ErrorPtr* error) const;
    // git keeps "a/b" as a file under the folder "a", so a branch name can be neither the folder of
    // other branches nor below one of them.
    static bool validateBranchNameFitsAmong(const QString& branchName, const QStringList& otherBranchNames,
                                            ErrorPtr* error);
    // The same for a tag name among the other tags.
    static bool validateTagNameFitsAmong(const QString& tagName, const QStringList& otherTagNames,
                                         ErrorPtr* error);
    // A path for a message, whose lines break after a separator, never at a hyphen inside a
    // folder's name: a zero-width space after each slash, a word joiner after each hyphen.
    static QString pathBreakingAtSeparators(QString path);

private:
    static bool validateNameFitsAmong(const QString& name, const QStringList& otherNames,
                                      const QString& holderMessage, ErrorPtr* error);

    const std::shared_ptr<VLGitRepository> m_repository;
};
