#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QToolBar>

class VLToolbarItem;
class VLToolbarItemGroup;
class QWidgetAction;

inline constexpr char VLToolbarFlexibleSpaceItemIdentifier[] = "NSToolbarFlexibleSpaceItem";
inline constexpr char VLToolbarSpaceItemIdentifier[] = "NSToolbarSpaceItem";
inline constexpr char VLToolbarSidebarTrackingSeparatorItemIdentifier[] =
    "NSToolbarSidebarTrackingSeparatorItem";

// The main window's toolbar: its items by identifier, in order, each sending its command through
// the window's responder chain. While validation is on, an item is enabled only when the chain has a
// target for its command that allows it.
class VLToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit VLToolbar(const QString& identifier, QWidget* parent = nullptr);

    const QString& identifier() const { return m_identifier; }
    QStringList itemIdentifiers() const { return m_itemIdentifiers; }
    // Unknown identifiers are skipped.
    void setItems(const QStringList& itemIdentifiers,
                  const std::function<QObject*(const QString&)>& itemForIdentifier);
    QList<VLToolbarItem*> visibleItems() const;
    // The button that shows the item, for clicks.
    QWidget* widgetForItem(VLToolbarItem* item) const;

    void enableValidation();
    void disableValidation();
    bool isValidationEnabled() const { return m_validationEnabled; }
    void validateVisibleItems();
    void showAlternateItems(bool iconOnlyToolTips);
    void showDefaultItems(bool iconOnlyToolTips);

private:
    void addItem(VLToolbarItem* item);
    void addItemWidget(QWidget* widget);

    QString m_identifier;
    QStringList m_itemIdentifiers;
    QList<VLToolbarItem*> m_items;
    // One action per item widget for the toolbar's life: removing an action releases its widget,
    // and the same action brings it back at the next rebuild.
    QHash<QWidget*, QPointer<QWidgetAction>> m_widgetActions;
    bool m_validationEnabled = false;
};
