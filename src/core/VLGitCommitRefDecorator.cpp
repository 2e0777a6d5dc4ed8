/*
 * Classifies a full ref name by its prefix and derives the short name from that class. The
 * constructor stores both, so the getters do no parsing; title() alone works out its text on each
 * call.
 */
#include "VLGitCommitRefDecorator.h"

#include "Assert.h"
#include "VLGitRef.h"

VLGitCommitRefDecorator::VLGitCommitRefDecorator(const QString& fullRefName)
    : m_refType(refTypeForFullRefName(fullRefName))
    , m_fullRefName(fullRefName)
    , m_refName(refNameForFullRefName(fullRefName))
{
    // The member initializers have already run by now, so the two static functions must cope with
    // an empty name: it is typed Other and returned unchanged.
    VL_PARAMETER_ASSERT(!fullRefName.isEmpty(), "fullRefName");
}

QString VLGitCommitRefDecorator::title() const
{
    const QLatin1String refsPrefix("refs/");
    // Three cases keep the short name: HEAD itself, a short name other than "HEAD", and a full
    // name outside "refs/". What remains loses its first five characters, so "refs/tags/HEAD"
    // reads "tags/HEAD".
    if (isHEAD() || m_refName != QLatin1String("HEAD") || !m_fullRefName.startsWith(refsPrefix))
        return m_refName;
    return m_fullRefName.mid(refsPrefix.size());
}

VLGitCommitRefDecorator::RefType VLGitCommitRefDecorator::refTypeForFullRefName(const QString& fullRefName)
{
    // The prefixes end in a slash and HEAD and the stash are compared whole, so "refs/heads" alone
    // or "refs/notes/commits" ends up as Other.
    if (fullRefName == QLatin1String("HEAD") || fullRefName.startsWith(QLatin1String("refs/heads/")))
        return RefType::Branch;
    if (fullRefName.startsWith(QLatin1String("refs/tags/")))
        return RefType::Tag;
    if (fullRefName.startsWith(QLatin1String("refs/remotes/")))
        return RefType::RemoteBranch;
    if (fullRefName == QLatin1String("refs/stash"))
        return RefType::Stash;
    return RefType::Other;
}

QString VLGitCommitRefDecorator::refNameForFullRefName(const QString& fullRefName)
{
    switch (refTypeForFullRefName(fullRefName)) {
    case RefType::Branch:
        return VLGitRef::refNameFromFullRefName(fullRefName, VLGitRefType::Branch);
    case RefType::Tag:
        return VLGitRef::refNameFromFullRefName(fullRefName, VLGitRefType::Tag);
    case RefType::RemoteBranch:
        return VLGitRef::refNameFromFullRefName(fullRefName, VLGitRefType::RemoteBranch);
    case RefType::Stash:
    case RefType::Other:
        break;
    }
    // Stash and Other have no short form, so "refs/stash" stays "refs/stash". The switch has no
    // default, which lets a compiler warn when a new RefType is not handled.
    return fullRefName;
}
