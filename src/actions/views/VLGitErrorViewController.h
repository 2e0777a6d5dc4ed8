#pragma once

#include "Error.h"
#include "VLDialogueViewController.h"
#include "VLGitErrorTextView.h"

#include <QPointer>

// The Git error dialogue: the error's texts, and below them the Git command's own output.
class VLGitErrorViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLGitErrorViewController(const ErrorPtr& error, QObject* parent = nullptr);

    const ErrorPtr& error() const { return m_error; }
    // Appended to the message text when set.
    const QString& repositoryName() const { return m_repositoryName; }
    void setRepositoryName(const QString& name) { m_repositoryName = name; }
    QString gitErrorMessage() const;
    VLGitErrorTextView* textView() const { return m_textView; }

    static QString messageTextFromGitError(const Error& error);
    // The error's own Git message, else the underlying command's error output, else its standard
    // output; secrets removed.
    static QString gitErrorMessageFromGitError(const Error& error);

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    const ErrorPtr m_error;
    QString m_repositoryName;
    QPointer<VLGitErrorTextView> m_textView;
};
