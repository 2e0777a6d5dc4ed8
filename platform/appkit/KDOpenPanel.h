#pragma once

#include "Error.h"
#include "KDOwnedWidget.h"

#include <QFileDialog>
#include <QList>
#include <QUrl>
#include <functional>

// Lets the user choose existing files or folders.
class KDOpenPanel {
public:
    // Answers whether the chosen URL will do, through the reply, at once or later (a check that
    // runs a program runs it off the main thread). An error keeps the panel open and is shown on it.
    using URLValidator =
        std::function<void(const QUrl& url, std::function<void(const ErrorPtr& error)> reply)>;

    KDOpenPanel();

    void setCanChooseFiles(bool canChooseFiles);
    void setCanChooseDirectories(bool canChooseDirectories);
    void setAllowsMultipleSelection(bool allowsMultipleSelection);
    void setDirectoryURL(const QUrl& url);
    void setMessage(const QString& message);
    void setPrompt(const QString& prompt);
    // Lists folders and only the files the user may run.
    void setShowsOnlyExecutables(bool showsOnlyExecutables);
    void setURLValidator(URLValidator validator);

    // Handlers and results use the codes 1 (chosen) and 0 (cancelled).
    void beginSheetModalForWindow(QWidget* window, std::function<void(int response)> completionHandler);
    int runModal();
    QList<QUrl> URLs() const;
    QFileDialog* dialog() const { return m_dialog.get(); }

private:
    void updateFileMode();

    KDOwnedWidget<QFileDialog> m_dialog;
    bool m_canChooseFiles = true;
    bool m_canChooseDirectories = false;
    bool m_allowsMultipleSelection = false;
};
