/*
 * Takes an optional message for a stash of a fixed list of entries and shows their paths under the
 * field. The list is const from construction on, so the label and workingTreeEntries() describe
 * the same files. No stash is created here; message() and workingTreeEntries() hand out what is
 * needed for one.
 */
#include "VLSavePartialStashViewController.h"

#include "VLSingleLineText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The context name is part of the lookup key: a string catalogued under another name is not found
// and appears untranslated.
QString text(const char* source)
{
    return QApplication::translate("VLSavePartialStashViewController", source);
}

} // namespace

VLSavePartialStashViewController::VLSavePartialStashViewController(std::shared_ptr<VLGitRepository> repository,
                                                                   QList<VLGitWorkingTreeEntry> workingTreeEntries,
                                                                   QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_workingTreeEntries(std::move(workingTreeEntries))
{
    setMessageTitle(text("Save Partial Stash"));
    setMessageText(text("Stores only the selected files on the Stash and leaves the rest of the working "
                        "directory intact."));
    setSubmitButtonTitle(text("Save Stash"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("working-copy/stash/mac"));
}

QString VLSavePartialStashViewController::message() const
{
    // The field is a QPointer, so the message reads as empty before the view is loaded and after
    // it is destroyed. Text of spaces alone is trimmed to empty as well.
    return m_messageField ? m_messageField->text().trimmed() : QString();
}

QWidget* VLSavePartialStashViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_messageField = new QLineEdit(view);
    m_messageField->setObjectName(QStringLiteral("messageField"));
    m_messageField->setPlaceholderText(text("Message (optional)"));
    layout->addWidget(m_messageField);
    // One file a line: a line break in a name must not read as a second file.
    QStringList names;
    for (const VLGitWorkingTreeEntry& entry : m_workingTreeEntries)
        names.append(VLSingleLineText::fromPath(entry.path()));
    auto* files = new QLabel(names.join(QLatin1Char('\n')), view);
    files->setObjectName(QStringLiteral("stashedFilesLabel"));
    files->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // By default a QLabel guesses the format, and a path such as "<b>a</b>.txt" could be rendered
    // as markup instead of being shown literally.
    files->setTextFormat(Qt::PlainText);
    layout->addWidget(files);
    return view;
}
