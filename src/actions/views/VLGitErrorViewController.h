#pragma once

#include "Error.h"
#include "VLDialogueViewController.h"

#include <QPointer>

class VLGitErrorScrollView;
class VLGitErrorTextView;

// The Git error dialogue: the error's texts, and under the "Git Error Message" disclosure, shown
// expanded, the Git command's own output.
class VLGitErrorViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLGitErrorViewController(const ErrorPtr& error, QObject* parent = nullptr);

    const ErrorPtr& error() const { return m_error; }
    // Appended to the message text when set.
    const QString& repositoryName() const { return m_repositoryName; }
    void setRepositoryName(const QString& name) { m_repositoryName = name; }
    QString gitErrorMessage() const;
    VLGitErrorTextView* textView() const;
    VLGitErrorScrollView* scrollView() const;

    static QString messageTextFromGitError(const Error& error);
    // The error's own Git message, else the underlying command's error output, else its standard
    // output; secrets removed.
    static QString gitErrorMessageFromGitError(const Error& error);

protected:
    QWidget* loadOptionsView() override;
    void viewDidLoad() override;

private:
    void fitOutputWidth();

    const ErrorPtr m_error;
    QString m_repositoryName;
    QPointer<VLGitErrorTextView> m_textView;
    QPointer<VLGitErrorScrollView> m_scrollView;
};
