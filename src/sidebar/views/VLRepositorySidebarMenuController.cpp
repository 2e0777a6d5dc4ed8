/*
 * Builds the menus of sidebar rows. One row gets a menu chosen by its item type; several rows get
 * a delete entry when their types match and a compare entry when all of them are refs. Some menus
 * come ready from the generator classes, the others are put together here with the entry helpers.
 * An entry does its work either directly, through the repository's command objects, or by command
 * name through VLRepositoryViewController. Enabled states are worked out while the menu is built,
 * so they show the repository as it was at that moment.
 */
#include "VLRepositorySidebarMenuController.h"

#include "KDMenu.h"
#include "VLActionSenderValidator.h"
#include "VLBranchMenuGenerator.h"
#include "VLGitActionValidator.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitCreateBranchActionValidator.h"
#include "VLGitCreateTagActionValidator.h"
#include "VLGitDeleteBranchActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLMenuItem.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositoryViewController.h"
#include "VLSubmoduleMenuGenerator.h"
#include "VLSubmodulesGroupMenuGenerator.h"
#include "VLSubmodulesRepositoryCommands.h"
#include "VLTagsSortSettingsController.h"
#include "VLUserNotificationController.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

using Type = VLRepositorySidebarItemType;
using Repository = std::shared_ptr<VLGitRepository>;

// The free functions here have no tr() of their own. Translations are looked up under this context
// name, so a changed name would leave the texts in their source language.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLRepositorySidebarMenuController", text);
}

// Rows whose represented object is missing or of another type are left out, so the result can be
// shorter than items, or empty.
template <class Record>
QList<std::shared_ptr<Record>> recordsOfItems(const QList<VLRepositorySidebarItem*>& items)
{
    QList<std::shared_ptr<Record>> records;
    for (const VLRepositorySidebarItem* item : items)
        if (const auto record = std::dynamic_pointer_cast<Record>(item->representedObject()))
            records.append(record);
    return records;
}

// Titles name tags, branches and remotes, whose '&' is text, not a shortcut mark.
QAction* addEntry(QMenu& menu, const QString& title, std::function<void()> perform, bool enabled = true)
{
    QAction* entry = menu.addAction(KDMenuItemTitle(title));
    entry->setEnabled(enabled);
    // The entry is also the connection's context, so the callback and its captures live until the
    // entry is deleted. It runs after the builder has returned: callers must capture locals by
    // value.
    QObject::connect(entry, &QAction::triggered, entry, [perform = std::move(perform)] { perform(); });
    return entry;
}

// An entry of a command a later area installed in the window, enabled as that area says.
QAction* addRepositoryCommandEntry(QMenu& menu, const QString& title, const char* command, const QVariant& data,
                                   const Repository& repository)
{
    QAction* entry = menu.addAction(KDMenuItemTitle(title));
    entry->setObjectName(QString::fromLatin1(command));
    entry->setData(data);
    // The answer depends on the command name and the repository alone; the entry's data plays no
    // part in it.
    entry->setEnabled(VLRepositoryViewController::isRepositoryCommandEnabled(entry->objectName(), *repository));
    // The shared pointer keeps the repository alive as long as the entry, and the entry itself is
    // handed over so that the command can read its data.
    QObject::connect(entry, &QAction::triggered, entry, [entry, repository] {
        VLRepositoryViewController::performRepositoryCommand(entry->objectName(), repository, entry);
    });
    return entry;
}

// An entry the window's sender validators judge as they judge its menus: the first that knows the
// command decides, with the entry's records; one none knows stays as given.
QAction* addValidatedEntry(QMenu& menu, const QString& title, const char* command, const QVariant& data,
                           const Repository& repository, std::function<void()> perform)
{
    QAction* entry = addEntry(menu, title, std::move(perform));
    // Name and data must be set before the loop, since the validators are given nothing but the
    // entry to recognise the command and find its records.
    entry->setObjectName(QString::fromLatin1(command));
    entry->setData(data);
    for (const auto& validator : VLRepositoryActionSenderValidators::validatorsForRepository(repository))
        if (validator->canValidateMenuItem(entry)) {
            entry->setEnabled(validator->validateMenuItem(entry));
            break;
        }
    return entry;
}

