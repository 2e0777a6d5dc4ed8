#pragma once

#include "VLGitEnumerations.h"
#include "VLGitRepositoryOperation.h"

#include <optional>

// The three options of a submodule that live in its configuration section.
enum class VLGitSubmoduleOption { IgnoreMode, UpdateStrategy, RecurseSubmodules };

// The text an option held in its file before a change; none when the file did not set it.
using VLGitSubmoduleOptionTextBefore = std::shared_ptr<std::optional<QString>>;

// Sets one option of a submodule in .gitmodules or the local configuration, or, for the value 0
// (each option's "not set"), removes it there. A write, ordered as one: git takes the file's lock.
class VLGitSubmoduleConfigOperation : public VLGitRepositoryOperation {
public:
    VLGitSubmoduleConfigOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                  VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option,
                                  qint64 value, VLGitSubmoduleOptionTextBefore textBefore = nullptr);
    // Writes the text as it stands (none unsets it): what the file held before a change, which may
    // be a text no value stands for, such as an update command of the user's.
    VLGitSubmoduleConfigOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                  VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option,
                                  std::optional<QString> text);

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
    const std::optional<std::optional<QString>> m_text;
    const VLGitSubmoduleOptionTextBefore m_textBefore;
};
