#pragma once

#include "VLDialogueViewController.h"

// "Restore Files in Working Copy": asks before the chosen files take their state at a revision.
class VLRestoreTreeEntriesDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLRestoreTreeEntriesDialogueViewController(QObject* parent = nullptr);

    const QString& revision() const { return m_revision; }
    // Names the revision, a commit hash shortened, in the message.
    void setRevision(const QString& revision);

private:
    QString m_revision;
};
