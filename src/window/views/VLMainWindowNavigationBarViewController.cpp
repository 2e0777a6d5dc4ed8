/*
 * Builds a navigation bar with a services button, a clickable path and a clone progress item, and
 * keeps it in step with the navigation controller. loadView makes the widgets, and viewDidAppear
 * starts the observer, whose two callbacks ask for an update. updateViewState records the path and
 * the address, and updateViewComponents applies them when either has changed. Clicks go the other
 * way, to the controller's openNavigationURL. Clone progress bypasses all this: a notification
 * feeds its item directly.
 */
#include "VLMainWindowNavigationBarViewController.h"

#include "MainQueue.h"
#include "VLGitCloneNotificationManager.h"
#include "VLNavigationBarProgressItem.h"
#include "VLNavigationComponent.h"
#include "VLNavigationComponentHelper.h"
#include "VLNavigationComponentViewHelper.h"
#include "VLNavigationController.h"
#include "VLNavigationControllerManager.h"
#include "VLNavigationObserver.h"
#include "VLPathControl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>

namespace {

// Two keys, because the address can change while the path's titles stay the same, and the services
// button depends on the address alone.
const char PathControlURLKey[] = "kPathControlURLKey";
const char NavigationURLKey[] = "kNavigationURLKey";

} // namespace

VLMainWindowNavigationBarViewController::VLMainWindowNavigationBarViewController(QObject* parent)
    : VLViewController(parent)
{
}

VLMainWindowNavigationBarViewController::~VLMainWindowNavigationBarViewController() = default;

// The child widgets belong to the returned view and go with it, so the member pointers to them are
// valid only while that view lives.
QWidget* VLMainWindowNavigationBarViewController::loadView()
{
    auto* view = new QFrame;
    view->setObjectName(QStringLiteral("navigationBar"));
    view->setFrameShape(QFrame::StyledPanel);
    view->setFixedHeight(34);
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    m_servicesButton = new QToolButton(view);
    m_servicesButton->setObjectName(QStringLiteral("servicesButton"));
    m_servicesButton->setAutoRaise(true);
    m_servicesButton->setCheckable(true);
    m_servicesButton->setIcon(VLNavigationComponentViewHelper::servicesImage());
    m_servicesButton->setToolTip(tr("Services"));
    m_servicesButton->setAccessibleName(m_servicesButton->toolTip());
    connect(m_servicesButton, &QToolButton::clicked, this, [this] { servicesButtonClicked(); });
    auto* divider = new QFrame(view);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(18);
    m_pathControl = new VLPathControl(view);
    m_pathControl->setObjectName(QStringLiteral("navigationPathControl"));
    m_pathControl->setDelegate(this);
    m_pathControl->setURL(VLPathControl::baseURL());
    layout->addWidget(m_servicesButton);
    layout->addWidget(divider);
    layout->addWidget(m_pathControl);
    // The stretch takes the free width, so the progress item added after it sits at the far end of
    // the bar.
    layout->addStretch();
    // The cloning queue's aggregate progress feeds the item, shown while clones run.
    m_progressItem = new VLNavigationBarProgressItem(view);
    m_progressItem->setObjectName(QStringLiteral("cloneProgressItem"));
    m_progressItem->setText(tr("Cloning"));
    m_progressItem->hide();
    // The callback holds the item through a QPointer, since a notification can still arrive after
    // the view and its item are deleted.
    m_cloneProgressObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitCloneProgressDidUpdateNotification), nullptr,
        [item = QPointer<VLNavigationBarProgressItem>(m_progressItem)](const Notification& notification) {
            if (!item)
                return;
            // A missing value reads as 0, which hides the item below: a maximum of 3 shows it, a
            // maximum of 0 ends the display.
            const double maximum =
                notification.userInfo.value(QLatin1String(VLGitCloneProgressUserInfoMaxProgressValueKey))
                    .toDouble();
            item->setMaxProgressValue(maximum);
            item->setCurrentProgressValue(
                notification.userInfo.value(QLatin1String(VLGitCloneProgressUserInfoCurrentProgressValueKey))
                    .toDouble());
            item->setVisible(maximum > 0);
        });
    layout->addWidget(m_progressItem);
    return view;
}

// Null while there is no identifier. The controller is looked up on each call instead of being
// kept here, so every caller checks the result.
std::shared_ptr<VLNavigationController> VLMainWindowNavigationBarViewController::navigationController()
{
    const QString identifier = navigationControllerIdentifier();
    return identifier.isEmpty()
               ? nullptr
               : VLNavigationControllerManager::sharedManager().navigationControllerForIdentifier(identifier);
}

// Made on the first call that finds a controller. A null result is not remembered, so the next
// appearance tries again.
VLNavigationObserver* VLMainWindowNavigationBarViewController::navigationObserver()
{
    if (!m_navigationObserver) {
        if (auto controller = navigationController())
            m_navigationObserver = std::make_unique<VLNavigationObserver>(std::move(controller), this);
    }
    return m_navigationObserver.get();
}

void VLMainWindowNavigationBarViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    if (VLNavigationObserver* observer = navigationObserver())
        observer->startObserving();
    // Changes made while the view was hidden were not observed; this catches up with them, after
    // observing has begun so that none falls in between.
    update();
}

