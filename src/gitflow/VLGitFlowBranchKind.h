#pragma once

#include <QList>
#include <QString>
#include <memory>

class VLGitBranch;
class VLGitRepository;

// The three kinds of git-flow branch; the word is the script's first argument.
enum class VLGitFlowBranchKind { Feature, Release, Hotfix };

// The repository's git-flow branches of the kind.
QList<std::shared_ptr<VLGitBranch>> gitFlowBranchesOfKind(const VLGitRepository& repository,
                                                          VLGitFlowBranchKind kind);

inline QString gitFlowBranchKindWord(VLGitFlowBranchKind kind)
{
    switch (kind) {
    case VLGitFlowBranchKind::Feature:
        return QStringLiteral("feature");
    case VLGitFlowBranchKind::Release:
        return QStringLiteral("release");
    case VLGitFlowBranchKind::Hotfix:
        return QStringLiteral("hotfix");
    }
    return {};
}
