#pragma once

#include "VLGitEnumerations.h"
#include "VLGitRepositoryOperation.h"

// The three options of a submodule that live in its configuration section.
enum class VLGitSubmoduleOption { IgnoreMode, UpdateStrategy, RecurseSubmodules };

// Sets one option of a submodule in .gitmodules or the local configuration, or, for the value 0
// (each option's "not set"), removes it there. A write, ordered as one: git takes the file's lock.
class VLGitSubmoduleConfigOperation : public VLGitRepositoryOperation {
public:
    VLGitSubmoduleConfigOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                  VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option,
                                  qint64 value);

    // The option's key in a submodule's section and the word git reads for a value; empty for 0
    // or a value outside the option's table.
    static QString variableForOption(VLGitSubmoduleOption option);
    static QString stringValueForOption(VLGitSubmoduleOption option, qint64 value);

protected:
    void execute() override;

private:
    const QString m_submoduleName;
    const VLGitSubmoduleConfigType m_configType;
    const VLGitSubmoduleOption m_option;
    const qint64 m_value;
};
