#pragma once

#include <QString>

class VLGitBranch;
class VLGitRemote;
class VLGitRemoteBranch;
class VLGitRepository;
class VLGitSubmodule;
class VLGitTag;

// The tool tips of sidebar rows, formatted anew each time a row is drawn.
class VLRepositorySidebarItemToolTipHelpers {
public:
    static QString toolTipForWorkingTree(const VLGitRepository& repository);
    static QString toolTipForBranch(const VLGitBranch& branch);
    static QString toolTipForTag(const VLGitTag& tag);
    static QString toolTipForRemote(const VLGitRemote& remote);
    static QString toolTipForRemoteBranch(const VLGitRemoteBranch& remoteBranch);
    static QString toolTipForSubmodule(const VLGitSubmodule& submodule);
};
