#pragma once

#include "VLPasteboardItem.h"

#include <QDateTime>
#include <QString>
#include <optional>

class VLGitCommit;

// A revision dragged between views (a commit of the history list, a reflog entry): its hash and,
// for a commit, its committer date, under "com.kadrano.velto.gitRevision".
class VLGitRevisionPasteboardItem : public VLPasteboardItem {
public:
    explicit VLGitRevisionPasteboardItem(QString revision,
                                         std::optional<QDateTime> committerDate = std::nullopt);
    static VLGitRevisionPasteboardItem revisionPasteboardItemWithCommit(const VLGitCommit& commit);
    // None when the pasteboard carries no revision archive.
    static std::optional<VLGitRevisionPasteboardItem>
    revisionPasteboardItemWithPasteboard(const QMimeData& pasteboard);

    const QString& revision() const { return m_revision; }
    const std::optional<QDateTime>& committerDate() const { return m_committerDate; }
    QStringList writableTypes() const override;

protected:
    void encode(QVariantMap& archive) const override;

private:
    QString m_revision;
    std::optional<QDateTime> m_committerDate;
};
