#pragma once

#include "KDOwnedWidget.h"

#include <QFileDialog>
#include <QList>
#include <QUrl>
#include <functional>

// Lets the user choose existing files or folders.
class KDOpenPanel {
public:
    KDOpenPanel();

    void setCanChooseFiles(bool canChooseFiles);
    void setCanChooseDirectories(bool canChooseDirectories);
    void setAllowsMultipleSelection(bool allowsMultipleSelection);
    void setDirectoryURL(const QUrl& url);
    void setMessage(const QString& message);
    void setPrompt(const QString& prompt);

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
