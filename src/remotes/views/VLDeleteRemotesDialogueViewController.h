#pragma once

#include "VLDialogueViewController.h"

#include <QStringList>

// The confirmation before remotes are deleted, worded for one remote or several.
class VLDeleteRemotesDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLDeleteRemotesDialogueViewController(const QStringList& remoteNames, QObject* parent = nullptr);
};
