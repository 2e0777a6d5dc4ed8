/*
 * Builds the sheet that asks which revision to export and whether to pack it as a ZIP archive. The
 * field and the check box write their changes into members, so the getters never touch the
 * widgets. The caller reads the trimmed revision and the archive choice from there; the file paths
 * shape the message and are not kept.
 */
#include "VLExportRevisionDialogueViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

// With no revision given, the first ref is preset; with no refs either, value(0) yields an empty
// string instead of failing.
VLExportRevisionDialogueViewController::VLExportRevisionDialogueViewController(const QString& revision,
                                                                               const QStringList& refNames,
                                                                               const QStringList& filePaths,
                                                                               QObject* parent)
    : VLDialogueViewController(parent)
    , m_revision(revision.isEmpty() ? refNames.value(0) : revision)
    , m_refNames(refNames)
{
    setMessageTitle(tr("Export Files from Revision"));
    // An empty list stands for the complete tree; three paths read "Exports 3 items".
    if (filePaths.isEmpty())
        setMessageText(tr("Exports the complete file tree from the specified revision."));
    else if (filePaths.size() == 1)
        setMessageText(tr("Exports “%1” from the specified revision.").arg(filePaths.first()));
    else
        setMessageText(tr("Exports %1 items from the specified revision.").arg(filePaths.size()));
    setSubmitButtonTitle(tr("Export Files…"));
    setShowsContentView(true);
    if (refNames.isEmpty() && revision.isEmpty())
        setErrorMessage(tr("This repository has no refs yet"));
}

bool VLExportRevisionDialogueViewController::validatesSubmitButton() const
{
    // A field holding just spaces counts as empty, since selectedRevision() trims.
    return !selectedRevision().isEmpty();
}

QWidget* VLExportRevisionDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* revisionField = new QComboBox(view);
    revisionField->setObjectName(QStringLiteral("revisionField"));
    revisionField->setEditable(true);
    revisionField->addItems(m_refNames);
    // Set after the refs are added, because filling an empty combo box selects its first item and
    // shows it in the field.
    revisionField->setEditText(m_revision);
    // The preset is a suggestion: what the user types replaces it rather than running on from it.
    revisionField->lineEdit()->selectAll();
    auto* archiveCheckBox = new QCheckBox(tr("Create ZIP archive"), view);
    archiveCheckBox->setObjectName(QStringLiteral("createsArchiveCheckBox"));
    layout->addWidget(revisionField);
    layout->addWidget(archiveCheckBox);
    connect(revisionField, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_revision = text;
        validatesSubmitButtonDidChange();
    });
    connect(archiveCheckBox, &QCheckBox::toggled, this, [this](bool checked) { m_createsArchive = checked; });
    return view;
}
