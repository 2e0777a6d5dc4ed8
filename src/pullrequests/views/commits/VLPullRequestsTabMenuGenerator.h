#pragma once

#include "VLMenuGenerator.h"

#include <functional>

// The context menus of a pull request's Commits and Changeset tabs: each item's objectName is its
// command, which the performer carries out with the item as sender.
class VLPullRequestsTabMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    using Performer = std::function<void(const QString& command, QAction* sender)>;

    explicit VLPullRequestsTabMenuGenerator(Performer performer);

protected:
    QAction* addCommandItem(const QString& title, const char* command, const QVariant& representedObject);

private:
    Performer m_performer;
};
