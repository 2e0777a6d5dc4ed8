#pragma once

#include "VLGitOperation.h"
#include "VLUpdateChangeset.h"

#include <QStringList>

// Marks each repository record ignored exactly when its folder lies inside one of the given paths.
class VLGitUpdateIgnoredRepositoriesOperation : public VLGitOperation {
public:
    VLGitUpdateIgnoredRepositoriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                            QStringList ignoredFilePaths);

    const QStringList& ignoredFilePaths() const { return m_ignoredFilePaths; }
    // changeset(): the records whose flag changed, as updated.

protected:
    void execute() override;

private:
    bool isIgnoredFileURL(const QUrl& fileURL) const;

    const QStringList m_ignoredFilePaths;
};
