/*
 * Shows the workspace's places as rows under one header and translates between a selected row and
 * its selection type. Each fixed row carries its type as item data, and that value serves both
 * directions: reading the selection, finding the row to select and choosing the context menu. A
 * change of selection, by mouse or by code, reaches the delegate through the tree's own signal, so
 * the select methods never call it themselves. The tree exists once loadView() has run; before
 * that the getters answer with nothing, while selecting a row loads the view first.
 */
#include "VLWorkspaceSidebarViewController.h"

#include "Assert.h"
#include "KDItemViewActions.h"
#include "VLMenuGenerator.h"
#include "VLGitRepository.h"
#include "VLRepositorySidebarViewControllerDelegate.h"
#include "VLSidebarHeaderCellView.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Type = VLRepositorySidebarSelectionType;

// Set on the fixed rows and not on the header, so an invalid value marks a row that stands for no
// selection.
constexpr int SelectionTypeRole = Qt::UserRole + 1;

struct FixedItem {
    Type type;
    const char* title;
    QStyle::StandardPixmap icon;
};

// The rows appear in this order. The titles are only marked for translation here and are
// translated in loadView(); the context name has to be the same in both places, or the lookup
// falls back to the English text.
const FixedItem fixedItems[] = {
    {Type::WorkingCopy, QT_TRANSLATE_NOOP("VLWorkspaceSidebarViewController", "Working Copy"), QStyle::SP_DirIcon},
    {Type::History, QT_TRANSLATE_NOOP("VLWorkspaceSidebarViewController", "History"),
     QStyle::SP_FileDialogListView},
    {Type::Stashes, QT_TRANSLATE_NOOP("VLWorkspaceSidebarViewController", "Stashes"), QStyle::SP_DialogSaveButton},
    {Type::Reflog, QT_TRANSLATE_NOOP("VLWorkspaceSidebarViewController", "Reflog"), QStyle::SP_FileDialogContentsView},
    {Type::PullRequests, QT_TRANSLATE_NOOP("VLWorkspaceSidebarViewController", "Pull Requests"),
     QStyle::SP_ArrowUp},
    {Type::RepositorySettings, QT_TRANSLATE_NOOP("VLWorkspaceSidebarViewController", "Settings"),
     QStyle::SP_FileDialogDetailedView},
};

} // namespace

VLWorkspaceSidebarViewController::VLWorkspaceSidebarViewController(QObject* parent)
    : VLAbstractRepositorySidebarViewController(parent)
{
}

// Defined here, where VLMenuGenerator.h is included, because destroying the unique_ptr member
// needs the complete type.
VLWorkspaceSidebarViewController::~VLWorkspaceSidebarViewController() = default;

// The position is in the viewport's coordinates, as itemAt() takes it and
// customContextMenuRequested gives it. The result is null over empty space, over the header, or
// when no provider or generator answers for the row's type.
QMenu* VLWorkspaceSidebarViewController::showContextMenuAtPosition(const QPoint& position)
{
    if (!m_outlineView || !repository())
        return nullptr;
    QTreeWidgetItem* row = m_outlineView->itemAt(position);
    if (!row || !row->data(0, SelectionTypeRole).isValid())
        return nullptr;
    const ContextMenuProvider* provider =
        contextMenuProvider(Type(row->data(0, SelectionTypeRole).toLongLong()));
    if (!provider)
        return nullptr;
    // The previous menu may still be the one that sent its item.
    if (m_contextMenuGenerator)
        m_contextMenuGenerator.release()->deleteLater();
    // Kept in the member past this call: popup() returns at once, with the menu still open.
    m_contextMenuGenerator = (*provider)(repository(), m_outlineView->window());
    if (!m_contextMenuGenerator)
        return nullptr;
    // The update comes before the validation, which gets the list of actions as it stands at that
    // moment, and both come before the menu is seen.
    m_contextMenuGenerator->update();
    QMenu* menu = m_contextMenuGenerator->menu();
    validateMenuItems(menu->actions(), m_outlineView->window());
    menu->popup(m_outlineView->viewport()->mapToGlobal(position));
    return menu;
}

// The tree is a child of the returned widget, so m_outlineView is good only as long as that widget
// lives.
QWidget* VLWorkspaceSidebarViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_outlineView = new KDItemViewActions<QTreeWidget>(view);
    m_outlineView->setObjectName(QStringLiteral("repositorySidebar"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setRootIsDecorated(false);
    m_outlineView->setFrameShape(QFrame::NoFrame);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Enabled but not selectable, so neither a click nor an extended selection can include the
    // header.
    auto* workspace = new QTreeWidgetItem(m_outlineView);
    workspace->setFlags(Qt::ItemIsEnabled);
    workspace->setSizeHint(0, QSize(0, VLSidebarHeaderCellView::height()));
    auto* header = new VLSidebarHeaderCellView;
    header->setObjectName(QStringLiteral("workspaceHeader"));
    header->setTitle(tr("WORKSPACE"));
    // The tree takes ownership of the header widget. The item must already be in the tree, which
    // its constructor saw to.
    m_outlineView->setItemWidget(workspace, 0, header);
    for (const FixedItem& fixed : fixedItems) {
        auto* item = new QTreeWidgetItem(
            workspace, {QCoreApplication::translate("VLWorkspaceSidebarViewController", fixed.title)});
        item->setData(0, SelectionTypeRole, qint64(fixed.type));
        item->setIcon(0, QApplication::style()->standardIcon(fixed.icon));
    }
    // The rows are in place by now, so the header has children to expand. From the next line on
    // the user cannot collapse it again.
    m_outlineView->expandAll();
    m_outlineView->setItemsExpandable(false);
    layout->addWidget(m_outlineView);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_outlineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenuAtPosition(position); });
    // The delegate is asked for at each change, so it may be set after the view is loaded, or not
    // at all.
    connect(m_outlineView, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (delegate())
            delegate()->repositorySidebarViewControllerDidChangeSelection(*this);
    });
    return view;
}

