#include "VLGitErrorViewController.h"

#include "VLDialogueViewStyles.h"
#include "VLGitErrorAccessoryViewController.h"
#include "VLGitErrorScrollView.h"
#include "VLGitErrorTextView.h"
#include "VLGitErrors.h"
#include "VLSecretRedactor.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <memory>

VLGitErrorViewController::VLGitErrorViewController(const ErrorPtr& error, QObject* parent)
    : VLDialogueViewController(parent)
    , m_error(error)
{
    setShowsContentView(true);
    setOptionsText(QApplication::translate("VLGitErrorViewController", "Git Error Message"));
    // Expanding while the dialogue is set up must not animate; later toggles do.
    setAnimatesOptionsView(false);
    setShowsCancelButton(false);
    setSubmitButtonTitle(QApplication::translate("VLGitErrorViewController", "Close"));
}

QString VLGitErrorViewController::messageTextFromGitError(const Error& error)
{
    // What to do next (where an auto-stash keeps the changes, say) follows the reason.
    const QString suggestion = error.localizedRecoverySuggestion();
    const QString reason = error.localizedFailureReason();
    return VLSecretRedactor::redactedString(
        suggestion.isEmpty() ? reason : QStringLiteral("%1\n\n%2").arg(reason, suggestion));
}

QString VLGitErrorViewController::gitErrorMessageFromGitError(const Error& error)
{
    const QString message = error.userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString();
    if (message.isEmpty())
        return VLGitErrorAccessoryViewController::gitErrorMessageFromGitError(error);
    return VLSecretRedactor::redactedString(message);
}

QString VLGitErrorViewController::gitErrorMessage() const
{
    return m_textView ? m_textView->toPlainText() : QString();
}

VLGitErrorTextView* VLGitErrorViewController::textView() const
{
    return m_textView;
}

VLGitErrorScrollView* VLGitErrorViewController::scrollView() const
{
    return m_scrollView;
}

void VLGitErrorViewController::fitOutputWidth()
{
    // Git's lines are read whole: the output is as wide as its widest line, up to 100 columns of
    // its font (the dialogue widens with it); only longer lines wrap.
    const std::unique_ptr<QTextDocument> unwrapped(m_textView->document()->clone());
    unwrapped->setTextWidth(-1);
    const QFontMetricsF metrics(VLViewStyles::dialogue().gitErrorTextAttributes.font());
    const qreal widest = std::min(unwrapped->idealWidth(), metrics.horizontalAdvance(QString(100, QLatin1Char('m'))) +
                                                               2 * unwrapped->documentMargin());
    m_scrollView->setMinimumWidth(qCeil(widest) + 2 * m_textView->frameWidth() + 2 * m_scrollView->frameWidth() +
                                  m_scrollView->verticalScrollBar()->sizeHint().width());
}

QWidget* VLGitErrorViewController::loadOptionsView()
{
    m_scrollView = new VLGitErrorScrollView;
    m_textView = new VLGitErrorTextView;
    m_scrollView->setWidget(m_textView);
    return m_scrollView;
}

void VLGitErrorViewController::viewDidLoad()
{
    setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    setExpandedOptionsView(true);
    setMessageTitle(m_error->localizedDescription());
    QString text = messageTextFromGitError(*m_error);
    // Fetching all remotes can fail for several of them at once, each with the same texts: every
    // alert says which remote it is about.
    const QString remoteName =
        m_error->userInfo().value(QString::fromLatin1(VLGitRemoteNameErrorKey)).toString();
    if (!remoteName.isEmpty())
        text = QStringLiteral("%1\n\nRemote: %2").arg(text, remoteName);
    setMessageText(m_repositoryName.isEmpty()
                       ? text
                       : QStringLiteral("%1\n\nRepository: %2").arg(text, m_repositoryName));
    QTextCursor cursor(m_textView->document());
    cursor.insertText(gitErrorMessageFromGitError(*m_error), VLViewStyles::dialogue().gitErrorTextAttributes);
    m_textView->moveCursor(QTextCursor::Start);
    fitOutputWidth();
    VLDialogueViewController::viewDidLoad();
    setAnimatesOptionsView(true);
}
