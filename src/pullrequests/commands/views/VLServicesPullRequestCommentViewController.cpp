/*
 * Serves three tasks with one form: writing a new comment, replying to one, and editing a stored
 * one. Which it is follows from the two comment pointers given to the constructor, and the texts
 * and the warning branch on them in the same order: edit first, then reply, then new. The account
 * is taken from the repository once, at construction, and only shown; the text starts in
 * m_bodyText and lives in the field from loadContentView() on. A change of the field has the
 * submit button checked again.
 */
#include "VLServicesPullRequestCommentViewController.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>

VLServicesPullRequestCommentViewController::VLServicesPullRequestCommentViewController(
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment, const QString& bodyText,
    std::shared_ptr<VLServicePullRequestComment> parentComment, QObject* parent)
    : VLDialogueViewController(parent)
    , m_servicePullRequest(std::move(servicePullRequest))
    , m_servicePullRequestComment(std::move(servicePullRequestComment))
    , m_parentComment(std::move(parentComment))
    , m_bodyText(bodyText)
{
    // The parameters have been moved from by now, so only the members may be used here.
    const auto repository = m_servicePullRequest ? m_servicePullRequest->repository() : nullptr;
    m_selectedAccount = repository ? repository->configuredAccount() : nullptr;
    // A text handed in wins over the stored comment, so an edit that comes back keeps what was
    // typed; only an empty one is filled from the comment.
    if (m_servicePullRequestComment && m_bodyText.isEmpty())
        m_bodyText = m_servicePullRequestComment->body();
    const auto service = repository ? repository->service() : nullptr;
    if (service)
        if (const QIcon logo = VLServicesImageViewHelpers::serviceLogoImageForService(*service); !logo.isNull())
            setIcon(logo);
    if (m_servicePullRequestComment) {
        setMessageTitle(tr("Edit Pull Request Comment"));
        setMessageText(tr("Updates the selected comment with the entered text."));
        setSubmitButtonTitle(tr("Save Changes"));
    } else if (m_parentComment) {
        setMessageTitle(tr("Reply to Pull Request Comment"));
        setMessageText(tr("Adds a comment to the selected comment."));
        setSubmitButtonTitle(tr("Reply to Comment"));
    } else {
        const QString serviceName =
            service ? VLServicesLabelViewHelper::displayNameForService(*service) : QString();
        // -1 stands for no number, also when there is no pull request; the text then speaks of the
        // selected one.
        const qint64 number = m_servicePullRequest ? m_servicePullRequest->number() : -1;
        setMessageTitle(tr("Add %1 Pull Request Comment").arg(serviceName));
        // Number and name go into one arg() call, so a service name holding a % sign is not itself
        // searched for placeholders.
        setMessageText(number == -1
                           ? tr("Adds a new comment to the selected Pull Request in your %1 account.").arg(serviceName)
                           : tr("Adds a new comment to Pull Request #%1 in your %2 account.")
                                 .arg(QString::number(number), serviceName));
        setSubmitButtonTitle(tr("Add Comment"));
    }
    setShowsContentView(true);
}

VLServicesPullRequestCommentViewController::~VLServicesPullRequestCommentViewController() = default;

QWidget* VLServicesPullRequestCommentViewController::loadContentView()
{
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    m_accountLabel = new QLabel(form);
    m_accountLabel->setObjectName(QStringLiteral("commentAccount"));
    m_accountLabel->setTextFormat(Qt::PlainText);
    m_accountLabel->setText(m_selectedAccount ? m_selectedAccount->username() : tr("No service accounts"));
    layout->addRow(tr("Account:"), m_accountLabel);
    m_bodyField = new QPlainTextEdit(form);
    m_bodyField->setObjectName(QStringLiteral("commentBody"));
    // Tab goes on to the sheet's buttons, as in every other field of a sheet.
    m_bodyField->setTabChangesFocus(true);
    // Filled before textChanged is connected, so the starting text does not set off a check.
    m_bodyField->setPlainText(m_bodyText);
    layout->addRow(tr("Comment:"), m_bodyField);
    connect(m_bodyField, &QPlainTextEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    return form;
}

// Before the form is loaded the starting text stands in, so that validation and the warning can be
// asked at that time too.
QString VLServicesPullRequestCommentViewController::bodyText() const
{
    return m_bodyField ? m_bodyField->toPlainText() : m_bodyText;
}

QString VLServicesPullRequestCommentViewController::unsentTextWarning() const
{
    // A new comment or reply given back after a failed write is as unsent as one typed; an edit
    // loses something only once it differs from the comment.
    const QString typed = bodyText();
    // For an edit of “Looks good” the same text gives no warning and “Looks good!” gives one;
    // blanks alone give none in any case.
    if (typed.trimmed().isEmpty() ||
        (m_servicePullRequestComment && typed == m_servicePullRequestComment->body()))
        return {};
    const qint64 number = m_servicePullRequest ? m_servicePullRequest->number() : -1;
    const QString pullRequest = number == -1 ? tr("the pull request") : tr("pull request #%1").arg(number);
    if (m_servicePullRequestComment)
        return tr("Your changes to a comment on %1 are not saved.").arg(pullRequest);
    if (m_parentComment)
        return tr("Your reply to a comment on %1 is not sent.").arg(pullRequest);
    return tr("Your comment on %1 is not sent.").arg(pullRequest);
}

bool VLServicesPullRequestCommentViewController::validatesSubmitButton() const
{
    // Trimmed for the test alone: “ ok ” passes, and bodyText() still hands it on with its spaces.
    return m_selectedAccount && !bodyText().trimmed().isEmpty();
}
