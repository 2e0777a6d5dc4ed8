/*
 * Digs the text git printed out of an error and shows it in a scrolling text view. setGitError
 * announces the change, and the observer on the gitErrorMessage property refills the view from it.
 * The static functions need no view, so a caller can ask whether git said anything before it
 * builds a dialogue.
 */
#include "VLGitErrorAccessoryViewController.h"

#include "VLDialogueViewStyles.h"
#include "VLGitErrorScrollView.h"
#include "VLGitErrorTextView.h"
#include "VLKeyPathObserver.h"
#include "VLSecretRedactor.h"
#include "VLViewStyles.h"
#include "ZODivError.h"

#include <QApplication>
#include <QTextCursor>

namespace {

// The command's own error may be the one shown, or lie more than one error beneath it (a refusal
// wrapping the failed command's): git's words are shown wherever they are.
QString gitOutputOfError(const Error& error)
{
    const QVariantMap& info = error.userInfo();
    const QString errorOutput = info.value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString();
    // Standard output counts only when the error output is empty; the two are not joined.
    const QString output =
        errorOutput.isEmpty() ? info.value(QString::fromLatin1(ZODivCommandStandardOutputErrorKey)).toString()
                              : errorOutput;
    if (!output.isEmpty())
        return output;
    // The outermost error with output wins; the recursion ends with an empty string at an error
    // that has nothing beneath it.
    const ErrorPtr underlying = error.underlyingError();
    return underlying ? gitOutputOfError(*underlying) : QString();
}

} // namespace

VLGitErrorAccessoryViewController::VLGitErrorAccessoryViewController(QObject* parent)
    : VLViewController(parent)
{
}

void VLGitErrorAccessoryViewController::setGitError(const ErrorPtr& error)
{
    m_gitError = error;
    Q_EMIT gitErrorChanged();
}

QString VLGitErrorAccessoryViewController::gitErrorMessage() const
{
    return m_gitError ? gitErrorMessageFromGitError(*m_gitError) : QString();
}

VLGitErrorTextView* VLGitErrorAccessoryViewController::textView() const
{
    return m_textView;
}

QString VLGitErrorAccessoryViewController::gitErrorMessageFromGitError(const Error& error)
{
    const QString output = gitOutputOfError(error);
    if (output.isEmpty())
        return QApplication::translate("VLGitErrorViewController", "(No error message given)");
    // Redacted here, on the way out, so the raw output stays in this file's helper.
    return VLSecretRedactor::redactedString(output);
}

bool VLGitErrorAccessoryViewController::hasGitOutput(const Error& error)
{
    return !gitOutputOfError(error).isEmpty();
}

QWidget* VLGitErrorAccessoryViewController::loadView()
{
    auto* scrollView = new VLGitErrorScrollView;
    m_textView = new VLGitErrorTextView;
    scrollView->setWidget(m_textView);
    return scrollView;
}

void VLGitErrorAccessoryViewController::registerKeyPathObservers()
{
    VLViewController::registerKeyPathObservers();
    keyPathObserver().registerKeyPath(QStringLiteral("gitErrorMessage"), [this] { showGitErrorMessage(); });
    // An error set before the observer was registered has already sent its signal, so the view is
    // filled once by hand.
    showGitErrorMessage();
}

void VLGitErrorAccessoryViewController::showGitErrorMessage()
{
    // Null before loadView has run and again once the text view is destroyed, as QPointer clears
    // itself.
    if (!m_textView)
        return;
    m_textView->clear();
    QTextCursor cursor(m_textView->document());
    cursor.insertText(gitErrorMessage(), VLViewStyles::dialogue().gitErrorTextAttributes);
    // Puts the view's own cursor at the top, so long output shows its first lines first.
    m_textView->moveCursor(QTextCursor::Start);
}
