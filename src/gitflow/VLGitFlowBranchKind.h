#pragma once

#include <QString>

// The three kinds of git-flow branch; the word is the script's first argument.
enum class VLGitFlowBranchKind { Feature, Release, Hotfix };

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
