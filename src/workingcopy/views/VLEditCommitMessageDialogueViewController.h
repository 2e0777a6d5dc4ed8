#pragma once

#include "VLDialogueViewController.h"

class QLineEdit;
class QPlainTextEdit;

// The sheet that rewrites a commit's message: subject and body fields filled with the commit's
// message; Save is enabled while the subject is not empty.
class VLEditCommitMessageDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLEditCommitMessageDialogueViewController(const QString& commitHash, const QString& message,
                                              QObject* parent = nullptr);

    // Subject and body as edited, joined.
    QString commitMessage() const;
    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    QString m_subject;
    QString m_body;
    QLineEdit* m_subjectField = nullptr;
    QPlainTextEdit* m_bodyField = nullptr;
};
