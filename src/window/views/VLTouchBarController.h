#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

class VLTouchBarController;
class VLTouchBarItem;

// Told when a controller dropped its bar, so that its owner asks for a new one.
class VLTouchBarControllerDelegate {
public:
    virtual ~VLTouchBarControllerDelegate() = default;
    virtual void touchBarControllerDidInvalidateTouchBar(VLTouchBarController& controller) = 0;
};

// What one strip shows: its items in order, the other-items place where the bars of the views
// inside its owner go, and for a customisable bar its customisation identifier.
struct VLTouchBar {
    QStringList defaultItemIdentifiers;
    QString customizationIdentifier;
    QStringList customizationRequiredItemIdentifiers;
    QStringList customizationAllowedItemIdentifiers;
};

// Builds the Touch Bar of one owner (the application, a window's content, a repository view): the
// bar on first request, its items as the strip asks for them (each made once until the bar is
// invalidated), their validation and refresh. Main thread only.
class VLTouchBarController : public QObject {
    Q_OBJECT
public:
    ~VLTouchBarController() override;

    virtual QString customizationIdentifier() const = 0;
    virtual QStringList defaultItemIdentifiers() const = 0;
    virtual QStringList customizationRequiredItemIdentifiers() const = 0;
    virtual QStringList customizationAllowedItemIdentifiers() const = 0;

    void setDelegate(VLTouchBarControllerDelegate* delegate) { m_delegate = delegate; }
    // Made and configured on first use, and again after an invalidation.
    const VLTouchBar& touchBar();
    bool hasTouchBar() const { return m_touchBar.has_value(); }
    // The item of the identifier, made on first request and kept; null for an unknown identifier.
    VLTouchBarItem* itemForIdentifier(const QString& identifier);
    QList<VLTouchBarItem*> touchBarItems() const { return m_items; }
    void addTouchBarItem(VLTouchBarItem* item);
    void validateTouchBarItems();
    // Drops the bar and its items when a delegate can rebuild it; otherwise keeps both.
    void invalidateTouchBar();
    // Refreshes what the items show.
    virtual void update() {}

protected:
    virtual void configureTouchBar(VLTouchBar& touchBar);
    virtual VLTouchBarItem* makeItemForIdentifier(const QString& identifier) = 0;

private:
    std::optional<VLTouchBar> m_touchBar;
    QList<VLTouchBarItem*> m_items;
    VLTouchBarControllerDelegate* m_delegate = nullptr;
};
