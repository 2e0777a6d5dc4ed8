#include "VLServicesDeletePullRequestCommentViewController.h"

#include "VLPullRequestOneLineText.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequestComment.h"
#include "VLServicesLabelViewHelper.h"

namespace {

// The start of a long comment names it; all of it would make the sheet as tall as the screen.
QString excerptOfComment(const QString& body)
{
    constexpr qsizetype maximumLength = 60;
    QString excerpt = VLPullRequestOneLineText(body).simplified();
    if (excerpt.size() <= maximumLength)
        return excerpt;
    const qsizetype cut = excerpt.at(maximumLength - 1).isHighSurrogate() ? maximumLength - 1 : maximumLength;
    return excerpt.left(cut).trimmed() + QChar(0x2026);
}

} // namespace

VLServicesDeletePullRequestCommentViewController::VLServicesDeletePullRequestCommentViewController(
    const VLServicePullRequestComment& comment, QObject* parent)
    : VLDialogueViewController(parent)
{
    const auto author = comment.user();
    const auto service = author ? author->service() : nullptr;
    setMessageTitle(tr("Delete %1 Pull Request Comment")
                        .arg(service ? VLServicesLabelViewHelper::displayNameForService(*service) : QString()));
    // Chosen from a row's menu, "the selected" comment would read as another one.
    const QString excerpt = excerptOfComment(comment.body());
    setMessageText(
        author && !author->username().isEmpty()
            ? tr("This will delete %1\u2019s comment \u201c%2\u201d. This cannot be undone.")
                  .arg(author->username(), excerpt)
            : tr("This will delete the comment \u201c%1\u201d. This cannot be undone.").arg(excerpt));
    setSubmitButtonTitle(tr("Delete Comment"));
}
