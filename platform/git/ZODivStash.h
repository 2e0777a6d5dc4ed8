#pragma once

#include <QDateTime>
#include <QString>

// One entry of the stash list as git lists it, newest first.
struct ZODivStash {
    int index = 0;
    // "stash@{<index>}": how git addresses the entry while the list is not renumbered.
    QString fullRefName;
    QString commitHash;
    // The parents of the stash commit: the commit it was saved on, the saved index and, when
    // untracked files were saved, their commit.
    QString originCommitHash;
    QString indexCommitHash;
    QString untrackedFilesCommitHash;
    QDateTime creationDate;
    // The message as git would store it ("On main: wip", with the branch the stash was saved on where
    // git 2.39 wrote a submodule's), the part the user gave ("wip"; empty for
    // git's own "WIP on main: …"), and the branch the stash was saved on: as the index commit's
    // subject names it, else the message or, for an entry stored with a free message, the stash
    // commit's own; empty when none names one.
    QString message;
    QString userMessage;
    QString originBranch;
    // The message exactly as git holds it, which storing the stash again keeps: the undo of a
    // delete gives back the list as it was, whatever branch git wrote into it.
    QString gitMessage;

    QString refName() const { return fullRefName; }
};
