#include "VLApplicationObserver.h"

#include "Assert.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

void post(const char* name)
{
    NotificationCenter::defaultCenter().post(QString::fromLatin1(name), qApp);
}

// Turns the GUI application's signals into notifications, once for the whole run.
void installApplicationNotificationBridge()
{
    static bool installed = false;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (installed || !application)
        return;
    installed = true;
    auto state = std::make_shared<Qt::ApplicationState>(application->applicationState());
    QObject::connect(application, &QGuiApplication::applicationStateChanged, application,
                     [state](Qt::ApplicationState newState) {
                         const Qt::ApplicationState oldState = std::exchange(*state, newState);
                         if (oldState == Qt::ApplicationActive) {
                             post(VLApplicationWillResignActiveNotification);
                             post(VLApplicationDidResignActiveNotification);
                         }
                         if (oldState == Qt::ApplicationHidden) {
                             post(VLApplicationWillUnhideNotification);
                             post(VLApplicationDidUnhideNotification);
                         }
                         if (newState == Qt::ApplicationHidden) {
                             post(VLApplicationWillHideNotification);
                             post(VLApplicationDidHideNotification);
                         }
                         if (newState == Qt::ApplicationActive) {
                             post(VLApplicationWillBecomeActiveNotification);
                             post(VLApplicationDidBecomeActiveNotification);
                         }
                     });
    QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                     [] { post(VLApplicationWillTerminateNotification); });
    auto screensChanged = [] { post(VLApplicationDidChangeScreenParametersNotification); };
    QObject::connect(application, &QGuiApplication::screenAdded, application, screensChanged);
    QObject::connect(application, &QGuiApplication::screenRemoved, application, screensChanged);
    QObject::connect(application, &QGuiApplication::primaryScreenChanged, application, screensChanged);
}

} // namespace

std::unique_ptr<VLApplicationObserver>
VLApplicationObserver::observerWithDelegate(const std::weak_ptr<VLApplicationObserving>& delegate)
{
    return std::make_unique<VLApplicationObserver>(delegate);
}

VLApplicationObserver::VLApplicationObserver(std::weak_ptr<VLApplicationObserving> delegate)
    : m_delegate(std::move(delegate))
{
    VL_PARAMETER_ASSERT(!m_delegate.expired(), "delegate");
}

void VLApplicationObserver::registerObservers()
{
    VL_ASSERT_MAIN_THREAD();
    installApplicationNotificationBridge();
    using Method = void (VLApplicationObserving::*)(const Notification&);
    const std::pair<const char*, Method> pairs[] = {
        {VLApplicationDidBecomeActiveNotification,
         &VLApplicationObserving::applicationDidBecomeActiveNotification},
        {VLApplicationDidHideNotification, &VLApplicationObserving::applicationDidHideNotification},
        {VLApplicationDidFinishLaunchingNotification,
         &VLApplicationObserving::applicationDidFinishLaunchingNotification},
        {VLApplicationDidResignActiveNotification,
         &VLApplicationObserving::applicationDidResignActiveNotification},
        {VLApplicationDidUnhideNotification, &VLApplicationObserving::applicationDidUnhideNotification},
        {VLApplicationDidUpdateNotification, &VLApplicationObserving::applicationDidUpdateNotification},
        {VLApplicationWillBecomeActiveNotification,
         &VLApplicationObserving::applicationWillBecomeActiveNotification},
        {VLApplicationWillHideNotification, &VLApplicationObserving::applicationWillHideNotification},
        {VLApplicationWillFinishLaunchingNotification,
         &VLApplicationObserving::applicationWillFinishLaunchingNotification},
        {VLApplicationWillResignActiveNotification,
         &VLApplicationObserving::applicationWillResignActiveNotification},
        {VLApplicationWillUnhideNotification, &VLApplicationObserving::applicationWillUnhideNotification},
        {VLApplicationWillUpdateNotification, &VLApplicationObserving::applicationWillUpdateNotification},
        {VLApplicationWillTerminateNotification,
         &VLApplicationObserving::applicationWillTerminateNotification},
        {VLApplicationDidChangeScreenParametersNotification,
         &VLApplicationObserving::applicationDidChangeScreenParametersNotification},
    };
    for (const auto& [name, method] : pairs)
        registerNotificationWithName(QString::fromLatin1(name),
                                     [this, method](const Notification& notification) {
                                         if (const auto delegate = m_delegate.lock())
                                             ((*delegate).*method)(notification);
                                     });
}
