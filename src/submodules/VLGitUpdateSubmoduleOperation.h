#pragma once

#include "ObjectID.h"
#include "VLGitSubmoduleCommandOperation.h"

struct VLGitSubmoduleInfo;

// Bits of an update's options.
inline constexpr quint64 VLGitUpdateSubmoduleOptionRecursive = 1;
inline constexpr quint64 VLGitUpdateSubmoduleOptionInit = 2;
inline constexpr quint64 VLGitUpdateSubmoduleOptionForce = 4;

// `git submodule update` of one submodule: its recorded commit checked out, fetched first when
// missing, through the connection of the submodule's origin unless another is set.
class VLGitUpdateSubmoduleOperation : public VLGitSubmoduleCommandOperation {
public:
    VLGitUpdateSubmoduleOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const VLGitSubmoduleInfo& submoduleInfo, quint64 options);

    const ObjectID& submoduleID() const { return m_submoduleID; }
    const QString& submodulePath() const { return m_submodulePath; }
    quint64 options() const { return m_options; }

protected:
    void execute() override;

private:
    const ObjectID m_submoduleID;
    const QString m_submodulePath;
    const quint64 m_options;
};