// Two selected rows give SeveralItems whatever their types; only a single row answers with its own
// type.
VLRepositorySidebarSelectionType VLWorkspaceSidebarViewController::selectionType() const
{
    if (!m_outlineView)
        return Type::None;
    const QList<QTreeWidgetItem*> selected = m_outlineView->selectedItems();
    if (selected.isEmpty())
        return Type::None;
    if (selected.size() > 1)
        return Type::SeveralItems;
    const QVariant type = selected.first()->data(0, SelectionTypeRole);
    // Every selectable row made in loadView() has a type, so this catches a row added without one.
    if (!type.isValid()) {
        VL_ASSERT(false,
                  QStringLiteral("Unknown selection type for items: %1").arg(selected.first()->text(0)));
        return Type::Unknown;
    }
    return Type(type.toLongLong());
}

QTreeWidgetItem*
VLWorkspaceSidebarViewController::itemForSelectionType(VLRepositorySidebarSelectionType type) const
{
    if (!m_outlineView)
        return nullptr;
    // Stops at the first match, so a type must stand in one row only.
    for (QTreeWidgetItemIterator it(m_outlineView); *it; ++it) {
        if ((*it)->data(0, SelectionTypeRole).toLongLong() == qint64(type))
            return *it;
    }
    return nullptr;
}

void VLWorkspaceSidebarViewController::selectItemOfType(VLRepositorySidebarSelectionType type)
{
    // Without the tree the lookup below finds nothing, so a selection made before the sidebar is
    // first shown would be lost.
    loadViewIfNeeded();
    QTreeWidgetItem* item = itemForSelectionType(type);
    if (!item)
        return;
    // Replaces a selection of several rows, so selectionType() answers with this type afterwards.
    // If the row is already the only one selected, nothing changes and the delegate hears nothing.
    m_outlineView->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    // Making a row current can scroll the tree to it; this brings the header back into view.
    m_outlineView->scrollToTop();
}

// A bare repository has no working copy to show, so it starts on its history. With no repository
// set, the working copy is chosen.
void VLWorkspaceSidebarViewController::selectDefaultItem()
{
    selectItemOfType(repository() && repository()->isBare() ? Type::History : Type::WorkingCopy);
}

void VLWorkspaceSidebarViewController::selectWorkingCopy()
{
    selectItemOfType(Type::WorkingCopy);
}

void VLWorkspaceSidebarViewController::selectHistory()
{
    selectItemOfType(Type::History);
}

void VLWorkspaceSidebarViewController::selectHeadBranch()
{
    // Without refs listed, the history stands in for the HEAD branch's row.
    selectItemOfType(Type::History);
}

void VLWorkspaceSidebarViewController::selectStashes()
{
    selectItemOfType(Type::Stashes);
}

void VLWorkspaceSidebarViewController::selectReflog()
{
    selectItemOfType(Type::Reflog);
}

void VLWorkspaceSidebarViewController::selectPullRequests()
{
    selectItemOfType(Type::PullRequests);
}

void VLWorkspaceSidebarViewController::selectRepositorySettings()
{
    selectItemOfType(Type::RepositorySettings);
}

// Checks its argument and leaves the current selection as it is, rather than clearing it. The tag,
// remote and submodule methods below do the same.
void VLWorkspaceSidebarViewController::selectBranchWithRefName(const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
}

void VLWorkspaceSidebarViewController::selectTagWithRefName(const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
}

void VLWorkspaceSidebarViewController::selectRemoteSettingsForRemoteWithName(const QString& remoteName)
{
    VL_PARAMETER_ASSERT(!remoteName.isEmpty(), "remoteName");
}

void VLWorkspaceSidebarViewController::selectRemoteBranchWithRefName(const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
}

void VLWorkspaceSidebarViewController::selectSubmoduleSettingsForSubmoduleWithName(
    const QString& submoduleName)
{
    VL_PARAMETER_ASSERT(!submoduleName.isEmpty(), "submoduleName");
}

// An empty list means that nothing is selected, nullopt that the selection is not one of refs:
// with Working Copy selected the answer is nullopt.
std::optional<QList<std::shared_ptr<VLGitRef>>> VLWorkspaceSidebarViewController::selectedRefs() const
{
    if (selectionType() == Type::None)
        return QList<std::shared_ptr<VLGitRef>>();
    return std::nullopt;
}

std::optional<QString> VLWorkspaceSidebarViewController::selectedRevision() const
{
    return std::nullopt;
}

QAbstractItemView* VLWorkspaceSidebarViewController::outlineView() const
{
    return m_outlineView;
}

// An invalid index when the type has no row. An item is found only in a loaded tree, so
// m_outlineView is set wherever it is used here.
QModelIndex VLWorkspaceSidebarViewController::indexForSelectionType(VLRepositorySidebarSelectionType type) const
{
    QTreeWidgetItem* item = itemForSelectionType(type);
    return item ? m_outlineView->indexFromItem(item) : QModelIndex();
}
