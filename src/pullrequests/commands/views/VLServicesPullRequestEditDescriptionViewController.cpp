/*
 * Edits the description of a stored pull request in a single text field. The constructor settles
 * the starting text and the revision the edit is based on; loadContentView() puts the text into
 * the field, and from then on bodyText() reads the field. servicePullRequestUpdateInfo() packs
 * text and revision together and sets nothing else in the update.
 */
#include "VLServicesPullRequestEditDescriptionViewController.h"

#include "VLService.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

VLServicesPullRequestEditDescriptionViewController::VLServicesPullRequestEditDescriptionViewController(
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    const std::optional<VLServicePullRequestUpdateInfo>& updateInfo, QObject* parent)
    : VLDialogueViewController(parent)
    , m_servicePullRequest(std::move(servicePullRequest))
    , m_bodyText(updateInfo ? updateInfo->body.value_or(QString()) : QString())
{
    // An update info without a body, or with an empty one, falls back to the stored description.
    if (m_bodyText.isEmpty() && m_servicePullRequest)
        m_bodyText = m_servicePullRequest->body();
    // Kept only for a form opened afresh. Opened on revision 4 while a reload brings 5, the edit
    // still goes out on 4; a form given back has no kept revision and goes out on 5.
    if (!updateInfo && m_servicePullRequest)
        m_openedVersion = m_servicePullRequest->version();
    setMessageTitle(tr("Edit Pull Request Description"));
    setMessageText(tr("Updates the pull request description with the entered text."));
    setSubmitButtonTitle(tr("Save Changes"));
    setShowsContentView(true);
    const auto repository = m_servicePullRequest ? m_servicePullRequest->repository() : nullptr;
    if (const auto service = repository ? repository->service() : nullptr)
        if (const QIcon logo = VLServicesImageViewHelpers::serviceLogoImageForService(*service); !logo.isNull())
            setIcon(logo);
}

VLServicesPullRequestEditDescriptionViewController::~VLServicesPullRequestEditDescriptionViewController() =
    default;

QWidget* VLServicesPullRequestEditDescriptionViewController::loadContentView()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bodyTextView = new QPlainTextEdit(content);
    m_bodyTextView->setObjectName(QStringLiteral("pullRequestDescription"));
    // Tab goes on to the sheet's buttons, as in every other field of a sheet.
    m_bodyTextView->setTabChangesFocus(true);
    m_bodyTextView->setPlainText(m_bodyText);
    layout->addWidget(m_bodyTextView);
    connect(m_bodyTextView, &QPlainTextEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    return content;
}

QString VLServicesPullRequestEditDescriptionViewController::bodyText() const
{
    return m_bodyTextView ? m_bodyTextView->toPlainText() : m_bodyText;
}

VLServicePullRequestUpdateInfo
VLServicesPullRequestEditDescriptionViewController::servicePullRequestUpdateInfo() const
{
    VLServicePullRequestUpdateInfo info;
    info.body = bodyText();
    if (m_openedVersion)
        info.version = m_openedVersion;
    else if (m_servicePullRequest)
        info.version = m_servicePullRequest->version();
    return info;
}

bool VLServicesPullRequestEditDescriptionViewController::validatesSubmitButton() const
{
    // A pull request stored without a description therefore opens with nothing to submit until
    // something is typed.
    return !bodyText().isEmpty();
}
