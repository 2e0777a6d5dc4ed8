#include "VLServicesPullRequestCommentViewController.h"

#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRepository.h"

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
    const auto repository = m_servicePullRequest ? m_servicePullRequest->repository() : nullptr;
    m_selectedAccount = repository ? repository->configuredAccount() : nullptr;
    if (m_servicePullRequestComment && m_bodyText.isEmpty())
        m_bodyText = m_servicePullRequestComment->body();
    const QString number = m_servicePullRequest ? QString::number(m_servicePullRequest->number()) : QString();
    setMessageTitle(m_servicePullRequestComment ? tr("Edit Comment")
                    : m_parentComment           ? tr("Reply to Comment")
                                                : tr("Add Comment"));
    setMessageText(tr("Pull Request #%1").arg(number));
    setSubmitButtonTitle(m_servicePullRequestComment ? tr("Save")
                         : m_parentComment           ? tr("Reply")
                                                     : tr("Comment"));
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
    m_bodyField->setPlainText(m_bodyText);
    layout->addRow(tr("Comment:"), m_bodyField);
    connect(m_bodyField, &QPlainTextEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    return form;
}

QString VLServicesPullRequestCommentViewController::bodyText() const
{
    return m_bodyField ? m_bodyField->toPlainText() : m_bodyText;
}

bool VLServicesPullRequestCommentViewController::validatesSubmitButton() const
{
    return m_selectedAccount && !bodyText().trimmed().isEmpty();
}
