#include "VLNavigationComponentViewHelper.h"

#include "VLImages.h"
#include "VLLazyStandardIconEngine.h"
#include "VLToolbarImageEngine.h"

namespace {

using Type = VLNavigationPathComponentType;

// The style's own images stand in for the named ones: an icon theme would keep its cache files
// open for the whole run. Read when drawn, as the toolbar's.
QIcon themeIcon(const char*, QStyle::StandardPixmap image)
{
    return VLLazyStandardIconEngine::icon(image);
}

// The style's drive and link images come at 16 pixels only, blurred on a screen at twice the scale:
// these items take the drawings the sidebar and the repositories list show for the same things.
QIcon shippedImage(const char* name)
{
    return VLImages::imageNamed(QString::fromLatin1(name));
}

} // namespace

QIcon VLNavigationComponentViewHelper::imageForNavigationPathComponentType(VLNavigationPathComponentType type)
{
    switch (type) {
    case Type::Repositories:
        return themeIcon("view-list-tree", QStyle::SP_DirHomeIcon);
    case Type::Repository:
        return shippedImage("sidebar_bookmark");
    case Type::Submodule:
    case Type::SubmoduleSettings:
        return shippedImage("sidebar_submodule");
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
        return shippedImage("sidebar_remote");
    case Type::PullRequests:
        return themeIcon("mail-send", QStyle::SP_ArrowUp);
    case Type::Label:
        break;
    }
    return {};
}

QIcon VLNavigationComponentViewHelper::servicesImage()
{
    // The toolbar's Services item, which shows the same view.
    return VLToolbarImageEngine::icon(VLToolbarImageEngine::Image::Services);
}