void VLMainWindowNavigationBarViewController::viewWillDisappear()
{
    VLViewController::viewWillDisappear();
    // Tests the member, not navigationObserver(), which would make an observer just to stop it.
    if (m_navigationObserver)
        m_navigationObserver->stopObserving();
}

// One path segment for each component, in order, so an index from the path control is also an
// index into navigationPathComponents(). Without a controller or components the result is the bare
// base URL.
QUrl VLMainWindowNavigationBarViewController::pathControlURLFromNavigationURL()
{
    QString path = VLPathControl::baseURL().toString(QUrl::FullyEncoded);
    const auto controller = navigationController();
    const auto components = controller ? controller->navigationPathComponents() : std::nullopt;
    if (components) {
        QStringList segments;
        // Encoding also covers the slash inside a title: the titles "Repo" and "feature/login"
        // give "Repo/feature%2Flogin", two segments and not three.
        for (const VLNavigationPathComponent& component : *components)
            segments << QString::fromLatin1(component.title().toUtf8().toPercentEncoding());
        path += segments.join(QLatin1Char('/'));
    }
    return QUrl(path, QUrl::StrictMode);
}

void VLMainWindowNavigationBarViewController::updateViewState()
{
    VLViewController::updateViewState();
    const auto controller = navigationController();
    viewState().setObject(QString::fromLatin1(PathControlURLKey), pathControlURLFromNavigationURL());
    viewState().setObject(QString::fromLatin1(NavigationURLKey),
                          controller ? controller->navigationURL() : QUrl());
}

void VLMainWindowNavigationBarViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    if (!viewState().hasChangedValuesForKeys(
            {QString::fromLatin1(PathControlURLKey), QString::fromLatin1(NavigationURLKey)}))
        return;
    m_pathControl->setURL(pathControlURLFromNavigationURL());
    const auto controller = navigationController();
    const QString servicesURL =
        VLNavigationComponentHelper::servicesViewNavigationURL().toString(QUrl::FullyEncoded);
    // A prefix match, so addresses below the services view count too. The check for an empty
    // servicesURL matters because every string starts with the empty one.
    const bool servicesActive =
        controller && !controller->navigationURL().isEmpty() && !servicesURL.isEmpty() &&
        controller->navigationURL().toString(QUrl::FullyEncoded).startsWith(servicesURL);
    setServicesActive(servicesActive);
}

// Keeps the button and the path exclusive: either services is checked and no path component is
// active, or the last component is.
void VLMainWindowNavigationBarViewController::setServicesActive(bool active)
{
    m_servicesButton->setChecked(active);
    if (active)
        m_pathControl->deactivateActivePathComponent();
    else
        m_pathControl->activateLastPathComponent();
}

void VLMainWindowNavigationBarViewController::navigationURLDidUpdate(const Notification&)
{
    update();
}

void VLMainWindowNavigationBarViewController::navigationPathComponentsDidUpdate(const Notification&)
{
    update();
}

// Returns a null icon for an index outside the current components, which are read afresh here and
// may differ from those the path was built from.
QIcon VLMainWindowNavigationBarViewController::pathControlImageForComponentAtIndex(VLPathControl&, int index)
{
    const auto controller = navigationController();
    const auto components = controller ? controller->navigationPathComponents() : std::nullopt;
    if (!components || index < 0 || index >= components->size())
        return {};
    return VLNavigationComponentViewHelper::imageForNavigationPathComponentType(components->at(index).type());
}

// A component without an address, or the one already shown, is ignored.
void VLMainWindowNavigationBarViewController::pathControlDidSelectComponentAtIndex(VLPathControl& pathControl,
                                                                                   int index)
{
    const auto controller = navigationController();
    const auto components = controller ? controller->navigationPathComponents() : std::nullopt;
    if (!components || index < 0 || index >= components->size())
        return;
    const QUrl URL = components->at(index).navigationURL();
    // A view without an address of its own (a repository that is gone) leaves the controller's
    // last address behind, which may be the very item clicked: compare with the view shown.
    const VLNavigationComponent* shown = controller->navigationComponent();
    if (URL.isEmpty() || URL == (shown ? shown->navigationURL() : controller->navigationURL()))
        return;
    // Marks the clicked component at once, ahead of the navigation queued below.
    pathControl.activatePathComponentAtIndex(index);
    // Opening can lead to an update that replaces the path control's URL, so it waits until the
    // control's own click handling has returned. The weak pointer lets the controller go away
    // meanwhile, and the URL is captured by value because the components may have changed by then.
    MainQueue::async([weakController = std::weak_ptr<VLNavigationController>(controller), URL] {
        if (const auto controller = weakController.lock())
            controller->openNavigationURL(URL);
    });
}

void VLMainWindowNavigationBarViewController::servicesButtonClicked()
{
    // A checkable button toggles before it emits clicked, so a click while services is already
    // shown would leave it unchecked; this checks it again.
    setServicesActive(true);
    if (const auto controller = navigationController())
        controller->openNavigationURL(VLNavigationComponentHelper::servicesViewNavigationURL());
}
