/*
 * Holds the content of an action bar apart from its widgets: what a button says and runs, and how
 * buttons are grouped. The setters only store flags and signal nobody, so a bar that is already
 * built shows a change only when it is built again.
 */
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// An item of an action bar: one action (a button) or a group of actions (a segmented control).
class VLActionBarItem {
public:
    // Also makes the type polymorphic, which the view's dynamic_pointer_cast needs to tell an
    // action from a group.
    virtual ~VLActionBarItem() = default;
};

class VLActionBarAction : public VLActionBarItem {
public:
    using Block = std::function<void(VLActionBarAction& action)>;

    VLActionBarAction(QString title, Block block);
    static std::shared_ptr<VLActionBarAction> actionWithTitle(const QString& title, Block block);

    const QString& title() const { return m_title; }
    // The block is handed its action, so it need not capture a shared pointer to it, which would
    // keep the action alive forever.
    void perform() { m_block(*this); }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

private:
    QString m_title;
    Block m_block;
    bool m_selected = false;
};

class VLActionBarGroup : public VLActionBarItem {
public:
    explicit VLActionBarGroup(QList<std::shared_ptr<VLActionBarAction>> actions);
    static std::shared_ptr<VLActionBarGroup>
    groupWithActions(const QList<std::shared_ptr<VLActionBarAction>>& actions);

    const QList<std::shared_ptr<VLActionBarAction>>& actions() const { return m_actions; }
    // A switch has exactly one selected segment.
    bool representsSwitch() const { return m_representsSwitch; }
    // Does not touch the selected flags of the actions.
    void setRepresentsSwitch(bool representsSwitch) { m_representsSwitch = representsSwitch; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    QList<std::shared_ptr<VLActionBarAction>> m_actions;
    bool m_representsSwitch = false;
    bool m_enabled = true;
};
