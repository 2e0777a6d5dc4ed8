/*
 * Picks the texts shown for a failed write from the error code and the verb in the write info.
 * messageText gives the short sentence, and informativeText adds an explanation where the code and
 * the error details allow one. Both treat an unanswered write first, since it may have been
 * carried out and must not be described as failed. After that each switches on the verb and fills
 * in the number, branch or repository name.
 */
#include "VLServicePullRequestErrorMessages.h"

#include "VLServiceErrors.h"

#include <QCoreApplication>

namespace {

using Verb = VLServicePullRequestWriteVerb;

// Looks up every text under one translation context. The placeholders are still in the result and
// are filled afterwards with arg(), so a translation can put them in another place in the
// sentence.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLServicePullRequestErrorMessages", text);
}

// Codes arrive as plain integers, so the enumerator is cast for the comparison. A code without a
// matching enumerator simply compares false everywhere and ends up with the general texts.
bool isCode(int errorCode, VLServiceErrorCode code)
{
    return errorCode == int(code);
}

// What may have happened to a write whose answer was lost.
QString unansweredMessageText(const VLServicePullRequestWriteInfo& info)
{
    const QString number = QString::number(info.servicePullRequestNumber);
    switch (info.verb) {
    case Verb::CreatePullRequest:
        // A new pull request is named by its head branch, because its number is not known when the
        // answer is lost.
        return tr("The Pull Request for branch “%1” may have been created")
            .arg(info.servicePullRequestCreationInfo.branchRefName);
    case Verb::EditPullRequest:
        return tr("Pull Request #%1 may have been edited").arg(number);
    case Verb::ClosePullRequest:
        return tr("Pull Request #%1 may have been closed").arg(number);
    case Verb::MergePullRequest:
        return tr("Pull Request #%1 may have been merged").arg(number);
    case Verb::CreateComment:
        return tr("The comment on Pull Request #%1 may have been created").arg(number);
    case Verb::EditComment:
        return tr("The comment on Pull Request #%1 may have been edited").arg(number);
    case Verb::DeleteComment:
        return tr("The comment on Pull Request #%1 may have been deleted").arg(number);
    case Verb::ReplyToComment:
        return tr("The reply to a comment on Pull Request #%1 may have been created").arg(number);
    }
    // Reached only with a value outside the listed verbs. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a verb is added.
    return {};
}

// These are the verbs that VLServicePullRequestCommentManager enqueues with
// Announcement::Comments, whose reload fetches comments. The two have to stay in step, or the
// unanswered text would send the user to a list that is not being loaded again.
bool isCommentVerb(Verb verb)
{
    return verb == Verb::CreateComment || verb == Verb::EditComment || verb == Verb::DeleteComment ||
           verb == Verb::ReplyToComment;
}

} // namespace

QString VLServicePullRequestErrorMessages::messageText(int errorCode, const VLServicePullRequestWriteInfo& info)
{
    // Must come before the switch: the sentences below say "Can't", which would be untrue for a
    // write the service may have carried out.
    if (isCode(errorCode, VLServiceErrorCode::VLServiceUnansweredWriteError))
        return unansweredMessageText(info);
    const QString number = QString::number(info.servicePullRequestNumber);
    switch (info.verb) {
    case Verb::CreatePullRequest:
        return tr("Can't create Pull Request for branch “%1”")
            .arg(info.servicePullRequestCreationInfo.branchRefName);
    case Verb::EditPullRequest:
        return tr("Can't edit Pull Request #%1").arg(number);
    case Verb::ClosePullRequest:
        return tr("Can't close Pull Request #%1").arg(number);
    case Verb::MergePullRequest:
        return tr("Can't merge Pull Request #%1").arg(number);
    case Verb::CreateComment:
        return tr("Can't create comment for Pull Request #%1").arg(number);
    case Verb::EditComment:
        return tr("Can't edit comment for Pull Request #%1").arg(number);
    case Verb::DeleteComment:
        return tr("Can't delete comment from Pull Request #%1").arg(number);
    case Verb::ReplyToComment:
        return tr("Can't reply to comment from Pull Request #%1").arg(number);
    }
    return {};
}

