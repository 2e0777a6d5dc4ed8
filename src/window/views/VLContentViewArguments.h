#pragma once

#include <QList>
#include <QString>
#include <memory>

class VLGitRef;

// What a content view shows besides its repository: the revision and path of file views, the refs
// of a history, the remote or submodule of a settings page.
struct VLContentViewArguments {
    QString revision;
    QString filePath;
    QList<std::shared_ptr<VLGitRef>> refs;
    QString remoteName;
    QString submoduleName;
    // The file view shows the blame rather than the raw file.
    bool showsBlame = false;

    bool operator==(const VLContentViewArguments& other) const = default;
};
