/*
 * Keeps one window's URL, path and back and forward list in step with the view on screen. A shown
 * view registers itself, and update() compares its URL and path with the stored ones, storing and
 * announcing what differs. Opening runs the other way: the URL goes to the handler, and the view
 * that takes it registers before the call returns. m_backForwardEvent links the two directions,
 * marking a Back or Forward move under way so that the registration it causes does not rewrite the
 * list.
 */
#include "VLNavigationController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLLog.h"
#include "VLNavigationComponent.h"
#include "VLNavigationControllerDelegate.h"
#include "VLNavigationControllerManager.h"
#include "VLNavigationHandler.h"
#include "VLNavigationNotificationManager.h"

// The manager holds the controller weakly, so the returned pointer is what keeps it alive. One
// made through the constructor alone cannot be found by identifier until it is added to the
// manager.
std::shared_ptr<VLNavigationController> VLNavigationController::navigationController()
{
    auto controller = std::make_shared<VLNavigationController>();
    VLNavigationControllerManager::sharedManager().setNavigationController(controller,
                                                                           controller->identifier());
    return controller;
}

VLNavigationController::VLNavigationController()
    : m_identifier(KDUUIDString())
{
}

// The weak pointer watches a shared cell that holds the component's address, so the component
// itself need not be owned by a shared_ptr. Once the cell is released the result is null, which
// callers have to expect.
VLNavigationComponent* VLNavigationController::navigationComponent() const
{
    const auto handle = m_navigationComponent.lock();
    return handle ? *handle : nullptr;
}

std::optional<QList<VLNavigationPathComponent>> VLNavigationController::navigationPathComponents() const
{
    VLNavigationComponent* component = navigationComponent();
    auto components = component ? component->navigationPathComponents() : std::nullopt;
    if (components && components->isEmpty())
        return std::nullopt;
    return components;
}

bool VLNavigationController::canNavigateBack() const
{
    // A move under way blocks both directions, since the index has already been shifted but may
    // still be put back.
    return m_navigationIndex > 0 && !m_backForwardEvent;
}

bool VLNavigationController::canNavigateForward() const
{
    // With three URLs, index 1 gives 2 < 3 and allows Forward, while index 2 gives 3 < 3 and does
    // not. An empty list gives 1 < 0.
    return m_navigationIndex + 1 < m_navigationURLs.size() && !m_backForwardEvent;
}

void VLNavigationController::registerNavigationComponent(VLNavigationComponent& component)
{
    VL_ASSERT_MAIN_THREAD();
    // A page without a URL of its own (a repository whose folder went) still says where the window
    // is by its path; it only never enters the back and forward list.
    if (component.navigationURL().isEmpty() && !component.navigationPathComponents())
        return;
    // Has to be stored before update(), which reads the component back through this handle.
    m_navigationComponent = component.navigationComponentHandle();
    update();
    // Cleared after update(), which still needs it. With A, B, C in the list and a move back to B,
    // clearing it first would make B look like a new page and cut off C.
    m_backForwardEvent = false;
}

bool VLNavigationController::reload(VLNavigationComponent& component)
{
    VL_ASSERT_MAIN_THREAD();
    VLNavigationComponent* registered = navigationComponent();
    // Compares identifiers, not addresses. The argument serves for this test alone; update() then
    // reads the registered component.
    if (!registered || registered->navigationIdentifier() != component.navigationIdentifier())
        return false;
    update();
    m_backForwardEvent = false;
    return true;
}

void VLNavigationController::update()
{
    VL_ASSERT_MAIN_THREAD();
    VLNavigationComponent* component = navigationComponent();
    if (!component)
        return;
    // An empty URL leaves m_navigationURL as it was, so going from A to a page without a URL and
    // back to A adds no entry.
    if (const QUrl URL = component->navigationURL();
        !URL.isEmpty() && (m_navigationURL.isEmpty() || m_navigationURL != URL))
        updateNavigationURL(*component);
    // Done after the URL, so that receivers of a path change already see the new navigationURL().
    if (pathComponentsChanged())
        updatePathComponents();
}

