/*
 * Filters the events of the whole application to follow the Alt and Control keys and to catch
 * presses of registered keys. Registered keys are held as strings that join a key code or a
 * character with its modifiers, and a press is turned into the same form and looked up. Modifier
 * changes go through updateModifierState(), whether they come from a key event or from asking the
 * system after a focus change. The observer is held weakly and locked for each report, so it may
 * go away while the filter is installed.
 */
#include "VLKeyEventObserver.h"

#include "Assert.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr Qt::KeyboardModifiers ObservedModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The state of the modifier after the event: its own key's press or release counts, since the
// event's modifiers may not include it yet.
bool isHeld(const QKeyEvent* event, Qt::Key key, Qt::KeyboardModifier modifier)
{
    // When Control is pressed while Alt is held, Control is judged by the event type and Alt by
    // the event's modifiers.
    if (event->key() == key)
        return event->type() == QEvent::KeyPress;
    return event->modifiers() & modifier;
}

bool isModifierKey(int key)
{
    // AltGr counts as a modifier key too, so it is never looked up as an observed key; its events
    // just refresh the Alt and Control states from their modifiers.
    return key == Qt::Key_Alt || key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

} // namespace

VLKeyEventObserver::VLKeyEventObserver(std::weak_ptr<VLKeyEventObserving> observer)
    : m_observer(std::move(observer))
{
    VL_PARAMETER_ASSERT(!m_observer.expired(), "observer");
}

VLKeyEventObserver::~VLKeyEventObserver()
{
    stopObserving();
}

void VLKeyEventObserver::addObserverForKeyCode(int keyCode, Qt::KeyboardModifiers modifierMask)
{
    VL_PARAMETER_ASSERT(keyCode != 0, "keyCode");
    // A set holds each identifier once, so adding the same key twice is undone by one removal.
    m_observedKeyCodes.insert(identifierForKeyCode(keyCode, modifierMask));
}

void VLKeyEventObserver::removeObserverForKeyCode(int keyCode, Qt::KeyboardModifiers modifierMask)
{
    VL_PARAMETER_ASSERT(keyCode != 0, "keyCode");
    m_observedKeyCodes.remove(identifierForKeyCode(keyCode, modifierMask));
}

void VLKeyEventObserver::addObserverForKeyEquivalent(const QString& keyEquivalent,
                                                     Qt::KeyboardModifiers modifierMask)
{
    VL_PARAMETER_ASSERT(!keyEquivalent.isEmpty(), "keyEquivalent");
    m_observedKeyEquivalents.insert(identifierForKeyEquivalent(keyEquivalent, modifierMask));
}

void VLKeyEventObserver::removeObserverForKeyEquivalent(const QString& keyEquivalent,
                                                        Qt::KeyboardModifiers modifierMask)
{
    VL_PARAMETER_ASSERT(!keyEquivalent.isEmpty(), "keyEquivalent");
    m_observedKeyEquivalents.remove(identifierForKeyEquivalent(keyEquivalent, modifierMask));
}

QString VLKeyEventObserver::identifierForKeyCode(int keyCode, Qt::KeyboardModifiers modifierMask)
{
    VL_PARAMETER_ASSERT(keyCode != 0, "keyCode");
    // Qt::Key_K (75) with Control (67108864) gives "7567108864". Modifiers outside
    // ObservedModifiers, such as the keypad's, are dropped here and in handleObservedKey(), so
    // they never prevent a match.
    return QStringLiteral("%1%2").arg(keyCode).arg(quint64((modifierMask & ObservedModifiers).toInt()));
}

QString VLKeyEventObserver::identifierForKeyEquivalent(const QString& keyEquivalent,
                                                       Qt::KeyboardModifiers modifierMask)
{
    VL_PARAMETER_ASSERT(!keyEquivalent.isEmpty(), "keyEquivalent");
    // "k" with Control gives "k67108864". The text is used as given, while a press is looked up in
    // lower case, so a key registered as "K" would not be found.
    return QStringLiteral("%1%2").arg(keyEquivalent).arg(quint64((modifierMask & ObservedModifiers).toInt()));
}

void VLKeyEventObserver::removeAllKeyObservers()
{
    m_observedKeyEquivalents.clear();
    m_observedKeyCodes.clear();
}

bool VLKeyEventObserver::isObservingKeys() const
{
    return !m_observedKeyEquivalents.isEmpty() || !m_observedKeyCodes.isEmpty();
}

void VLKeyEventObserver::startObserving()
{
    VL_ASSERT_MAIN_THREAD();
    // Starting again first resets both key states to up, so a modifier held at this moment is
    // reported as going down, even if an earlier start had reported it.
    stopObserving();
    updateModifierStateAfterFocusChange();
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        m_monitoring = true;
    }
}