// Packs the records of any type into the one list type VLMenuItemRecords, so a reader of the
// entry's data need not know which Record it was built from.
template <class Record> QVariant recordsData(const QList<std::shared_ptr<Record>>& records)
{
    VLMenuItemRecords list;
    for (const auto& record : records)
        list.append(record);
    return QVariant::fromValue(list);
}

bool isRepositoryValid(const Repository& repository)
{
    return VLGitActionValidator(repository).validateBefore(nullptr);
}

void copyName(const QString& name, const QString& title)
{
    QGuiApplication::clipboard()->clear();
    // The clipboard gets the name as passed in, without the treatment that KDMenuItemTitle gives
    // to menu titles.
    QGuiApplication::clipboard()->setText(name);
    VLUserNotificationController::sharedController().postUserNotificationWithTitle(
        title, tr("“%1” has been copied to the clipboard").arg(name));
}

void addTagEntries(QMenu& menu, const std::shared_ptr<VLGitTag>& tag, const Repository& repository,
                   const VLRepositorySidebarMenuController::TagSignatureHandler& showTagSignature)
{
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forRepository(repository);
    // Git's full names: a branch of the same name never stands in for the tag.
    const QString fullRefName = tag->fullRefName();
    // The validator needs its revision before it is asked. Titles show the tag's short name while
    // the commands get the full one: for a tag "v1" the entry reads “v1” and checks out
    // "refs/tags/v1".
    VLGitCheckoutActionValidator checkout(repository);
    checkout.revision = fullRefName;
    addEntry(
        menu, tr("Check Out “%1”…").arg(tag->refName()),
        [&refs, fullRefName] { refs.showCheckoutRevisionDialogueWithRevision(fullRefName); },
        checkout.validateBefore(nullptr));
    menu.addSeparator();
    // Publishing and pushing the tag, exporting its files and comparing it belong to later areas.
    addRepositoryCommandEntry(menu, tr("Publish “%1”…").arg(tag->refName()), "publishTag:",
                              QVariant::fromValue(std::shared_ptr<ManagedObject>(tag)), repository);
    addRepositoryCommandEntry(menu, tr("Push “%1” To…").arg(tag->refName()), "pushRevision:",
                              VLMenuItem::Payload{fullRefName, {}, {}}.value(), repository);
    menu.addSeparator();
    // Judged separately from the checkout above: the two validators may disagree, so one entry can
    // be on while the other is off.
    VLGitCreateBranchActionValidator createBranch(repository);
    createBranch.startingRevision = fullRefName;
    addEntry(
        menu, tr("Create New Branch from “%1”…").arg(tag->refName()),
        [&refs, fullRefName] { refs.createNewBranch(fullRefName); }, createBranch.validateBefore(nullptr));
    addEntry(
        menu, tr("Delete “%1”…").arg(tag->refName()), [&refs, tag] { refs.deleteTags({tag}); },
        isRepositoryValid(repository));
    menu.addSeparator();
    addRepositoryCommandEntry(menu, tr("Export Files from “%1”…").arg(tag->refName()), "exportRevision:",
                              fullRefName, repository);
    addRepositoryCommandEntry(menu, tr("Compare “%1” With Revision…").arg(tag->refName()), "compareRevisions:",
                              fullRefName, repository);
    // The handler may be empty; the entry is then off, so the callback cannot call an empty
    // function. Handler and tag are copied because the menu outlives the references passed in.
    addEntry(
        menu, tr("Show GPG Signature"), [showTagSignature, tag] { showTagSignature(tag); },
        tag->hasSignature() && showTagSignature && isRepositoryValid(repository));
    menu.addSeparator();
    addEntry(menu, tr("Copy Tag Name to Clipboard"),
             [name = tag->refName()] { copyName(name, tr("Copied Tag Name")); });
}

