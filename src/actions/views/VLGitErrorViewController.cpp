#include "VLGitErrorViewController.h"

#include "VLDialogueViewStyles.h"
#include "VLGitErrorTextView.h"
#include "VLGitErrors.h"
#include "VLSecretRedactor.h"
#include "VLViewStyles.h"
#include "ZODivError.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

VLGitErrorViewController::VLGitErrorViewController(const ErrorPtr& error, QObject* parent)
    : VLDialogueViewController(parent)
    , m_error(error)
{
    setShowsContentView(true);
    setShowsCancelButton(false);
    setSubmitButtonTitle(QApplication::translate("VLGitErrorViewController", "Close"));
}

QString VLGitErrorViewController::messageTextFromGitError(const Error& error)
{
    return VLSecretRedactor::redactedString(error.localizedFailureReason());
}

QString VLGitErrorViewController::gitErrorMessageFromGitError(const Error& error)
{
    QString message = error.userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString();
    if (message.isEmpty()) {
        if (const ErrorPtr underlying = error.underlyingError()) {
            const QVariantMap& info = underlying->userInfo();
            message = info.value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString();
            if (message.isEmpty())
                message = info.value(QString::fromLatin1(ZODivCommandStandardOutputErrorKey)).toString();
        }
    }
    if (message.isEmpty())
        return QApplication::translate("VLGitErrorViewController", "(No error message given)");
    return VLSecretRedactor::redactedString(message);
}

QString VLGitErrorViewController::gitErrorMessage() const
{
    return m_textView ? m_textView->toPlainText() : QString();
}

QWidget* VLGitErrorViewController::loadContentView()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new QLabel(QApplication::translate("VLGitErrorViewController", "Git Error Message"), content));
    m_textView = new VLGitErrorTextView(content);
    m_textView->setMinimumHeight(120);
    layout->addWidget(m_textView, 1);
    return content;
}

void VLGitErrorViewController::viewDidLoad()
{
    setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    setMessageTitle(m_error->localizedDescription());
    const QString text = messageTextFromGitError(*m_error);
    setMessageText(m_repositoryName.isEmpty()
                       ? text
                       : QStringLiteral("%1\n\nRepository: %2").arg(text, m_repositoryName));
    QTextCursor cursor(m_textView->document());
    cursor.insertText(gitErrorMessageFromGitError(*m_error), VLViewStyles::dialogue().gitErrorTextAttributes);
    m_textView->moveCursor(QTextCursor::Start);
    VLDialogueViewController::viewDidLoad();
}
