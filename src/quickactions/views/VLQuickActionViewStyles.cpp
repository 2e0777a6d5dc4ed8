#include "VLQuickActionViewStyles.h"

#include "VLImages.h"

void VLQuickActionViewStyles::loadViewStyles()
{
    // Without a desktop icon theme each kind still needs its own picture, the sidebar's where it
    // has one, or the rows cannot be told apart at a glance.
    const auto icon = [](const char* themeName, const char* fallback) {
        return VLImages::themeIcon(QString::fromLatin1(themeName), QString::fromLatin1(fallback));
    };
    workingCopyImage = icon("folder-open", "sidebar_working_copy");
    historyImage = icon("document-open-recent", "sidebar_history");
    stashesImage = icon("folder-download", "sidebar_stashes");
    pullRequestsImage = icon("mail-send", "sidebar_pull_requests");
    reflogImage = icon("view-history", "sidebar_reflog");
    settingsImage = icon("preferences-system", "sidebar_settings");
    branchImage = icon("vcs-branch", "branch_icon");
    remoteBranchImage = icon("network-server", "sidebar_remote_branch");
    tagImage = icon("tag", "sidebar_tag");
    stashImage = icon("document-save", "sidebar_stashes");
    submoduleImage = icon("folder-remote", "sidebar_submodule");
    remoteImage = icon("network-workgroup", "sidebar_remote");
    treeEntryImage = icon("text-x-generic", "file");
    commitImage = icon("vcs-commit", "commit_icon");
    userProfileImage = icon("user-identity", "preferences_user_profiles");
    themeImage = icon("preferences-desktop-theme", "preferences_themes");
}