// A pull request from the branch, beside its new branch and tag entries: the pull-request area, above
// this one, answers it through the window for the first tracked remote branch of a linked remote.
void addPullRequestEntry(QMenu& menu, const std::shared_ptr<VLGitBranch>& branch,
                         const Repository& repository)
{
    // This entry is made without addEntry(), so the name has to be prepared for a menu title here.
    // The same prepared name is used below to find the Create New Tag entry by its text.
    const QString title = KDMenuItemTitle(branch->refName());
    auto* entry = new QAction(tr("Create New Pull Request from “%1”…").arg(title), &menu);
    entry->setObjectName(QStringLiteral("createServicePullRequestFromRef:"));
    // The branch goes on before the validators are asked, as they see nothing but the entry.
    VLMenuItem::setRecord(entry, branch);
    // Both sides must agree here: the window's answer is the start, and the first validator that
    // knows the command can turn it off but not on. In addValidatedEntry() the validator's answer
    // replaces the earlier state instead.
    bool enabled = VLRepositoryViewController::isRepositoryCommandEnabled(entry->objectName(), *repository);
    for (const auto& validator : VLRepositoryActionSenderValidators::validatorsForRepository(repository))
        if (validator->canValidateMenuItem(entry)) {
            enabled = enabled && validator->validateMenuItem(entry);
            break;
        }
    entry->setEnabled(enabled);
    QObject::connect(entry, &QAction::triggered, entry, [entry, repository] {
        VLRepositoryViewController::performRepositoryCommand(entry->objectName(), repository, entry);
    });
    // Right after the branch menu's Create New Tag entry.
    const QString createTag =
        QApplication::translate("VLBranchMenuGenerator", "Create New Tag from \u201c%1\u201d\u2026")
            .arg(title);
    // Kept in a variable because actions() returns a new list at each call, and the iterators
    // below must all belong to the same one. The search compares whole titles, so context and text
    // above must equal those the branch menu generator uses.
    const QList<QAction*> entries = menu.actions();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const QAction* other) { return other->text() == createTag; });
    // insertAction() puts the entry before the given action, hence the one after the match: with
    // New Branch, New Tag, Delete it goes before Delete. Without a match, or with the match last,
    // the null pointer appends it to the end.
    menu.insertAction(found == entries.end() || found + 1 == entries.end() ? nullptr : *(found + 1), entry);
}

// Merging and rebasing live in a later area; the entries reach its commands through the window.
void addMergeEntries(QMenu& menu, const std::shared_ptr<VLGitBranch>& branch, const Repository& repository)
{
    // There may be no head branch, or a detached one; the titles then say "HEAD" where a branch
    // name would stand.
    const std::shared_ptr<VLGitBranch> head = repository->headBranch();
    const QString headName = head && !head->isDetached() ? head->refName() : QStringLiteral("HEAD");
    menu.addSeparator();
    // The full name: with a branch and a tag "x", "git merge x" would take the tag.
    addRepositoryCommandEntry(menu, tr("Merge “%1” into “%2”…").arg(branch->refName(), headName), "mergeRevision:",
                              branch->fullRefName(), repository);
    // The title names HEAD's branch first, but the data is the clicked branch: it is the new base,
    // and the branch being rebased is implied by HEAD. Both names go into one arg() call, so a
    // "%2" inside a branch name is not taken for a placeholder.
    addRepositoryCommandEntry(menu, tr("Rebase “%1” onto “%2”…").arg(headName, branch->refName()),
                              "rebaseOnRevision:", branch->fullRefName(), repository);
}

} // namespace

