#include "VLWorkingCopyContainerViewController.h"

#include "UserDefaults.h"
#include "VLDiffItemTableView.h"
#include "VLEmptyViewButton.h"
#include "VLEmptyViewController.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLImages.h"
#include "VLWorkingCopyCommitAreaViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileDiffViewController.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingCopyStatusHeaderViewController.h"
#include "VLWorkingCopyStatusViewController.h"

#include <QAction>
#include <QEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

const char SplitViewAutosaveName[] = "VLWorkingCopyContainerViewController";
constexpr int DefaultStatusColumnWidth = 400;

QStringList fileCommandsOfTheDetail()
{
    return {QStringLiteral("stageItems:"),
            QStringLiteral("unstageItems:"),
            QStringLiteral("discardLocalChangesForItems:"),
            QStringLiteral("untrackItems:"),
            QStringLiteral("deleteItems:"),
            QStringLiteral("openItemsInQuickLook:"),
            QStringLiteral("openItemsWithDefaultApplication:"),
            QStringLiteral("openItemsInFinder:"),
            QStringLiteral("openItemInTerminal:"),
            QStringLiteral("addIgnorePatternsForItems:"),
            QStringLiteral("addExcludePatternsForItems:")};
}

std::unique_ptr<VLEmptyViewController> makeEmptyViewController(const QString& imageName, const QString& title)
{
    auto controller = std::make_unique<VLEmptyViewController>();
    controller->setIconImage(VLImages::imageNamed(imageName));
    controller->setTitleText(title);
    return controller;
}

} // namespace

VLWorkingCopyContainerViewController::VLWorkingCopyContainerViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    // The file's diff, beside the list, stands for the file it shows: the file commands of the
    // Working Copy menu act on the list's selection from there too.
    for (const QString& action : fileCommandsOfTheDetail())
        registerAction(action, [this, action](QObject* sender) {
            if (isFocusInDetail())
                statusViewController()->fileListViewController()->performAction(action, sender);
        });
}

VLWorkingCopyContainerViewController::~VLWorkingCopyContainerViewController()
{
    if (m_statusViewController)
        m_statusViewController->setDelegate(nullptr);
}

bool VLWorkingCopyContainerViewController::validateUserInterfaceItem(QAction* item)
{
    if (!fileCommandsOfTheDetail().contains(item->objectName()))
        return VLAbstractRepositoryViewController::validateUserInterfaceItem(item);
    return isFocusInDetail() &&
           statusViewController()->fileListViewController()->validateUserInterfaceItem(item);
}

bool VLWorkingCopyContainerViewController::isFocusInDetail() const
{
    const QWidget* focused = m_detailStack ? m_detailStack->window()->focusWidget() : nullptr;
    return focused && m_detailStack->isAncestorOf(focused);
}

VLWorkingCopyStatusViewController* VLWorkingCopyContainerViewController::statusViewController()
{
    if (!m_statusViewController) {
        m_statusViewController = std::make_unique<VLWorkingCopyStatusViewController>();
        m_statusViewController->setNavigationControllerIdentifier(navigationControllerIdentifier());
        m_statusViewController->setRepository(repository());
        m_statusViewController->setDelegate(this);
    }
    return m_statusViewController.get();
}

VLWorkingCopyFileDetailViewController* VLWorkingCopyContainerViewController::fileDetailViewController()
{
    if (!m_fileDetailViewController) {
        m_fileDetailViewController = std::make_unique<VLWorkingCopyFileDetailViewController>();
        m_fileDetailViewController->setRepository(repository());
    }
    return m_fileDetailViewController.get();
}

VLEmptyViewController* VLWorkingCopyContainerViewController::emptySelectionViewController()
{
    if (!m_emptySelectionViewController)
        m_emptySelectionViewController = makeEmptyViewController(
            QStringLiteral("empty_view_icon_no_file_selected"), tr("No file selected"));
    return m_emptySelectionViewController.get();
}

