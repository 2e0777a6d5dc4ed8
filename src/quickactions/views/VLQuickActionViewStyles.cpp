#include "VLQuickActionViewStyles.h"

#include "VLImages.h"

void VLQuickActionViewStyles::loadViewStyles()
{
    const auto icon = [](const char* themeName, const char* fallback) {
        return VLImages::themeIcon(QString::fromLatin1(themeName), QString::fromLatin1(fallback));
    };
    workingCopyImage = icon("folder-open", "folder");
    historyImage = icon("document-open-recent", "file");
    stashesImage = icon("folder-download", "folder");
    pullRequestsImage = icon("mail-send", "activity_icon_push");
    reflogImage = icon("view-history", "file");
    settingsImage = icon("preferences-system", "file");
    branchImage = icon("vcs-branch", "branch_icon");
    remoteBranchImage = icon("network-server", "branch_icon");
    tagImage = icon("tag", "file");
    stashImage = icon("document-save", "file");
    submoduleImage = icon("folder-remote", "folder");
    remoteImage = icon("network-workgroup", "activity_icon_fetch");
    treeEntryImage = icon("text-x-generic", "file");
    commitImage = icon("vcs-commit", "file");
    userProfileImage = icon("user-identity", "file");
    themeImage = icon("preferences-desktop-theme", "file");
}