// Returns null when there is nothing to show, so callers must check before opening the menu.
// Otherwise the menu is a child of parent, which deletes it unless someone does so earlier.
QMenu* VLRepositorySidebarMenuController::makeMenuForItems(const QList<VLRepositorySidebarItem*>& items,
                                                           const Repository& repository, QWidget* parent,
                                                           const TagSignatureHandler& showTagSignature)
{
    if (items.isEmpty() || !repository)
        return nullptr;
    if (items.size() == 1)
        return makeMenuForItem(*items.first(), repository, parent, showTagSignature);
    auto* menu = new QMenu(parent);
    addMenuItemsForSeveralItems(*menu, items, repository);
    // Happens for mixed rows that are not all refs, such as a branch and a remote: they share
    // neither a delete nor a compare entry.
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

// Works in two passes over the item type. The first returns the menus that generators build whole,
// or null when the row's object is not the expected record; the second fills a menu made here. A
// type without a case in either, such as a single remote, leaves that menu empty and yields null.
QMenu* VLRepositorySidebarMenuController::makeMenuForItem(const VLRepositorySidebarItem& item,
                                                          const Repository& repository, QWidget* parent,
                                                          const TagSignatureHandler& showTagSignature)
{
    const std::shared_ptr<ManagedObject> object = item.representedObject();
    switch (item.itemType()) {
    case Type::Branch:
        // A detached HEAD's row has the branch menu too, as the Branch menu lists it: what takes its
        // commit is on, what needs a branch name is off. It names no branch to ask a pull request
        // from or to merge.
        if (const auto branch = std::dynamic_pointer_cast<VLGitBranch>(object)) {
            QMenu* menu = VLBranchMenuGenerator::menuForBranch(branch, parent);
            if (branch->isDetached())
                return menu;
            addPullRequestEntry(*menu, branch, repository);
            // HEAD's branch cannot usefully be merged into or rebased onto itself, so its row
            // keeps the pull request entry but has no merge entries.
            if (!branch->isHead())
                addMergeEntries(*menu, branch, repository);
            return menu;
        }
        return nullptr;
    case Type::RemoteBranch:
        if (const auto remoteBranch = std::dynamic_pointer_cast<VLGitRemoteBranch>(object))
            return VLBranchMenuGenerator::menuForRemoteBranch(remoteBranch, parent);
        return nullptr;
    case Type::Submodule:
        if (const auto submodule = std::dynamic_pointer_cast<VLGitSubmodule>(object))
            return VLSubmoduleMenuGenerator::menuForSubmodule(submodule, parent);
        return nullptr;
    case Type::SubmodulesGroup:
        return VLSubmodulesGroupMenuGenerator::menuForRepository(repository, parent);
    default:
        break;
    }
    // Created after the first switch, so that none of its early returns leaves an unused menu
    // behind on the parent.
    auto* menu = new QMenu(parent);
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forRepository(repository);
    switch (item.itemType()) {
    case Type::Tag:
        if (const auto tag = std::dynamic_pointer_cast<VLGitTag>(object))
            addTagEntries(*menu, tag, repository, showTagSignature);
        break;
    case Type::BranchesGroup: {
        // The dialogue starts from HEAD.
        VLGitCreateBranchActionValidator createBranch(repository);
        createBranch.startingRevision = QStringLiteral("HEAD");
        // The callback holds a reference to the commands object, not the repository, so that
        // object has to exist for as long as the menu can be used.
        addEntry(
            *menu, tr("Create New Branch…"), [&refs] { refs.createNewBranch(); },
            createBranch.validateBefore(nullptr));
        break;
    }
    case Type::TagsGroup: {
        VLGitCreateTagActionValidator createTag(repository);
        createTag.startingRevision = QStringLiteral("HEAD");
        addEntry(
            *menu, tr("Create New Tag…"), [&refs] { refs.createNewTagFromRevision(); },
            createTag.validateBefore(nullptr));
        menu->addSeparator();
        // The order is shared by every window, which all sort again when it changes.
        const qint64 mode = VLTagsSortSettingsController::sharedController().tagsSortMode();
        const std::pair<qint64, QString> orders[] = {{1, tr("Sort by name ascending")},
                                                     {2, tr("Sort by name descending")}};
        for (const auto& [value, title] : orders) {
            // The value is copied into the callback: the binding refers to an element of the local
            // array, which is gone by the time the entry is chosen.
            QAction* entry = addEntry(*menu, title, [value = value] {
                VLTagsSortSettingsController::sharedController().setTagsSortMode(value);
            });
            entry->setCheckable(true);
            // Compared with the mode read while building, so one entry at most is checked, and
            // neither when the mode is something other than 1 or 2.
            entry->setChecked(mode == value);
        }
        break;
    }
    case Type::RemotesGroup:
        // Captures the repository and looks up its commands when chosen, unlike the entries above
        // that hold refs. The empty data means the validators have just the command name to go by.
        addValidatedEntry(*menu, tr("Add Remote Repository…"), "addRemote:", {}, repository, [repository] {
            VLRemotesRepositoryCommands::forRepository(repository).addRemote();
        });
        break;
    default:
        break;
    }
    // Reached with nothing added for types without a case and for a tag row whose object is not a
    // tag.
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

// Items must not be empty, as the first row is read unchecked; makeMenuForItems() sees to that.
// The delete and compare parts are independent: three tags get both, a branch with a tag gets the
// compare entry alone.
void VLRepositorySidebarMenuController::addMenuItemsForSeveralItems(
    QMenu& menu, const QList<VLRepositorySidebarItem*>& items, const Repository& repository)
{
    const Type type = items.first()->itemType();
    const bool identical =
        std::all_of(items.begin(), items.end(),
                    [type](const VLRepositorySidebarItem* item) { return item->itemType() == type; });
    // Counts rows, not records: the delete titles show this number even if a row's object was left
    // out by recordsOfItems().
    const qsizetype count = items.size();
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forRepository(repository);
    if (identical && type == Type::Branch) {
        const auto branches = recordsOfItems<VLGitBranch>(items);
        // On as soon as one of them can go (HEAD's cannot); the dialogue names the rest.
        const bool deletable =
            std::any_of(branches.begin(), branches.end(), [&repository](const auto& branch) {
                // A new validator for each branch, asked until one says yes. With HEAD's branch
                // and one deletable branch selected the entry is on; with no branch records any_of
                // is false and it is off.
                VLGitDeleteBranchActionValidator remove(repository);
                remove.branch = branch;
                return remove.validateBefore(nullptr);
            });
        addEntry(
            menu, tr("Delete %1 Branches…").arg(count), [&refs, branches] { refs.deleteBranches(branches); },
            deletable);
    } else if (identical && type == Type::Tag) {
        const auto tags = recordsOfItems<VLGitTag>(items);
        addEntry(
            menu, tr("Delete %1 Tags…").arg(count), [&refs, tags] { refs.deleteTags(tags); },
            isRepositoryValid(repository));
    } else if (identical && type == Type::Remote) {
        const auto remotes = recordsOfItems<VLGitRemote>(items);
        // Validators read the records from the entry's data while the callback has its own copy of
        // the list, so both work on the same selection.
        addValidatedEntry(menu, tr("Delete %1 Remotes…").arg(count), "deleteRemotes:", recordsData(remotes),
                          repository, [repository, remotes] {
                              VLRemotesRepositoryCommands::forRepository(repository).deleteRemotes(remotes);
                          });
    } else if (identical && type == Type::RemoteBranch) {
        const auto remoteBranches = recordsOfItems<VLGitRemoteBranch>(items);
        addValidatedEntry(
            menu, tr("Delete %1 Remote Branches…").arg(count),
            "deleteRemoteBranches:", recordsData(remoteBranches), repository, [repository, remoteBranches] {
                VLRemotesRepositoryCommands::forRepository(repository).deleteRemoteBranches(remoteBranches);
            });
    } else if (identical && type == Type::Submodule) {
        const auto submodules = recordsOfItems<VLGitSubmodule>(items);
        addValidatedEntry(menu, tr("Delete %1 Submodules…").arg(count), "deleteSubmodules:",
                          recordsData(submodules), repository, [repository, submodules] {
                              VLSubmodulesRepositoryCommands::forRepository(repository).deleteSubmodules(
                                  submodules);
                          });
    }
    const bool allRefs = std::all_of(items.begin(), items.end(), [](const VLRepositorySidebarItem* item) {
        return item->isRefItemType();
    });
    // Filled in row order, which decides what is compared with what. If one row is no ref, nothing
    // is collected at all.
    QList<std::shared_ptr<VLGitRef>> comparedRefs;
    for (const VLRepositorySidebarItem* item : items)
        if (const std::shared_ptr<VLGitRef> ref = allRefs ? item->ref() : nullptr)
            comparedRefs.append(ref);
    // The size check ensures that each row gave a ref. Without it a row would drop out silently,
    // and indexes 0 and 1 below might not exist.
    if (count >= 2 && allRefs && comparedRefs.size() == count) {
        // Two compare at once; more open the compare dialogue with the first as its start.
        QStringList revisions;
        // Full names again, so that a branch and a tag both called "x" stay two different
        // revisions; the title shows the short ones.
        for (const std::shared_ptr<VLGitRef>& ref : std::as_const(comparedRefs))
            revisions.append(ref->fullRefName());
        QAction* compare = menu.addAction(KDMenuItemTitle(
            count == 2 ? tr("Compare “%1” with “%2”").arg(comparedRefs[0]->refName(), comparedRefs[1]->refName())
                       : tr("Compare %1 Refs…").arg(count)));
        compare->setObjectName(QStringLiteral("compareRevisions:"));
        compare->setEnabled(
            VLRepositoryViewController::isRepositoryCommandEnabled(compare->objectName(), *repository));
        // The names are put on the entry just before the command runs, which reads them from the
        // entry it is handed. The list is captured by value because the local one ends with this
        // method.
        QObject::connect(compare, &QAction::triggered, compare, [compare, repository, revisions] {
            compare->setData(revisions);
            VLRepositoryViewController::performRepositoryCommand(compare->objectName(), repository, compare);
        });
    }
}
