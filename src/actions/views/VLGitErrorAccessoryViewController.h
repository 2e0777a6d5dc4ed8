#pragma once

#include "Error.h"
#include "VLViewController.h"

#include <QPointer>

class VLGitErrorTextView;

// Shows the output of the Git command behind an error, for alerts and views that show the
// error's own texts themselves.
class VLGitErrorAccessoryViewController : public VLViewController {
    Q_OBJECT
    Q_PROPERTY(QString gitErrorMessage READ gitErrorMessage NOTIFY gitErrorChanged)
public:
    explicit VLGitErrorAccessoryViewController(QObject* parent = nullptr);

    const ErrorPtr& gitError() const { return m_gitError; }
    void setGitError(const ErrorPtr& error);
    // Empty without an error.
    QString gitErrorMessage() const;
    VLGitErrorTextView* textView() const;

    // The underlying command's error output, else its standard output; secrets removed. The
    // error's own Git message is the dialogue's to show, not this view's.
    static QString gitErrorMessageFromGitError(const Error& error);
    static bool hasGitOutput(const Error& error);

Q_SIGNALS:
    void gitErrorChanged();

protected:
    QWidget* loadView() override;
    void registerKeyPathObservers() override;

private:
    void showGitErrorMessage();

    ErrorPtr m_gitError;
    QPointer<VLGitErrorTextView> m_textView;
};
