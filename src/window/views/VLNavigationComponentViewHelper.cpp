#include "VLNavigationComponentViewHelper.h"

#include "VLLazyStandardIconEngine.h"

namespace {

using Type = VLNavigationPathComponentType;

// The style's own images stand in for the named ones: an icon theme would keep its cache files
// open for the whole run. Read when drawn, as the toolbar's.
QIcon themeIcon(const char*, QStyle::StandardPixmap image)
{
    return VLLazyStandardIconEngine::icon(image);
}

} // namespace

QIcon VLNavigationComponentViewHelper::imageForNavigationPathComponentType(VLNavigationPathComponentType type)
{
    switch (type) {
    case Type::Repositories:
        return themeIcon("view-list-tree", QStyle::SP_DirHomeIcon);
    case Type::Repository:
    case Type::Submodule:
        return themeIcon("folder-git", QStyle::SP_DriveHDIcon);
    case Type::Folder:
    case Type::WorkingCopy:
    case Type::TreeView:
        return themeIcon("folder", QStyle::SP_DirIcon);
    case Type::File:
    case Type::BlobView:
        return themeIcon("text-x-generic", QStyle::SP_FileIcon);
    case Type::Revision:
    case Type::CommitView:
        return themeIcon("vcs-commit", QStyle::SP_FileDialogDetailedView);
    case Type::Branch:
    case Type::RemoteBranch:
        return themeIcon("vcs-branch", QStyle::SP_ArrowRight);
    case Type::Tag:
        return themeIcon("tag", QStyle::SP_FileDialogInfoView);
    case Type::History:
    case Type::FileHistory:
        return themeIcon("document-open-recent", QStyle::SP_FileDialogListView);
    case Type::Stashes:
        return themeIcon("archive-insert", QStyle::SP_DialogSaveButton);
    case Type::Reflog:
        return themeIcon("view-list-text", QStyle::SP_FileDialogContentsView);
    case Type::RepositorySettings:
        return themeIcon("configure", QStyle::SP_FileDialogDetailedView);
    case Type::RemoteSettings:
        return themeIcon("network-server", QStyle::SP_DriveNetIcon);
    case Type::SubmoduleSettings:
        return themeIcon("folder-git", QStyle::SP_DirLinkIcon);
    case Type::PullRequests:
        return themeIcon("mail-send", QStyle::SP_ArrowUp);
    case Type::Label:
        break;
    }
    return {};
}

QIcon VLNavigationComponentViewHelper::servicesImage()
{
    return themeIcon("network-workgroup", QStyle::SP_DriveNetIcon);
}
