/*
 * Checks that the window and key observers report events to their party between startObserving and
 * stopObserving, and not after. The parties only record what they are told, and the test keeps its
 * own shared pointer to read the records. Window events come from resizing, focusing and closing
 * real widgets, and key events are sent with QTest to a line edit that counts the Return presses
 * reaching it, so a consumed key shows up as a missing count.
 */
#include "VLKeyEventObserver.h"
#include "VLWindowObserver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class WindowParty : public VLWindowObserving {
public:
    void windowDidResize(const Notification& notification) override { names.append(notification.name); }
    void windowWillClose(const Notification& notification) override { names.append(notification.name); }
    void windowDidChangeFirstResponder() override { ++focusChanges; }
    QStringList names;
    int focusChanges = 0;
};

class KeyParty : public VLKeyEventObserving {
public:
    void commandKeyDown(QKeyEvent*) override { reports.append(QStringLiteral("commandDown")); }
    void commandKeyUp(QKeyEvent*) override { reports.append(QStringLiteral("commandUp")); }
    bool shouldHandleObservedKeyEquivalentEvent(QKeyEvent*) override { return handles; }
    void observedKeyEquivalentPressed(QKeyEvent* event) override
    {
        reports.append(QString::number(event->key()));
    }
    QStringList reports;
    // The answer given to the observer when it asks whether a matching key should be taken; a test
    // turns it off to let the key pass.
    bool handles = true;
};

// Counts the Return presses that reach it.
class ReturnCounter : public QLineEdit {
public:
    int returns = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return)
            ++returns;
        // Passed on so that the field still behaves as a line edit; the emoji test relies on it to
        // type text.
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

TEST(VLWindowObserver, reportsTheWindowsEventsUntilStopped)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    // Resize and focus events are only dependable once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto party = std::make_shared<WindowParty>();
    VLWindowObserver observer(&window, party);
    observer.startObserving();
    window.resize(320, 240);
    QApplication::processEvents();
    EXPECT_TRUE(party->names.contains(QString::fromLatin1(VLWindowDidResizeNotification)));
    window.activateWindow();
    first->setFocus();
    second->setFocus();
    QApplication::processEvents();
    // At least one, because how many changes are reported depends on when the window becomes
    // active.
    EXPECT_GE(party->focusChanges, 1);

    observer.stopObserving();
    // Cleared after stopping, so that a name in the list can only come from the resize or the
    // close that follow.
    party->names.clear();
    window.resize(400, 300);
    window.close();
    QApplication::processEvents();
    EXPECT_TRUE(party->names.isEmpty());
}

TEST(VLWindowObserver, outlivesItsWindow)
{
    auto party = std::make_shared<WindowParty>();
    auto window = std::make_unique<QWidget>();
    VLWindowObserver observer(window.get(), party);
    observer.startObserving();
    // close() delivers its event before it returns, so the notification is expected without
    // running the event loop.
    window->close();
    EXPECT_EQ(party->names, QStringList{QString::fromLatin1(VLWindowWillCloseNotification)});
    // The window goes while it is still observed. Stopping afterwards must not touch it, and the
    // observer must by then answer null.
    window.reset();
    observer.stopObserving();
    EXPECT_EQ(observer.window(), nullptr);
}

TEST(VLKeyEventObserver, consumesObservedKeysWithTheirExactModifiers)
{
    ReturnCounter field;
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    auto party = std::make_shared<KeyParty>();
    VLKeyEventObserver observer(party);
    observer.addObserverForKeyCode(Qt::Key_Return, Qt::ControlModifier);
    observer.startObserving();

    struct KeyCase {
        Qt::KeyboardModifiers modifiers;
        bool consumed;
    };
    // The modifiers must match exactly: Return alone and Return with Shift added to Control both
    // go on to the field.
    const KeyCase cases[] = {{Qt::ControlModifier, true},
                             {Qt::NoModifier, false},
                             {Qt::ControlModifier | Qt::ShiftModifier, false}};
    for (const KeyCase& keyCase : cases) {
        party->reports.clear();
        const int returnsBefore = field.returns;
        QTest::keyClick(&field, Qt::Key_Return, keyCase.modifiers);
        // Looks for the key rather than comparing the whole list, since QTest also sends presses
        // of the modifier keys, which add command reports of their own.
        EXPECT_EQ(party->reports.contains(QString::number(Qt::Key_Return)), keyCase.consumed);
        EXPECT_EQ(field.returns - returnsBefore, keyCase.consumed ? 0 : 1);
    }

    // The combination still matches, but the party declines it, so it is not reported.
    party->handles = false;
    party->reports.clear();
    QTest::keyClick(&field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(party->reports.contains(QString::number(Qt::Key_Return)));

    party->reports.clear();
    QTest::keyPress(&field, Qt::Key_Control);
    QTest::keyRelease(&field, Qt::Key_Control);
    EXPECT_EQ(party->reports, (QStringList{QStringLiteral("commandDown"), QStringLiteral("commandUp")}));

    observer.stopObserving();
    // Turned on again, so that the silence below can only be due to stopObserving.
    party->handles = true;
    party->reports.clear();
    QTest::keyClick(&field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(party->reports.isEmpty());
}

// An emoji comes as one key beyond the 16-bit characters: it is typed as itself and matched whole,
// where it stopped the application.
TEST(VLKeyEventObserver, aCharacterBeyondSixteenBitsIsTypedAndMatchedWhole)
{
    ReturnCounter field;
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    auto party = std::make_shared<KeyParty>();
    VLKeyEventObserver observer(party);
    // An unrelated key is observed first, so the emoji has to be compared with something and found
    // not to match.
    observer.addObserverForKeyEquivalent(QStringLiteral("a"), Qt::NoModifier);
    observer.startObserving();
    // One character that QString holds as two 16-bit units, while the key event carries the whole
    // code point as its key.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\x89");
    QTest::sendKeyEvent(QTest::Click, &field, Qt::Key(0x1F389), emoji, Qt::NoModifier);
    EXPECT_EQ(field.text(), emoji);
    // Modifier changes an earlier test left in the application's state may be reported beside.
    EXPECT_FALSE(party->reports.contains(QString::number(0x1F389)));

    observer.addObserverForKeyEquivalent(emoji, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, &field, Qt::Key(0x1F389), emoji, Qt::NoModifier);
    EXPECT_EQ(party->reports.count(QString::number(0x1F389)), 1);
    // The field still holds the single emoji typed before; had the second one reached it, there
    // would be two.
    EXPECT_EQ(field.text(), emoji) << "taken by its observer";
    observer.stopObserving();
}
