/*
 * Checks a review push in two stages: validateBefore needs only the revision and the presence of
 * some remote, while validate also needs the chosen remote and the target name. The first failure
 * ends the check, with a message if the caller passed an error pointer.
 */
#include "VLGitPushToGerritRemoteActionValidator.h"

#include "VLGitRemote.h"

bool VLGitPushToGerritRemoteActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitRemoteActionValidator::validateBefore(error))
        return false;
    if (m_revision.trimmed().isEmpty()) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("No revision given"));
        return false;
    }
    // The revision is a refspec's source: "-" would make it an option, "+" a forced push.
    const QString revision = m_revision.trimmed();
    // A ":" would end the refspec's source early and start its destination. Blanks at the ends are
    // trimmed first, so " main " passes as "main", while "a b" is refused.
    if (revision.startsWith(u'-') || revision.startsWith(u'+') || revision.contains(u':') ||
        revision.contains(u' ')) {
        if (error)
            *error = makeValidationErrorWithMessage(
                QStringLiteral("\u201c%1\u201d is not a valid revision.").arg(revision));
        return false;
    }
    return validateRemotes(error);
}

bool VLGitPushToGerritRemoteActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error))
        return false;
    // The null test has to come before the Subversion test, which dereferences the remote.
    if (!m_remote) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("No remote given"));
        return false;
    }
    // A push to a git-svn remote is a dcommit: the commits would go into Subversion, reviewed by none.
    if (m_remote->isSVNRemote()) {
        if (error)
            *error = makeValidationErrorWithMessage(
                QStringLiteral("\u201c%1\u201d is a Subversion remote: a push there commits to Subversion, "
                               "with no review.")
                    .arg(m_remote->name()));
        return false;
    }
    if (m_refName.trimmed().isEmpty()) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("No target ref name given"));
        return false;
    }
    return validateRefName(m_refName.trimmed(), error);
}
