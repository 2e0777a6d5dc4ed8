#pragma once

#include "VLTouchBarController.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class VLTouchBarItem;

inline constexpr char VLUserDefaultsShowsTouchBarStrip[] = "VLUserDefaultsShowsTouchBarStrip";

// The Touch Bar as an optional strip under a main window's toolbar: the bars of a chain of owners
// (the application, the window's content, the repository view), each next bar standing in the
// other-items place of the one before. The strip is rebuilt only when the chain or a bar changes;
// its items are otherwise validated and retitled in place.
class VLTouchBarStripView : public QWidget, public VLTouchBarControllerDelegate {
    Q_OBJECT
public:
    explicit VLTouchBarStripView(QWidget* parent = nullptr);
    ~VLTouchBarStripView() override;

    // The application's bar, around every window's; set once at start.
    static void setRootTouchBarController(VLTouchBarController* controller);
    static VLTouchBarController* rootTouchBarController();
    // After the application's bar was rebuilt.
    static void rebuildAllStrips();

    // The chain below the application's bar, outermost first.
    void setTouchBarControllers(const QList<VLTouchBarController*>& controllers);
    // A strip that is off stays its chain's owner (a bar that changes is made anew) but makes no
    // buttons until it is shown.
    void setShown(bool shown);
    // The identifiers shown, in order.
    QStringList itemIdentifiers() const;
    // How often the strip was laid out anew.
    int numberOfRebuilds() const { return m_rebuilds; }
    void validateItems();

    void touchBarControllerDidInvalidateTouchBar(VLTouchBarController& controller) override;

private:
    void rebuild();
    void addItems(int level);
    // The views of one item, added to the strip.
    QList<QWidget*> addViews(VLTouchBarItem& item);

    QList<QPointer<VLTouchBarController>> m_controllers;
    QStringList m_itemIdentifiers;
    QHBoxLayout* m_layout;
    int m_rebuilds = 0;
    bool m_isShown = true;
    bool m_needsRebuild = false;
};
