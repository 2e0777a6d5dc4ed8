#pragma once

#include "VLPasteboardItem.h"

#include <QString>
#include <optional>

// A file at a revision dragged between views (a file of a commit's tree): the revision and the
// repository-relative path, under "com.kadrano.velto.gitRevisionFile".
class VLGitRevisionFilePasteboardItem : public VLPasteboardItem {
public:
    VLGitRevisionFilePasteboardItem(QString revision, QString filePath);
    // None when the pasteboard carries no archive of a file at a revision.
    static std::optional<VLGitRevisionFilePasteboardItem> gitRevisionFilePasteboardItem(const QMimeData& pasteboard);

    const QString& revision() const { return m_revision; }
    const QString& filePath() const { return m_filePath; }
    QStringList writableTypes() const override;

protected:
    void encode(QVariantMap& archive) const override;

private:
    QString m_revision;
    QString m_filePath;
};
