#pragma once

#include <QList>
#include <functional>
#include <memory>

class QMenu;
class QWidget;
class VLGitRepository;
class VLGitTag;
class VLRepositorySidebarItem;

// The context menu of the rows a right-click affects: one row's menu comes from the area of its
// kind (a branch's from the refs, a remote's commands from the remotes), a group header offers its
// "create" entry, several rows of one kind a bulk delete and two refs a comparison. Menus of rows
// whose area has not installed one stay empty.
class VLRepositorySidebarMenuController {
public:
    // Shows the tag's signature beside its row.
    using TagSignatureHandler = std::function<void(const std::shared_ptr<VLGitTag>& tag)>;

    // Null when the rows have no entries.
    static QMenu* makeMenuForItems(const QList<VLRepositorySidebarItem*>& items,
                                   const std::shared_ptr<VLGitRepository>& repository, QWidget* parent,
                                   const TagSignatureHandler& showTagSignature);

private:
    static QMenu* makeMenuForItem(const VLRepositorySidebarItem& item,
                                  const std::shared_ptr<VLGitRepository>& repository, QWidget* parent,
                                  const TagSignatureHandler& showTagSignature);
    static void addMenuItemsForSeveralItems(QMenu& menu, const QList<VLRepositorySidebarItem*>& items,
                                            const std::shared_ptr<VLGitRepository>& repository);
};
