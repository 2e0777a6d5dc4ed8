#pragma once

#include <QAction>

// One command of the main window's toolbar. Its action's objectName is the command it sends
// through the window's responder chain ("fetch:"); in alternate mode it sends its alternate command
// (Option held) and shows the alternate tool tips.
class VLToolbarItem : public QAction {
    Q_OBJECT
public:
    VLToolbarItem(const QString& itemIdentifier, QObject* parent = nullptr);

    const QString& itemIdentifier() const { return m_itemIdentifier; }
    QString paletteLabel() const { return m_paletteLabel.isEmpty() ? text() : m_paletteLabel; }
    void setPaletteLabel(const QString& label) { m_paletteLabel = label; }

    const QString& defaultAction() const { return m_defaultAction; }
    void setDefaultAction(const QString& action);
    const QString& defaultToolTip() const { return m_defaultToolTip; }
    void setDefaultToolTip(const QString& toolTip) { m_defaultToolTip = toolTip; }
    const QString& defaultIconOnlyToolTip() const { return m_defaultIconOnlyToolTip; }
    void setDefaultIconOnlyToolTip(const QString& toolTip) { m_defaultIconOnlyToolTip = toolTip; }
    const QString& alternateAction() const { return m_alternateAction; }
    void setAlternateAction(const QString& action, const QString& toolTip, const QString& iconOnlyToolTip);
    const QString& alternateToolTip() const { return m_alternateToolTip; }
    bool hasAlternateAction() const { return !m_alternateAction.isEmpty(); }

    // The command and tool tip of the mode; an item without an alternate keeps its default.
    void showAlternateAction(bool alternate, bool iconOnlyToolTips);

private:
    QString m_itemIdentifier;
    QString m_paletteLabel;
    QString m_defaultAction;
    QString m_defaultToolTip;
    QString m_defaultIconOnlyToolTip;
    QString m_alternateAction;
    QString m_alternateToolTip;
    QString m_alternateIconOnlyToolTip;
};