std::optional<QString>
VLServicePullRequestErrorMessages::informativeText(int errorCode, const QString& errorMessage,
                                                   const QStringList& validationErrorMessages,
                                                   const VLServicePullRequestWriteInfo& info)
{
    using C = VLServiceErrorCode;
    const QString number = QString::number(info.servicePullRequestNumber);
    const QString fullName = info.serviceRepositoryFullName();
    // One string with a line for each validation error; two errors "• a" and "• b" become "• a", a
    // line break and "• b". As the bullets are already there, the texts that take these lines add
    // none, while those for creating or editing that take the single message put "• " before it.
    const QString lines = validationErrorMessages.join(QLatin1Char('\n'));
    const bool validation = isCode(errorCode, C::VLServiceActionValidationError);
    const bool notFound = isCode(errorCode, C::VLServiceResourceNotFoundError);
    const bool hasLines = !validationErrorMessages.isEmpty();
    const bool hasMessage = !errorMessage.isEmpty();
    // Sending it again could do it twice; the list is being loaded again to show what the service did.
    if (isCode(errorCode, C::VLServiceUnansweredWriteError))
        return isCommentVerb(info.verb)
                   ? tr("The request reached the service, but its answer was lost or could not be "
                        "read. The comments of Pull Request #%1 are being loaded again: check them "
                        "before you try again.")
                         .arg(number)
                   : tr("The request reached the service, but its answer was lost or could not be "
                        "read. The Pull Requests of repository “%1” are being loaded again: check them "
                        "before you try again.")
                         .arg(fullName);
    // Within each verb the first match wins. The codes exclude one another, so what matters is the
    // order among tests of the same code: detailed lines come before the single message, and the
    // message before a general hint.
    switch (info.verb) {
    case Verb::CreatePullRequest:
        if (validation && hasLines)
            return tr("One or more validation errors prevented the Pull Request from being created on "
                      "repository "
                      "“%1”:\n\n%2")
                .arg(fullName, lines);
        // Both values go into one arg() call, which replaces the placeholders in a single pass. A
        // "%1" or "%2" inside the service's message is therefore left alone, whereas chained calls
        // could substitute into it.
        if (validation && hasMessage)
            return tr("The following error prevented the Pull Request from being created on repository "
                      "“%1”:\n\n• %2")
                .arg(fullName, errorMessage);
        if (notFound)
            return tr("Repository “%1” couldn't be found. It may have been deleted or your account does not "
                      "have "
                      "sufficient rights to create Pull Requests for this repository.")
                .arg(fullName);
        // Other codes get no explanation for this verb. A validation error with neither lines nor
        // a message also arrives here and ends in nullopt.
        break;
    case Verb::EditPullRequest:
        if (validation && hasLines)
            return tr("One or more validation errors prevented the Pull Request #%1 from being edited:\n\n%2")
                .arg(number, lines);
        if (validation && hasMessage)
            return tr("The following error prevented the Pull Request #%1 from being edited:\n\n• %2")
                .arg(number, errorMessage);
        // Names the repository and not the pull request, as for creation; the close and merge
        // texts name the pull request for the same code.
        if (notFound)
            return tr("Repository “%1” couldn't be found. It may have been deleted or your account does not "
                      "have "
                      "sufficient rights to edit Pull Requests for this repository.")
                .arg(fullName);
        break;
    case Verb::ClosePullRequest:
        // Closing does not use the validation lines. A validation error with a message shows that
        // message, and one without falls to the next test, so validation yields a text here in
        // both cases.
        if (validation && hasMessage)
            return tr("The following error prevented Pull Request #%1 from being closed on repository "
                      "“%2”:\n\n%3")
                .arg(number, fullName, errorMessage);
        if (validation)
            return tr("An error prevented Pull Request #%1 from being closed. Please make sure your account "
                      "has "
                      "sufficient rights to close Pull Requests for repository “%2”.")
                .arg(number, fullName);
        if (notFound)
            return tr("Pull Request #%1 couldn't be found. Your account might not have sufficient rights to "
                      "close "
                      "Pull Requests on repository “%2”.")
                .arg(number, fullName);
        break;
    case Verb::MergePullRequest:
        // Merging is the one verb where a permission error gets its own explanation, and it shares
        // the texts of a validation error. For example, a permission error with the message "Not
        // allowed" is quoted by this branch, and with an empty message it gets the hint about
        // account rights below.
        if ((validation || isCode(errorCode, C::VLServicePermissionError)) && hasMessage)
            return tr("The following error prevented Pull Request #%1 from being merged on repository "
                      "“%2”:\n\n%3")
                .arg(number, fullName, errorMessage);
        if (validation || isCode(errorCode, C::VLServicePermissionError))
            return tr("An error prevented Pull Request #%1 from being merged. Please make sure your account "
                      "has "
                      "sufficient rights to merge Pull Requests for repository “%2”.")
                .arg(number, fullName);
        if (notFound)
            return tr("Pull Request #%1 couldn't be found. Your account might not have sufficient rights to "
                      "merge "
                      "Pull Requests on repository “%2”.")
                .arg(number, fullName);
        break;
    case Verb::CreateComment:
        // Same order as for creating a pull request: the lines if there are any, then the single
        // message. Here the text names the pull request by number and leaves out the repository.
        if (validation && hasLines)
            return tr("One or more validation errors prevented the comment from being created on Pull "
                      "Request "
                      "#%1:\n\n%2")
                .arg(number, lines);
        if (validation && hasMessage)
            return tr("The following error prevented the comment from being created on Pull Request "
                      "#%1:\n\n• %2")
                .arg(number, errorMessage);
        if (notFound)
            return tr("Pull Request #%1 couldn't be found. It may have been deleted or your account does not "
                      "have "
                      "sufficient rights to create comments for this Pull Request.")
                .arg(number);
        break;
    case Verb::EditComment:
        if (validation && hasLines)
            return tr("One or more validation errors prevented the comment from being edited on Pull Request "
                      "#%1:\n\n%2")
                .arg(number, lines);
        if (validation && hasMessage)
            return tr("The following error prevented the comment from being edited on Pull Request #%1:\n\n• "
                      "%2")
                .arg(number, errorMessage);
        if (notFound)
            return tr("Pull Request #%1 couldn't be found. It may have been deleted or your account does not "
                      "have "
                      "sufficient rights to edit comments for this Pull Request.")
                .arg(number);
        break;
    case Verb::DeleteComment:
        // For deleting, a missing resource is explained as the comment being gone, perhaps already
        // deleted, whereas creating and editing a comment blame the pull request.
        if (notFound)
            return tr("The Pull Request comment couldn't be found. It may have already been deleted or your "
                      "account "
                      "might not have sufficient rights to delete comments from Pull Request #%1.")
                .arg(number);
        // The message is shown without a bullet here, and the validation lines are not used: an
        // error that has lines but an empty message goes on to nullopt.
        if (validation && hasMessage)
            return tr("The following error prevented to delete the comment from Pull Request #%1:\n\n%2")
                .arg(number, errorMessage);
        break;
    case Verb::ReplyToComment:
        // What is reported missing is the comment being answered, not the reply, which does not
        // exist yet.
        if (notFound)
            return tr("The Pull Request comment couldn't be found. It may have already been deleted or your "
                      "account "
                      "might not have sufficient rights to reply to comments from Pull Request #%1.")
                .arg(number);
        if (validation && hasMessage)
            return tr("The following error prevented to reply to the comment from Pull Request #%1:\n\n%2")
                .arg(number, errorMessage);
        break;
    }
    // Nullopt means there is nothing to add to messageText, which still has a sentence for each
    // listed verb. Deleting a comment with a validation error and an empty message is one way to
    // get here.
    return std::nullopt;
}
