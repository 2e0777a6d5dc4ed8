/*
 * Gives a remote-tracking branch its local names, with and without "refs/heads/". Names stored by
 * updateLocalRefNamesForRemoteName win; without them the getters derive the names from the ref
 * name and the owning remote on each call.
 */
#include "VLGitRemoteBranch.h"

#include "VLGitRemote.h"

void VLGitRemoteBranch::awakeFromInsert()
{
    setType(VLGitRefType::RemoteBranch);
}

std::shared_ptr<VLGitRemote> VLGitRemoteBranch::remote() const
{
    return toOneAs<VLGitRemote>(QStringLiteral("remote"));
}

// False also for a branch without a remote.
bool VLGitRemoteBranch::isOfSVNRemote() const
{
    const auto owner = remote();
    return owner && owner->isSVNRemote();
}

QString VLGitRemoteBranch::localRefName() const
{
    const QString stored = stringValue(QStringLiteral("localRefName"));
    if (!stored.isEmpty())
        return stored;
    // For a remote "team/fork", "team/fork/main" gives "main"; cutting at the first slash would
    // give "fork/main".
    const QString name = refName();
    // Remote names may hold slashes, so the remote's own name decides where the branch name starts.
    if (const auto remote = this->remote()) {
        const QString prefix = remote->name() + QLatin1Char('/');
        if (name.startsWith(prefix))
            return name.mid(prefix.size());
    }
    // With no remote, or one whose name does not match, the first slash decides:
    // "origin/feature/x" gives "feature/x". A name without a slash is returned whole.
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    return slash < 0 ? name : name.mid(slash + 1);
}

QString VLGitRemoteBranch::localFullRefName() const
{
    const QString stored = stringValue(QStringLiteral("localFullRefName"));
    return stored.isEmpty() ? QStringLiteral("refs/heads/") + localRefName() : stored;
}

void VLGitRemoteBranch::updateLocalRefNamesForRemoteName(const QString& remoteName)
{
    // "origin" gives "refs/remotes/origin/", a name that already ends in a slash gets no second
    // one, and an empty name leaves "refs/remotes/".
    const QString prefix =
        QStringLiteral("refs/remotes/") + remoteName +
        (remoteName.isEmpty() || remoteName.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"));
    // A ref outside the prefix, or with nothing after it, keeps the names it had stored.
    if (!fullRefName().startsWith(prefix) || fullRefName().size() == prefix.size())
        return;
    const QString name = fullRefName().mid(prefix.size());
    setValue(QStringLiteral("localRefName"), name);
    setValue(QStringLiteral("localFullRefName"), QStringLiteral("refs/heads/") + name);
}

QVariantMap VLGitRemoteBranch::dictionaryRepresentation() const
{
    QStringList trackedRefs;
    for (const auto& ref : allTrackedRefs())
        trackedRefs.append(ref->fullRefName());
    return {
        {QStringLiteral("fullRefName"), fullRefName()},
        {QStringLiteral("commitHash"), commitHash()},
        {QStringLiteral("trackedRefs"), trackedRefs},
        {QStringLiteral("isHEAD"), isHead()},
        {QStringLiteral("localFullRefName"), localFullRefName()},
        {QStringLiteral("localRefName"), localRefName()},
    };
}
