#pragma once

#include "VLDialogueViewController.h"

#include <QStringList>

class QCheckBox;
class QComboBox;

// The sheet that exports a revision's files: the revision, typed or chosen among the refs, and
// whether they go into a ZIP archive or a folder. Export is enabled while a revision is given.
// Given file paths, only those are exported, and the sheet says so.
class VLExportRevisionDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLExportRevisionDialogueViewController(const QString& revision, const QStringList& refNames,
                                           const QStringList& filePaths = {}, QObject* parent = nullptr);

    QString selectedRevision() const { return m_revision.trimmed(); }
    bool createsArchive() const { return m_createsArchive; }
    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    QString m_revision;
    const QStringList m_refNames;
    bool m_createsArchive = false;
};