VLEmptyViewController* VLWorkingCopyContainerViewController::multipleSelectionViewController()
{
    if (!m_multipleSelectionViewController) {
        m_multipleSelectionViewController = makeEmptyViewController(
            QStringLiteral("empty_view_icon_multiple_files_selected"), tr("Multiple files selected"));
        // Each acts on what is selected when it is clicked.
        std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(tr("Discard Local Changes"), [this] {
            if (const QList<VLGitWorkingTreeEntry> entries = statusViewController()->selectedObjects();
                !entries.isEmpty() && repository())
                VLWorkingCopyRepositoryCommands::forRepository(repository())
                    .discardLocalChangesForEntries(entries);
        }));
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(tr("Delete"), [this] {
            if (const QList<VLGitWorkingTreeEntry> entries = statusViewController()->selectedObjects();
                !entries.isEmpty() && repository())
                VLWorkingCopyRepositoryCommands::forRepository(repository()).removeEntries(entries);
        }));
        m_multipleSelectionViewController->setButtons(std::move(buttons));
    }
    return m_multipleSelectionViewController.get();
}

QWidget* VLWorkingCopyContainerViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitView = new QSplitter(Qt::Horizontal, view);
    m_splitView->setObjectName(QStringLiteral("workingCopySplitView"));
    m_splitView->setChildrenCollapsible(false);
    layout->addWidget(m_splitView);
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] {
        // The width the user chose stays once the merge is over.
        m_statusWidthBeforeFit.reset();
        userDefaults().setValue(QString::fromLatin1(SplitViewAutosaveName), m_splitView->saveState());
    });
    return view;
}

void VLWorkingCopyContainerViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    // The status column may report its first selection while it loads.
    m_detailStack = new QStackedWidget(m_splitView);
    m_splitView->addWidget(statusViewController()->view());
    m_splitView->addWidget(m_detailStack);
    // The detail takes what the window gains.
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    setDetailViewController(emptySelectionViewController());
    // A merge line, and the window's width, change how wide the column should be.
    statusViewController()->headerViewController()->view()->installEventFilter(this);
    m_splitView->installEventFilter(this);
}

bool VLWorkingCopyContainerViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_splitView && event->type() == QEvent::Resize) {
        m_fittedMergeLineWidth.reset();
        fitStatusColumnToHeader();
    } else if (watched != m_splitView && event->type() == QEvent::LayoutRequest) {
        fitStatusColumnToHeader();
    }
    return VLAbstractRepositoryViewController::eventFilter(watched, event);
}

void VLWorkingCopyContainerViewController::fitStatusColumnToHeader()
{
    const QList<int> sizes = m_splitView->sizes();
    if (sizes.size() != 2 || !m_splitView->isVisible())
        return;
    const int total = sizes[0] + sizes[1];
    const int needed = statusViewController()->headerViewController()->mergeLineWidth();
    // Fitted once per line, so that a column the user narrowed during the merge stays so.
    if (needed == m_fittedMergeLineWidth)
        return;
    m_fittedMergeLineWidth = needed;
    if (needed == 0) {
        if (const std::optional<int> before = std::exchange(m_statusWidthBeforeFit, std::nullopt))
            m_splitView->setSizes({*before, total - *before});
        return;
    }
    // Widened for the line while the detail keeps the width the column starts at: only a narrow
    // window cuts it.
    const int width = std::min(
        needed, total - std::max(DefaultStatusColumnWidth, m_detailStack->minimumSizeHint().width()));
    if (width <= sizes[0])
        return;
    if (!m_statusWidthBeforeFit)
        m_statusWidthBeforeFit = sizes[0];
    m_splitView->setSizes({width, total - width});
}

