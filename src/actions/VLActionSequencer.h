#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One named step; its action is called without arguments and decides itself when the next starts.
struct VLActionSequenceItem {
    QString name;
    std::function<void()> action;
};

// Runs an ordered list of steps one at a time and derives a progress from the position in it.
class VLActionSequencer {
public:
    void addActionWithName(const QString& name, std::function<void()> action);
    // Starts the next step; nothing once the last has started.
    void performNextAction();
    void rewind();
    void clear();

    const QList<VLActionSequenceItem>& actions() const { return m_items; }
    // The last step has started.
    bool isFinished() const;
    quint64 currentSequenceIndex() const { return m_currentSequenceIndex; }
    std::optional<VLActionSequenceItem> currentAction() const;
    // One step's share per started step plus one, never above 1.
    double currentProgressValue() const;

private:
    QList<VLActionSequenceItem> m_items;
    quint64 m_currentSequenceIndex = 0;
};
