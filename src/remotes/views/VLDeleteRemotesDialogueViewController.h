#pragma once

#include "VLDialogueViewController.h"

#include <QStringList>

// The confirmation before remotes are deleted, worded for one remote or several, naming the local
// branches that lose their upstream with them.
class VLDeleteRemotesDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLDeleteRemotesDialogueViewController(const QStringList& remoteNames,
                                          const QStringList& trackingBranchNames, QObject* parent = nullptr);
};
