/*
 * Lays out one row of widgets from a chain of bar controllers. A changed chain, an invalidated bar
 * or switching the strip on or off leads to rebuild(), which clears the row, walks the chain with
 * addItems(), makes each item's widgets in addViews() and validates the items last. The
 * controllers own the items, the strip holds their widgets. All strips share the root controller
 * and a list of themselves, through which rebuildAllStrips() reaches them.
 */
#include "VLTouchBarStripView.h"

#include "KDLayoutAdditions.h"
#include "VLPopoverTouchBarItem.h"
#include "VLSegmentedTouchBarItem.h"
#include "VLTouchBarItem.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

// A QPointer turns null when its object is destroyed, so a root controller that is gone drops out
// of the next chain.
QPointer<VLTouchBarController> s_rootController;
QList<QPointer<VLTouchBarStripView>> s_strips;

} // namespace

VLTouchBarStripView::VLTouchBarStripView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("touchBarStrip"));
    m_layout->setContentsMargins(8, 2, 8, 2);
    m_layout->setSpacing(6);
    s_strips << this;
}

VLTouchBarStripView::~VLTouchBarStripView()
{
    s_strips.removeAll(this);
    for (const auto& controller : m_controllers) {
        // A controller may outlive the strip and must not call a dead delegate. The root's
        // delegate was not set here and stays.
        if (controller && controller != s_rootController)
            controller->setDelegate(nullptr);
    }
}

void VLTouchBarStripView::rebuildAllStrips()
{
    for (const auto& strip : s_strips) {
        if (strip)
            strip->rebuild();
    }
}

void VLTouchBarStripView::setRootTouchBarController(VLTouchBarController* controller)
{
    s_rootController = controller;
}

VLTouchBarController* VLTouchBarStripView::rootTouchBarController()
{
    return s_rootController;
}

void VLTouchBarStripView::setTouchBarControllers(const QList<VLTouchBarController*>& controllers)
{
    QList<QPointer<VLTouchBarController>> chain;
    if (s_rootController)
        chain << s_rootController;
    for (VLTouchBarController* controller : controllers)
        chain << controller;
    // An equal chain keeps the present widgets, so repeating a call costs no rebuild.
    if (chain == m_controllers)
        return;
    m_controllers = chain;
    // The application's bar is every strip's; its owner rebuilds them all.
    for (const auto& controller : m_controllers) {
        if (controller != s_rootController)
            controller->setDelegate(this);
    }
    rebuild();
}

void VLTouchBarStripView::setShown(bool shown)
{
    if (shown == m_isShown)
        return;
    m_isShown = shown;
    // Switching off calls rebuild() only when there are items to clear, and that call sets
    // m_needsRebuild, so switching on builds them again.
    if (shown ? m_needsRebuild : !m_itemIdentifiers.isEmpty())
        rebuild();
}

QStringList VLTouchBarStripView::itemIdentifiers() const
{
    return m_itemIdentifiers;
}

void VLTouchBarStripView::touchBarControllerDidInvalidateTouchBar(VLTouchBarController&)
{
    rebuild();
}

void VLTouchBarStripView::rebuild()
{
    ++m_rebuilds;
    KDRemoveAllLayoutItems(m_layout, true);
    m_itemIdentifiers.clear();
    m_needsRebuild = !m_isShown;
    if (!m_isShown)
        return;
    addItems(0);
    m_layout->addStretch();
    // Items without a target are validated through their window, which addViews() has just set, so
    // this comes last.
    validateItems();
}

// Joins the chain into one row by recursion: with a first bar of A, proxy, B and a second of C, D
// the row reads A, C, D, B. A bar without the proxy ends the chain, and the bars after it are not
// shown.
void VLTouchBarStripView::addItems(int level)
{
    if (level >= m_controllers.size() || !m_controllers[level])
        return;
    VLTouchBarController& controller = *m_controllers[level];
    const QStringList identifiers = controller.touchBar().defaultItemIdentifiers;
    for (const QString& identifier : identifiers) {
        if (identifier == QLatin1String(VLTouchBarOtherItemsProxyItemIdentifier)) {
            addItems(level + 1);
            continue;
        }
        VLTouchBarItem* item = controller.itemForIdentifier(identifier);
        if (!item)
            continue;
        // Items inside a popover are laid out below but not listed here.
        m_itemIdentifiers << identifier;
        addViews(*item);
        auto* popover = qobject_cast<VLPopoverTouchBarItem*>(item);
        if (!popover)
            continue;
        // The popover's bar stands beside its button, shown while unfolded.
        for (const QString& popoverIdentifier : popover->popoverItemIdentifiers()) {
            VLTouchBarItem* popoverItem = controller.itemForIdentifier(popoverIdentifier);
            if (!popoverItem)
                continue;
            for (QWidget* view : addViews(*popoverItem)) {
                // addViews() has already shown the view, so a folded popover has to hide it again.
                view->setVisible(popover->isExpanded());
                connect(popover, &VLPopoverTouchBarItem::expandedDidChange, view, &QWidget::setVisible);
            }
        }
    }
}

QList<QWidget*> VLTouchBarStripView::addViews(VLTouchBarItem& item)
{
    item.setWindow(window());
    if (QWidget* view = item.makeView(this)) {
        m_layout->addWidget(view);
        view->show();
        return {view};
    }
    auto* segmented = qobject_cast<VLSegmentedTouchBarItem*>(&item);
    const QList<VLTouchBarItem*> buttons = segmented ? segmented->subItems() : QList<VLTouchBarItem*>{&item};
    // QButtonGroup is exclusive by default, so checking one segment unchecks the others; momentary
    // segments are not checkable and need no group.
    auto* group = segmented && segmented->trackingMode() != VLSegmentedTouchBarItem::TrackingMode::Momentary
                      ? new QButtonGroup(this)
                      : nullptr;
    QList<QWidget*> views;
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        VLTouchBarItem* button = buttons[index];
        button->setWindow(window());
        auto* view = new QToolButton(this);
        view->setObjectName(button->identifier());
        view->setAutoRaise(true);
        view->setToolButtonStyle(button->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        if (segmented) {
            // The segment's view sends the segment through its item, which checks it is enabled.
            view->setText(button->text());
            view->setIcon(segmented->showsLabels() ? QIcon() : button->icon());
            view->setToolButtonStyle(segmented->showsLabels() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
            view->setEnabled(button->isEnabled());
            // A segment's button has no default action, so its enabled state has to be carried
            // over by hand.
            connect(button, &QAction::changed, view, [view, button] { view->setEnabled(button->isEnabled()); });
            connect(view, &QToolButton::clicked, segmented, [segmented, index] { segmented->segmentClicked(int(index)); });
            if (group) {
                view->setCheckable(true);
                view->setChecked(segmented->selectedSegment() == index);
                group->addButton(view);
            }
        } else {
            // The default action supplies text, icon and enabled state, and a click triggers it,
            // which ends in the item's perform().
            view->setDefaultAction(button);
            // InstantPopup opens the menu on press and does not trigger the action.
            if (button->menu())
                view->setPopupMode(QToolButton::InstantPopup);
        }
        m_layout->addWidget(view);
        view->show();
        views << view;
    }
    return views;
}

void VLTouchBarStripView::validateItems()
{
    for (const auto& controller : m_controllers) {
        if (controller)
            controller->validateTouchBarItems();
    }
}
