#pragma once

#include <QString>
#include <QUrl>

// Velto keeps folders under one spelling: an absolute local path with "." and ".." resolved
// lexically and without a trailing slash (the root stays "/"). Symbolic links are not resolved,
// so a folder keeps its spelling after it is removed from disk.
QString KDNormalizedPath(const QString& path);
QUrl KDFileURL(const QString& path);
// Both answer the normalised folder form; there is one normalisation for files and folders so
// that a record stored through one is always found through the other.
QUrl normalizedFileURL(const QUrl& url);
QUrl normalizedDirectoryTypeFileURL(const QUrl& url);
// The form under which repositories are stored and looked up by folder.
QUrl normalizedRepositoryURL(const QUrl& url);
// A service's API base URL in one spelling, so that services are found again by it: scheme, host
// (its case kept) and port, the path standardised ("." and ".." resolved, slashes collapsed) and
// always ending in "/"; no user, query or fragment.
QUrl normalizedServiceHostURL(const QUrl& url);
