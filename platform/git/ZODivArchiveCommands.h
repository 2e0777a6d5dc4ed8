#pragma once

#include <QString>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// Archives of a repository's trees.
namespace ZODivArchiveCommands {

// The commit's whole tree as a "zip" or "tar" archive in a new file at the path; the commit is a
// full hash (archive refuses --end-of-options).
// With paths, only those files and folders of the tree.
bool archiveRevision(const ZODivRepository& repository, const QString& commitHash, const QString& format,
                     const QString& outputPath, ErrorPtr* error, const QStringList& filePaths = {});

} // namespace ZODivArchiveCommands