void VLKeyEventObserver::stopObserving()
{
    if (m_monitoring)
        QCoreApplication::instance()->removeEventFilter(this);
    m_monitoring = false;
    m_alternateKeyDown = false;
    m_commandKeyDown = false;
}

bool VLKeyEventObserver::isPropagatedEvent(QObject* receiver, const QEvent* event)
{
    // An unaccepted key press in a field reaches the filter again for the field's parent, as the
    // same event object. The address alone proves little, since a later event may reuse it; the
    // new receiver must also be an ancestor of the last one. The stored event is only compared,
    // never dereferenced.
    auto* lastWidget = qobject_cast<QWidget*>(m_lastReceiver.data());
    auto* widget = qobject_cast<QWidget*>(receiver);
    const bool propagated = event == m_lastEvent && lastWidget && widget && widget != lastWidget &&
                            widget->isAncestorOf(lastWidget);
    // Recorded on every call, so each further step up the chain is compared with the widget just
    // below it.
    m_lastEvent = event;
    m_lastReceiver = receiver;
    return propagated;
}

bool VLKeyEventObserver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::ApplicationStateChange) {
        updateModifierStateAfterFocusChange();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    if (isPropagatedEvent(watched, event))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Modifier keys update the states but are not consumed, so the rest of the application still
    // sees them.
    if (isModifierKey(keyEvent->key())) {
        updateModifierState(isHeld(keyEvent, Qt::Key_Alt, Qt::AltModifier),
                            isHeld(keyEvent, Qt::Key_Control, Qt::ControlModifier), keyEvent);
        return false;
    }
    // Only presses can be consumed; the release of an observed key passes on.
    return event->type() == QEvent::KeyPress && isObservingKeys() && handleObservedKey(keyEvent);
}

void VLKeyEventObserver::updateModifierStateAfterFocusChange()
{
    // A modifier released while another application or a closing window had the keyboard never
    // reaches us (Alt+Tab, Alt+F4): ask the system again, and count nothing as held while inactive.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        updateModifierState(false, false, nullptr);
        return;
    }
    // Asks the system for the present state; keyboardModifiers() would give the one known from the
    // last events received.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    updateModifierState(modifiers & Qt::AltModifier, modifiers & Qt::ControlModifier, nullptr);
}

void VLKeyEventObserver::updateModifierState(bool alternateDown, bool commandDown, QKeyEvent* event)
{
    // Locked once, so the observer stays alive through both reports.
    const auto observer = m_observer.lock();
    if (alternateDown != m_alternateKeyDown) {
        // Stored before the report, so isAlternateKeyDown() already gives the new state inside the
        // callback. A repeated press changes nothing and is not reported again.
        m_alternateKeyDown = alternateDown;
        if (observer)
            alternateDown ? observer->alternateKeyDown(event) : observer->alternateKeyUp(event);
    }
    if (commandDown != m_commandKeyDown) {
        m_commandKeyDown = commandDown;
        if (observer)
            commandDown ? observer->commandKeyDown(event) : observer->commandKeyUp(event);
    }
}

bool VLKeyEventObserver::handleObservedKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mask = event->modifiers() & ObservedModifiers;
    // Printable keys are matched by their character, the rest by their key code.
    const int key = event->key();
    if (key > 0 && key < Qt::Key_Escape) {
        // An emoji's key is beyond 16 bits: one QChar cannot hold it.
        const char32_t character = char32_t(key);
        // Qt gives letter keys as upper-case codes: Ctrl+K arrives as 75, becomes "k" and is
        // looked up as "k67108864".
        const QString characters = QString::fromUcs4(&character, 1).toLower();
        if (reportObservedKey(identifierForKeyEquivalent(characters, mask), m_observedKeyEquivalents, event))
            return true;
    }
    // A printable key also gets here when its character is not observed or the observer declined
    // it, so it can still match by key code.
    return key != 0 && reportObservedKey(identifierForKeyCode(key, mask), m_observedKeyCodes, event);
}

bool VLKeyEventObserver::reportObservedKey(const QString& identifier, const QSet<QString>& observed,
                                           QKeyEvent* event)
{
    if (!observed.contains(identifier))
        return false;
    const auto observer = m_observer.lock();
    // A declined press counts as unhandled and goes on to its receiver.
    if (observer && !observer->shouldHandleObservedKeyEquivalentEvent(event))
        return false;
    if (observer)
        observer->observedKeyEquivalentPressed(event);
    return true;
}
