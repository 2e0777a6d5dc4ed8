/*
 * Mirrors one search scope's tokens as a summary line or as a stack of filter bars. Button clicks
 * change only the search manager; its notification runs searchTokensDidUpdate(), which copies the
 * tokens afresh and calls update(). That sets the line and has updateFilterViews() create, extend
 * or remove bars. m_canShowView gates both forms: showView() opens it, hideView() or an empty
 * search closes it. m_shouldChangeFirstResponder is set ahead of adding a token and cleared when a
 * new bar is chosen to take the focus.
 */
#include "VLHistorySearchFilterContainerViewController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLSearchManager.h"
#include "VLSearchScopeConfiguration.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

VLHistorySearchFilterContainerViewController::VLHistorySearchFilterContainerViewController(
    std::shared_ptr<VLSearchScopeConfiguration> configuration, QObject* parent)
    : VLViewController(parent)
    , m_configuration(std::move(configuration))
{
}

VLHistorySearchFilterContainerViewController::~VLHistorySearchFilterContainerViewController() = default;

QWidget* VLHistorySearchFilterContainerViewController::loadView()
{
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("historySearchFilterArea"));
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_infoContainerView = new QWidget(view);
    m_infoContainerView->setObjectName(QStringLiteral("historySearchFilterInfo"));
    auto* infoLayout = new QHBoxLayout(m_infoContainerView);
    infoLayout->setContentsMargins(8, 0, 8, 0);
    m_infoLabel = new QLabel(m_infoContainerView);
    m_infoLabel->setObjectName(QStringLiteral("historySearchFilterInfoLabel"));
    // The searched text reads as typed: markup in it is no markup.
    m_infoLabel->setTextFormat(Qt::PlainText);
    m_removeButton = new QToolButton(m_infoContainerView);
    m_removeButton->setObjectName(QStringLiteral("historySearchFilterInfoRemove"));
    m_removeButton->setText(QStringLiteral("−"));
    m_removeButton->setToolTip(tr("Remove Filter"));
    m_removeButton->setAccessibleName(m_removeButton->toolTip());
    m_addButton = new QToolButton(m_infoContainerView);
    m_addButton->setObjectName(QStringLiteral("historySearchFilterInfoAdd"));
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setToolTip(tr("Add Filter"));
    m_addButton->setAccessibleName(m_addButton->toolTip());
    infoLayout->addWidget(m_infoLabel, 1);
    infoLayout->addWidget(m_removeButton);
    infoLayout->addWidget(m_addButton);
    m_infoContainerView->setFixedHeight(0);
    m_infoContainerView->hide();
    layout->addWidget(m_infoContainerView);
    m_stackView = new QVBoxLayout();
    m_stackView->setSpacing(0);
    layout->addLayout(m_stackView);

    connect(m_addButton, &QToolButton::clicked, this, [this] {
        // Set before the token is added, so that the flag already stands when the announcement
        // leads to insertFilterViewForToken().
        m_shouldChangeFirstResponder = true;
        VLSearchManager::sharedManager().addSearchToken(
            VLSearchToken::tokenWithFilter(m_configuration->defaultFilter().name()),
            m_configuration->searchScope());
    });
    connect(m_removeButton, &QToolButton::clicked, this, [this] {
        VLSearchManager::sharedManager().removeAllSearchTokensForSearchScope(m_configuration->searchScope());
    });
    m_searchTokens =
        VLSearchManager::sharedManager().searchTokensForSearchScope(m_configuration->searchScope());
    return view;
}

void VLHistorySearchFilterContainerViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_searchObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLSearchManagerDidUpdateSearchTokensNotification),
        &VLSearchManager::sharedManager(), [this](const Notification&) { searchTokensDidUpdate(); });
    // Catches up with changes announced while nothing observed here, before the first appearance
    // or since the last viewWillDisappear().
    searchTokensDidUpdate();
}

void VLHistorySearchFilterContainerViewController::viewWillDisappear()
{
    m_searchObserver = ObserverToken();
    VLViewController::viewWillDisappear();
}

void VLHistorySearchFilterContainerViewController::showView()
{
    // Opening the gate is only a request: update() closes it again at once when there is no token
    // or a single one without text.
    m_canShowView = true;
    update();
}

void VLHistorySearchFilterContainerViewController::hideView()
{
    // Asks the manager, because m_searchTokens is only as fresh as the last announcement handled
    // here.
    if (VLSearchManager::sharedManager().searchTokensForSearchScope(m_configuration->searchScope()).size() >=
            2 ||
        m_shouldChangeFirstResponder)
        return;
    m_canShowView = false;
    update();
}

QList<VLHistorySearchFilterViewController*>
VLHistorySearchFilterContainerViewController::filterViewControllers() const
{
    // The result is a separate list of plain pointers, and the container keeps ownership.
    // updateFilterViews() relies on this: it walks the copy while removeFilterView() erases from
    // m_filterViewControllers.
    QList<VLHistorySearchFilterViewController*> controllers;
    for (const auto& controller : m_filterViewControllers)
        controllers.append(controller.get());
    return controllers;
}

QString VLHistorySearchFilterContainerViewController::infoViewLabel() const
{
    if (m_searchTokens.isEmpty())
        return {};
    const VLSearchToken& token = m_searchTokens.first();
    const auto filter = m_configuration->searchScope().filterWithName(token.filterName);
    // A filter name the scope does not know is shown as it is. Both values go into one arg() call,
    // so a "%1" typed into the search text is not replaced.
    return tr("%1: '%2'").arg(filter ? filter->displayName() : token.filterName, token.searchText);
}

void VLHistorySearchFilterContainerViewController::searchTokensDidUpdate()
{
    m_searchTokens =
        VLSearchManager::sharedManager().searchTokensForSearchScope(m_configuration->searchScope());
    update();
}

