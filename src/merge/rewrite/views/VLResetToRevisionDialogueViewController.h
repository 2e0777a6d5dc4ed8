#pragma once

#include "VLDialogueViewController.h"

#include <QStringList>

class QCheckBox;
class QComboBox;

// The sheet that resets HEAD to a revision: the revision, typed or chosen among the refs, and
// whether local changes are kept; the message says what happens to them. Reset is enabled while a
// revision is given.
class VLResetToRevisionDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLResetToRevisionDialogueViewController(const QString& revision, const QStringList& refNames,
                                            QObject* parent = nullptr);

    QString revision() const { return m_revision.trimmed(); }
    bool keepsChanges() const { return m_keepsChanges; }
    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void updateMessageText();

    QString m_revision;
    const QStringList m_refNames;
    bool m_keepsChanges = true;
    QComboBox* m_revisionField = nullptr;
    QCheckBox* m_keepsChangesCheckBox = nullptr;
};
