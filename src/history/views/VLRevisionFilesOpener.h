#pragma once

#include "VLGitTreeEntry.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QWidget;
class VLGitRepository;

// Files opened as a commit has them: written into a new private folder first (the export refuses
// a file that could run something when opened), then handed to an application. Main thread only.
namespace VLRevisionFilesOpener {
// With each file's default application when none is given, the one the user chooses when it is
// empty, else the desktop entry named. A failure is shown on the window.
void openTreeEntries(const std::shared_ptr<VLGitRepository>& repository, const QString& commitHash,
                     const QList<VLGitTreeEntry>& entries, const std::optional<QString>& application,
                     QWidget* window);
// Gives the item the "Open With" submenu for the files: the applications for their types, then
// "Other…" (the handler then gets an empty name). The files are written out only once one is chosen.
void attachOpenWithMenu(QAction* item, const QStringList& filePaths,
                        std::function<void(const QString& application)> handler);
} // namespace VLRevisionFilesOpener
