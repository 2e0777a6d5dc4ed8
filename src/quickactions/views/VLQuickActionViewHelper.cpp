/*
 * Works out what a palette row shows beside its title, from the item alone and with no state kept
 * between calls. An item with an action description is an action row; any other row is judged by
 * its object, whose type picks the icon and the detail of the subtitle. An item with neither falls
 * back to the working copy icon and an empty subtitle. The icons come from the shared
 * VLQuickActionViewStyles.
 */
#include "VLQuickActionViewHelper.h"

#include "VLGitCommit.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitTreeEntry.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionViewStyles.h"
#include "VLSingleLineText.h"
#include "VLViewStyles.h"

#include <QCoreApplication>

QIcon VLQuickActionViewHelper::iconForQuickActionItem(const VLQuickActionObjectItem& item)
{
    const auto& styles = VLViewStyles::styles<VLQuickActionViewStyles>();
    if (item.actionDescription())
        return styles.settingsImage;
    if (!item.object())
        return styles.workingCopyImage;
    switch (item.object()->type()) {
    case VLQuickActionObjectType::Branch:
        return styles.branchImage;
    case VLQuickActionObjectType::RemoteBranch:
        return styles.remoteBranchImage;
    case VLQuickActionObjectType::Tag:
        return styles.tagImage;
    case VLQuickActionObjectType::Stash:
        return styles.stashImage;
    case VLQuickActionObjectType::Submodule:
        return styles.submoduleImage;
    case VLQuickActionObjectType::Remote:
        return styles.remoteImage;
    case VLQuickActionObjectType::TreeEntry:
        return styles.treeEntryImage;
    case VLQuickActionObjectType::Commit:
        return styles.commitImage;
    case VLQuickActionObjectType::UserProfile:
        return styles.userProfileImage;
    case VLQuickActionObjectType::Theme:
        return styles.themeImage;
    case VLQuickActionObjectType::Navigation: {
        // All places of the window share the Navigation type, so only the object's name tells them
        // apart. A name absent from the table, the working copy's included, gets the working copy
        // icon.
        const QString& name = item.object()->name();
        const std::pair<const char*, const QIcon*> places[] = {
            {VLQuickActionObjectNameHistory, &styles.historyImage},
            {VLQuickActionObjectNameStashes, &styles.stashesImage},
            {VLQuickActionObjectNamePullRequests, &styles.pullRequestsImage},
            {VLQuickActionObjectNameReflog, &styles.reflogImage},
            {VLQuickActionObjectNameSettings, &styles.settingsImage},
        };
        for (const auto& [placeName, image] : places)
            if (name == QLatin1String(placeName))
                return *image;
        return styles.workingCopyImage;
    }
    // With no default label, a compiler that checks enum switches can point out a type added
    // later.
    case VLQuickActionObjectType::Revision:
        break;
    }
    return styles.workingCopyImage;
}

QString VLQuickActionViewHelper::subtitleForQuickActionItem(const VLQuickActionObjectItem& item)
{
    // A subtitle set on the item wins over everything below, even for an action row.
    if (item.subTitle())
        return VLSingleLineText::fromText(*item.subTitle());
    if (item.actionDescription())
        return QCoreApplication::translate("VLQuickActionViewHelper", "Action");
    if (!item.object())
        return QString();
    const QString& kind = item.object()->displayName();
    // The two-argument arg() fills both places in one pass, so a file path such as "a%1.txt" is
    // shown unchanged.
    const auto with = [&](const QString& detail) {
        return QStringLiteral("%1 — %2").arg(kind, VLSingleLineText::fromText(detail));
    };
    switch (item.object()->type()) {
    case VLQuickActionObjectType::RemoteBranch:
        // A missing record or a branch without a remote leaves the kind alone as the subtitle.
        if (const auto* branch = item.representedObjectAs<std::shared_ptr<VLGitRemoteBranch>>())
            if (const auto remote = (*branch)->remote())
                return with(remote->name());
        break;
    case VLQuickActionObjectType::TreeEntry:
        if (const auto* entry = item.representedObjectAs<std::shared_ptr<const VLGitTreeEntry>>())
            return with((*entry)->filePath());
        break;
    case VLQuickActionObjectType::Commit:
        if (const auto* commit = item.representedObjectAs<VLGitCommit>())
            return with(commit->shortCommitHash());
        break;
    default:
        break;
    }
    return kind;
}

QString VLQuickActionViewHelper::actionInfoForQuickActionItem(const VLQuickActionObjectItem& item)
{
    // U+FE0E asks for the plain text form of the arrow instead of the emoji.
    const QString returnSign = QStringLiteral("\u21A9\uFE0E");
    if (item.actionDescription())
        return returnSign;
    // Without a default action the title is empty, but the arrow and the second line remain.
    return QStringLiteral("%1 %2\n%3")
        .arg(item.defaultActionTitle().value_or(QString()), returnSign,
             QCoreApplication::translate("VLQuickActionViewHelper", "More Actions \u21E5"));
}
