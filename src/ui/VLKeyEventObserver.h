#pragma once

#include "VLKeyEventObserving.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>

// Watches the application's key events while observing: reports Option (Alt) and Command (Control)
// going down and up, and consumes presses of observed keys, each with an exact set of the modifiers
// Shift, Control, Alt and Meta, after reporting them to the party. The modifiers are read again
// whenever a window becomes active, so a release it did not see never leaves one held.
class VLKeyEventObserver : public QObject {
    Q_OBJECT
public:
    explicit VLKeyEventObserver(std::weak_ptr<VLKeyEventObserving> observer);
    ~VLKeyEventObserver() override;

    // A Qt::Key, never 0.
    void addObserverForKeyCode(int keyCode, Qt::KeyboardModifiers modifierMask);
    void removeObserverForKeyCode(int keyCode, Qt::KeyboardModifiers modifierMask);
    // The key's text without modifiers, such as "k".
    void addObserverForKeyEquivalent(const QString& keyEquivalent, Qt::KeyboardModifiers modifierMask);
    void removeObserverForKeyEquivalent(const QString& keyEquivalent, Qt::KeyboardModifiers modifierMask);
    static QString identifierForKeyCode(int keyCode, Qt::KeyboardModifiers modifierMask);
    static QString identifierForKeyEquivalent(const QString& keyEquivalent,
                                              Qt::KeyboardModifiers modifierMask);
    void removeAllKeyObservers();
    bool isObservingKeys() const;

    void startObserving();
    // Clears both key states without reporting.
    void stopObserving();
    bool isObserving() const { return m_monitoring; }
    bool isAlternateKeyDown() const { return m_alternateKeyDown; }
    bool isCommandKeyDown() const { return m_commandKeyDown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the modifiers from the system, as when a window becomes active.
    void updateModifierStateAfterFocusChange();
    void updateModifierState(bool alternateDown, bool commandDown, QKeyEvent* event);
    bool handleObservedKey(QKeyEvent* event);
    bool reportObservedKey(const QString& identifier, const QSet<QString>& observed, QKeyEvent* event);

    bool m_alternateKeyDown = false;
    bool m_commandKeyDown = false;
    std::weak_ptr<VLKeyEventObserving> m_observer;
    QSet<QString> m_observedKeyEquivalents;
    QSet<QString> m_observedKeyCodes;
    bool m_monitoring = false;
    // A key event travels up the widget chain and reaches the filter once per widget.
    bool isPropagatedEvent(QObject* receiver, const QEvent* event);
    const QEvent* m_lastEvent = nullptr;
    QPointer<QObject> m_lastReceiver;
};
