#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class VLNavigableViewController;

// Makes the content views of a window by their navigation identifier ("mainView.Repository.History",
// "mainView.Bookmarks"). The areas above the window register their views at start; a kind nobody
// registered gets a labelled placeholder. Main thread.
class VLContentViewControllerFactory {
public:
    using Factory = std::function<std::unique_ptr<VLNavigableViewController>()>;

    static VLContentViewControllerFactory& sharedFactory();
    void registerFactory(const QString& navigationIdentifier, Factory factory);
    void unregisterFactory(const QString& navigationIdentifier);
    std::unique_ptr<VLNavigableViewController> makeViewController(const QString& navigationIdentifier) const;
    bool hasFactory(const QString& navigationIdentifier) const;
    // False for a command that opens a file's content at a revision, its blame or its history
    // while no area has registered those views: it would lead to a placeholder. True for any
    // other command.
    static bool canPerformFileViewAction(const QString& action);
    // The title of the placeholder of a kind.
    static QString placeholderTitle(const QString& navigationIdentifier);

private:
    QHash<QString, Factory> m_factories;
};