void VLNavigationController::updateNavigationURL(VLNavigationComponent& component)
{
    const QUrl URL = component.navigationURL();
    if (URL.isEmpty()) {
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("Error. Navigation component '%1' has no navigation URL.")
                         .arg(component.navigationIdentifier()));
        return;
    }
    if (m_delegate)
        m_delegate->navigationControllerWillChangeNavigationURL(*this);
    m_navigationURL = URL;
    if (!m_backForwardEvent && (m_lastNavigationURL.isEmpty() || m_lastNavigationURL != m_navigationURL)) {
        // A new page discards the forward part. With A, B, C at index 0, opening D removes two
        // entries from position 1 and appends D, leaving A, D at index 1. The test for an empty
        // list keeps remove() from getting a count of -1.
        if (!m_navigationURLs.isEmpty() && m_navigationURLs.size() != m_navigationIndex + 1)
            m_navigationURLs.remove(m_navigationIndex + 1, m_navigationURLs.size() - m_navigationIndex - 1);
        if (m_navigationURLs.isEmpty() || m_navigationURLs.last() != m_navigationURL)
            m_navigationURLs.append(m_navigationURL);
        m_navigationIndex = m_navigationURLs.size() - 1;
    }
    m_lastNavigationURL = m_navigationURL;
    if (m_delegate)
        m_delegate->navigationControllerDidChangeNavigationURL(*this);
    VLNavigationNotificationManager::sharedManager().postNavigationURLDidChangeNotification(*this);
}

bool VLNavigationController::pathComponentsChanged() const
{
    const auto components = navigationPathComponents();
    // A missing path on either side counts as changed, so a path that goes away also clears the
    // stored one.
    if (!components || !m_currentPathComponents)
        return true;
    if (components->size() != m_currentPathComponents->size())
        return true;
    for (qsizetype i = 0; i < components->size(); ++i) {
        // A difference that hashStringValue does not reflect goes unnoticed here and triggers no
        // update.
        if (components->at(i).hashStringValue() != m_currentPathComponents->at(i).hashStringValue())
            return true;
    }
    return false;
}

void VLNavigationController::updatePathComponents()
{
    if (m_delegate)
        m_delegate->navigationControllerWillUpdatePathComponents(*this);
    m_currentPathComponents = navigationPathComponents();
    if (!m_currentPathComponents)
        return;
    if (m_delegate)
        m_delegate->navigationControllerDidUpdatePathComponents(*this);
    VLNavigationNotificationManager::sharedManager().postNavigationPathComponentsDidChangeNotification(*this);
}

void VLNavigationController::openNavigationURL(const QUrl& URL)
{
    // Without a delegate, opening is allowed. A refusal during a Back or Forward move is undone in
    // openNavigationURLAtIndex.
    if (m_delegate && !m_delegate->navigationControllerShouldOpenNavigationURL(*this, URL))
        return;
    if (m_navigationHandler)
        m_navigationHandler->openNavigationURL(URL);
}

void VLNavigationController::openPreviousNavigationURL()
{
    VL_ASSERT_MAIN_THREAD();
    if (canNavigateBack())
        openNavigationURLAtIndex(m_navigationIndex - 1);
}

void VLNavigationController::openNextNavigationURL()
{
    VL_ASSERT_MAIN_THREAD();
    if (canNavigateForward())
        openNavigationURLAtIndex(m_navigationIndex + 1);
}

void VLNavigationController::openNavigationURLAtIndex(qsizetype index)
{
    const qsizetype previousIndex = m_navigationIndex;
    // A copy, because opening may register a view that changes the list, and the URL is compared
    // again afterwards. The index must be in range, which the callers ensure through
    // canNavigateBack and canNavigateForward.
    const QUrl URL = m_navigationURLs.at(index);
    // Flag and index are set before opening, because the view registers during that call.
    m_backForwardEvent = true;
    m_navigationIndex = index;
    openNavigationURL(URL);
    // Opening is synchronous: when no view took the URL (a removed repository, a refused URL), the
    // move is undone, so that Back and Forward do not stay disabled.
    if (m_backForwardEvent && m_navigationURL != URL) {
        // On C in the list A, B, C, Back sets index 1. If no view takes B, m_navigationURL is
        // still C and the index returns to 2.
        m_navigationIndex = previousIndex;
        m_backForwardEvent = false;
    }
}
