/*
 * Loads a view on first request, links it to its controller through a dynamic property and watches
 * its events to drive the appearance hooks. The responder chain finds controllers through that
 * property. Updates are marked by a flag and run later from the event loop, or at once through
 * updateIfNeeded.
 */
#include "KDViewController.h"

#include "Assert.h"

#include <QEvent>
#include <QTimer>

namespace {

const char ViewControllerProperty[] = "KDViewController";

} // namespace

KDViewController::KDViewController(QObject* parent)
    : QObject(parent)
{
}

KDViewController::~KDViewController()
{
    // A view taken over by a parent outlives the controller, so the property must go or lookups
    // would return a destroyed object.
    if (m_view)
        m_view->setProperty(ViewControllerProperty, QVariant());
    if (m_view && !m_view->parentWidget())
        delete m_view.data();
}

QWidget* KDViewController::view()
{
    loadViewIfNeeded();
    return m_view;
}

void KDViewController::loadViewIfNeeded()
{
    if (m_view)
        return;
    VL_ASSERT_MAIN_THREAD();
    // Set before viewDidLoad runs, so a call to view() from that hook returns this view instead of
    // loading a second one.
    m_view = loadView();
    VL_ASSERT(m_view, QStringLiteral("loadView must answer a view"));
    m_view->installEventFilter(this);
    // Stored as a QObject pointer, the exact type viewControllerForView reads back before casting.
    m_view->setProperty(ViewControllerProperty, QVariant::fromValue<QObject*>(this));
    viewDidLoad();
}

QWidget* KDViewController::window() const
{
    return m_view ? m_view->window() : nullptr;
}

KDViewController* KDViewController::viewControllerForView(const QWidget* widget)
{
    return widget
               ? qobject_cast<KDViewController*>(widget->property(ViewControllerProperty).value<QObject*>())
               : nullptr;
}

void KDViewController::setNeedsUpdate(bool needsUpdate)
{
    m_needsUpdate = needsUpdate;
    if (!needsUpdate || m_updateScheduled)
        return;
    m_updateScheduled = true;
    // With this as context, the call is dropped if the controller goes first. Clearing the
    // schedule flag before updating lets an update that marks the controller again queue another
    // pass. A mark withdrawn meanwhile makes the pass do nothing.
    QTimer::singleShot(0, this, [this] {
        m_updateScheduled = false;
        updateIfNeeded();
    });
}

void KDViewController::updateIfNeeded()
{
    if (m_needsUpdate)
        update();
}

void KDViewController::update()
{
    // An override that does not call this stays marked, and later updateIfNeeded calls run it
    // again.
    m_needsUpdate = false;
}

QWidget* KDViewController::loadView()
{
    return new QWidget; // owned by this controller until a parent widget takes it
}

bool KDViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The m_appeared flag pairs the hooks: a repeated show, or a hide before any show, calls none
    // of them.
    if (watched == m_view) {
        // Show and hide reach a child too when its window is shown or hidden.
        if (event->type() == QEvent::Show && !m_appeared) {
            m_appeared = true;
            viewWillAppear();
            viewDidAppear();
        } else if (event->type() == QEvent::Hide && m_appeared) {
            m_appeared = false;
            viewWillDisappear();
            viewDidDisappear();
        }
    }
    // The base answers false, so the view still handles the event itself, after the hooks have
    // run.
    return QObject::eventFilter(watched, event);
}
