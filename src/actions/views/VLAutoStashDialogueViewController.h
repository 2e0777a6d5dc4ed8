#pragma once

#include "VLDialogueViewController.h"

class QLineEdit;

inline constexpr char VLUserDefaultsAutoStashAlwaysReapplyChanges[] =
    "VLUserDefaultsAutoStashAlwaysReapplyChanges";

// Asks whether to stash the local changes before a working-copy change: "Stash Changes" (submit),
// "Abort" (cancel) or "Do Not Stash" (alternate), with an optional stash message and, where the
// operation can put the changes back, whether it does (the user's last choice).
class VLAutoStashDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLAutoStashDialogueViewController(QObject* parent = nullptr);

    bool canReapplyChanges() const { return m_canReapplyChanges; }
    void setCanReapplyChanges(bool canReapply) { m_canReapplyChanges = canReapply; }
    QString stashMessage() const;
    void setStashMessage(const QString& message);
    // Only when re-applying is possible and the check box is ticked.
    bool reappliesChanges() const;

protected:
    QWidget* loadContentView() override;

private:
    bool m_canReapplyChanges = false;
    QString m_stashMessage;
    QLineEdit* m_messageField = nullptr;
};
