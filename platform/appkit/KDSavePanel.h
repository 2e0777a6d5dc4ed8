#pragma once

#include "KDOwnedWidget.h"

#include <QFileDialog>
#include <QStringList>
#include <QUrl>
#include <functional>

// Lets the user choose where to save a file; replacing an existing file is confirmed. Unless told
// where to start, it starts in the folder last saved to (the home folder at first).
class KDSavePanel {
public:
    KDSavePanel();

    void setDirectoryURL(const QUrl& url);
    void setNameFieldStringValue(const QString& name);
    // Extensions without dot; the first is added to a name typed without one.
    void setAllowedFileTypes(const QStringList& extensions);
    void setMessage(const QString& message);
    void setPrompt(const QString& prompt);

    // Handlers and results use the codes 1 (chosen) and 0 (cancelled).
    void beginSheetModalForWindow(QWidget* window, std::function<void(int response)> completionHandler);
    int runModal();
    QUrl URL() const;
    QFileDialog* dialog() const { return m_dialog.get(); }

private:
    KDOwnedWidget<QFileDialog> m_dialog;
};
