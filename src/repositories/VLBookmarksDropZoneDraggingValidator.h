#pragma once

#include <QList>
#include <QUrl>

class QString;

// What the repositories manager's drop zone takes: folders to bookmark, or one text naming a Git
// remote to clone.
namespace VLBookmarksDropZoneDraggingValidator {
// One folder always (an offer to create a repository follows); of several, when any is a repository.
bool validateDragOperationForDraggedFileURLs(const QList<QUrl>& draggedFileURLs);
// The folders that are Git repositories themselves, every one checked, also a single one.
QList<QUrl> validateDraggedFileURLs(const QList<QUrl>& draggedFileURLs);
// A remote a clone may be started from: an http, https, ssh or git URL with a host, or scp-like
// "user@host:path". Never another transport ("ext::", "file:"), a local path, white space or control
// characters, nor anything git could read as an option (a leading "-", in the user or the host too).
bool isCloneableRemoteURLString(const QString& string);
} // namespace VLBookmarksDropZoneDraggingValidator