void VLWorkingCopyContainerViewController::viewWillAppear()
{
    VLAbstractRepositoryViewController::viewWillAppear();
    // Laid out once: coming back (after the progress view, or another sidebar item) keeps the
    // panes exactly as the user left them.
    if (std::exchange(m_splitViewLaidOut, true))
        return;
    m_splitView->setSizes(
        {DefaultStatusColumnWidth,
         std::max(DefaultStatusColumnWidth, m_splitView->width() - DefaultStatusColumnWidth)});
    const QByteArray state = userDefaults().value(QString::fromLatin1(SplitViewAutosaveName)).toByteArray();
    if (!state.isEmpty())
        m_splitView->restoreState(state);
}

void VLWorkingCopyContainerViewController::updateComposeCommitMessage(const QString& message)
{
    statusViewController()->updateComposeCommitMessage(message);
}

void VLWorkingCopyContainerViewController::workingCopyStatusViewControllerDidChangeSelection(
    VLWorkingCopyStatusViewController& statusViewController)
{
    const QList<VLGitWorkingTreeEntry> entries = statusViewController.selectedObjects();
    if (entries.size() == 1) {
        showFileDetailViewWithWorkingTreeEntry(entries.first());
        return;
    }
    // The diff that had the keyboard hides, and Qt would hand it on to the window's next widget
    // (the sidebar): the list the files are chosen in keeps it.
    QWidget* list = statusViewController.fileListViewController()->outlineView();
    if (const QWidget* focused = m_detailStack->window()->focusWidget();
        list && focused && m_detailStack->isAncestorOf(focused))
        list->setFocus(Qt::OtherFocusReason);
    fileDetailViewController()->setWorkingTreeEntry(std::nullopt);
    fileDetailViewController()->updateIfNeeded();
    if (entries.isEmpty())
        showEmptySelectionView();
    else
        showMultipleSelectionView();
}

void VLWorkingCopyContainerViewController::showEmptySelectionView()
{
    setDetailViewController(emptySelectionViewController());
}

void VLWorkingCopyContainerViewController::showMultipleSelectionView()
{
    setDetailViewController(multipleSelectionViewController());
}

void VLWorkingCopyContainerViewController::showFileDetailViewWithWorkingTreeEntry(
    const VLGitWorkingTreeEntry& entry)
{
    VLWorkingCopyFileDetailViewController* detail = fileDetailViewController();
    setDetailViewController(detail);
    detail->setWorkingTreeEntry(entry);
    detail->updateIfNeeded();
    // Tab from the list goes straight into the file's diff. The bars above it stand between the
    // two in the focus chain: Shift+Tab goes up from the diff to them, and Tab from their last
    // option comes back down into the diff. From the diff, Tab goes on to the commit message and
    // the commit's options and buttons, then to the rest of the window. Where the detail shows no
    // diff, Tab goes on as before.
    VLWorkingCopyOutlineView* list = statusViewController()->fileListViewController()->outlineView();
    if (VLWorkingCopyFileDiffViewController* diff = detail->fileDiffViewController(); diff->isViewLoaded()) {
        list->setNextKeyView(diff->tableView());
        const auto keyViewsIn = [](QWidget* view) {
            QList<QWidget*> keyViews;
            for (QWidget* widget = view->nextInFocusChain(); widget != view;
                 widget = widget->nextInFocusChain())
                if ((widget->focusPolicy() & Qt::TabFocus) && view->isAncestorOf(widget))
                    keyViews.append(widget);
            return keyViews;
        };
        QWidget* previous = list;
        for (QWidget* keyView : keyViewsIn(detail->view()) +
                                    keyViewsIn(statusViewController()->commitAreaViewController()->view()))
            QWidget::setTabOrder(std::exchange(previous, keyView), keyView);
    }
}

void VLWorkingCopyContainerViewController::setDetailViewController(KDViewController* viewController)
{
    if (viewController == m_detailViewController)
        return;
    QWidget* detailView = viewController->view();
    if (m_detailStack->indexOf(detailView) < 0)
        m_detailStack->addWidget(detailView);
    m_detailStack->setCurrentWidget(detailView);
    m_detailViewController = viewController;
}