void VLHistorySearchFilterContainerViewController::update()
{
    VL_ASSERT_MAIN_THREAD();
    // A call that arrives while an update runs, such as one from the delegate told at its end, is
    // dropped and not queued.
    if (!isViewLoaded() || m_updating)
        return;
    m_updating = true;
    // The gate stays closed afterwards: when the empty token later gets a text, nothing appears
    // until showView() is called again.
    if (m_searchTokens.isEmpty() ||
        (m_searchTokens.size() == 1 && m_searchTokens.first().searchText.isEmpty()))
        m_canShowView = false;
    // With one token "fix" and the gate open the line is 30 pixels high; a second token brings it
    // back to 0 and the bars take over.
    const bool showsInfo = m_searchTokens.size() == 1 && m_canShowView;
    m_infoContainerView->setFixedHeight(showsInfo ? InfoViewHeight : 0);
    m_infoContainerView->setVisible(showsInfo);
    m_infoLabel->setText(infoViewLabel());
    updateFilterViews();
    m_updating = false;
}

VLHistorySearchFilterViewController*
VLHistorySearchFilterContainerViewController::filterViewControllerForToken(const VLSearchToken& token) const
{
    // Bars are asked in the order they were created, and the first that holds the token or would
    // take it in wins. A bar with a Since token thus answers for a new Until token.
    for (const auto& controller : m_filterViewControllers)
        if (controller->hasSearchToken(token) || controller->wantsSearchToken(token))
            return controller.get();
    return nullptr;
}

bool VLHistorySearchFilterContainerViewController::hasTokenForFilterViewController(
    const VLHistorySearchFilterViewController& controller) const
{
    // Counts only tokens the bar already holds, by identifier; a date token it would merely accept
    // does not keep it alive.
    return std::any_of(
        m_searchTokens.begin(), m_searchTokens.end(),
        [&controller](const VLSearchToken& token) { return controller.hasSearchToken(token); });
}

void VLHistorySearchFilterContainerViewController::updateFilterViews()
{
    if (m_searchTokens.size() >= 2 && m_canShowView) {
        // Tokens find their bars first, and bars left without a token go afterwards. With bars for
        // A and B and text tokens B and C, B keeps its bar, C gets a new one, then the bar of A is
        // removed.
        for (qsizetype index = 0; index < m_searchTokens.size(); ++index) {
            const VLSearchToken& token = m_searchTokens[index];
            VLHistorySearchFilterViewController* controller = filterViewControllerForToken(token);
            if (!controller) {
                insertFilterViewForToken(token, index);
            } else if (!controller->hasSearchToken(token)) {
                // setSearchTokens() replaces the whole list, so the tokens already held are passed
                // along with the new one.
                QList<VLSearchToken> tokens = controller->searchTokens();
                tokens.append(token);
                controller->setSearchTokens(tokens);
                controller->update();
            }
        }
        for (VLHistorySearchFilterViewController* controller : filterViewControllers())
            if (!hasTokenForFilterViewController(*controller))
                removeFilterView(controller);
    } else {
        for (VLHistorySearchFilterViewController* controller : filterViewControllers())
            removeFilterView(controller);
    }
    if (m_delegate)
        m_delegate->filterContainerViewControllerDidUpdate();
}

void VLHistorySearchFilterContainerViewController::insertFilterViewForToken(const VLSearchToken& token,
                                                                            qsizetype index)
{
    auto controller = std::make_unique<VLHistorySearchFilterViewController>(m_configuration);
    controller->setDelegate(this);
    // The tokens are set before view() is first asked for, so that loadView() can build the pop-up
    // entries and local state from them; update() then fills the widgets.
    controller->setSearchTokens({token});
    m_stackView->addWidget(controller->view());
    controller->update();
    // The bar of the token just asked for takes the focus: with two tokens the second one's.
    if (m_shouldChangeFirstResponder && (index == 1 || m_searchTokens.size() != 2)) {
        // Cleared so that a single bar takes the focus. Going from one token to two builds both
        // bars: index 0 fails the test and index 1 passes. Going from two to three adds only index
        // 2, which passes because the size is not 2.
        m_shouldChangeFirstResponder = false;
        // The focus is set in a later turn of the main queue, when the field may already be
        // deleted; QPointer is null by then.
        const QPointer<QWidget> field(controller->textField());
        MainQueue::async([field] {
            if (field)
                field->setFocus(Qt::OtherFocusReason);
        });
    }
    // The move leaves the local pointer null, so every use of it has to stand above.
    m_filterViewControllers.push_back(std::move(controller));
}

void VLHistorySearchFilterContainerViewController::removeFilterView(
    VLHistorySearchFilterViewController* controller)
{
    const auto found = std::find_if(m_filterViewControllers.begin(), m_filterViewControllers.end(),
                                    [controller](const auto& own) { return own.get() == controller; });
    if (found == m_filterViewControllers.end())
        return;
    // Taken out of the vector before erase(), which would otherwise destroy the controller on the
    // spot.
    std::unique_ptr<VLHistorySearchFilterViewController> removed = std::move(*found);
    m_filterViewControllers.erase(found);
    m_stackView->removeWidget(removed->view());
    // Its notice may be on the stack: the bar goes once it has returned.
    removed->view()->hide();
    // Without release() the unique_ptr would delete the controller at the end of this scope and
    // not wait for the event loop.
    removed.release()->deleteLater();
}

void VLHistorySearchFilterContainerViewController::filterViewControllerWillAddNewSearchToken()
{
    // Called ahead of the bar's transaction. From here until a new bar is chosen for the focus,
    // hideView() has no effect.
    m_shouldChangeFirstResponder = true;
}
