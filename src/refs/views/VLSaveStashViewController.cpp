/*
 * Takes the message and the two options for stashing the local changes. The options live in the
 * user defaults rather than in the check boxes: a toggle writes them there, and the getters read
 * them back, so they answer even before the view is loaded. Whether the submit button is enabled
 * depends on the untracked files option and on the working tree's counts, so it is validated again
 * after a toggle and after each working tree update.
 */
#include "VLSaveStashViewController.h"

#include "UserDefaults.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitSaveStashOperation.h"
#include "VLGitWorkingTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLSaveStashViewController", source);
}

} // namespace

VLSaveStashViewController::VLSaveStashViewController(std::shared_ptr<VLGitRepository> repository,
                                                     QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(text("Save Stash"));
    setMessageText(
        text("Stores your local changes on the Stash and leaves you with a clean working directory."));
    setSubmitButtonTitle(text("Save Stash"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("working-copy/stash/mac"));
}

QString VLSaveStashViewController::message() const
{
    return m_messageField ? m_messageField->text().trimmed() : QString();
}

bool VLSaveStashViewController::includesUntrackedFiles() const
{
    return UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsSaveStashOptionIncludeUntrackedFiles));
}

bool VLSaveStashViewController::keepsIndex() const
{
    return UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsSaveStashOptionKeepIndex));
}

unsigned VLSaveStashViewController::saveStashOptions() const
{
    // The flags are combined as bits: with only the index option on, the result is
    // VLGitSaveStashOptionKeepIndex alone, and with both off it is 0.
    return (includesUntrackedFiles() ? VLGitSaveStashOptionIncludeUntrackedFiles : 0u) |
           (keepsIndex() ? VLGitSaveStashOptionKeepIndex : 0u);
}

bool VLSaveStashViewController::canStashOnlyUntrackedFiles() const
{
    // With 3 untracked entries among 3 changed ones the counts match and the result is true; with
    // 3 among 5 it is false. A tree without changes compares 0 with 0 and gives true as well, so
    // the submit button then follows the untracked files option too.
    const VLGitWorkingTree& tree = m_repository->workingTree();
    return tree.numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Untracked) ==
           tree.numberOfChangedWorkingTreeEntries();
}

bool VLSaveStashViewController::validatesSubmitButton() const
{
    return !(canStashOnlyUntrackedFiles() && !includesUntrackedFiles());
}

QWidget* VLSaveStashViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_messageField = new QLineEdit(view);
    m_messageField->setObjectName(QStringLiteral("messageField"));
    m_messageField->setPlaceholderText(text("Message (optional)"));
    layout->addWidget(m_messageField);
    // The outer lambda may capture by reference since it runs only within this method. The toggled
    // handler lives as long as the box and therefore copies the key pointer, which has to point to
    // storage that lasts, as the header's constants do.
    const auto addCheckBox = [&](const char* title, const char* key, const char* name) {
        auto* box = new QCheckBox(text(title), view);
        box->setObjectName(QString::fromLatin1(name));
        // Set before the signal is connected, so restoring the remembered choice neither writes it
        // back nor triggers a validation.
        box->setChecked(UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(key)));
        connect(box, &QCheckBox::toggled, this, [this, key](bool checked) {
            // The default has to be written first, because validatesSubmitButton() reads the
            // option from there and not from the box.
            UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(key), checked);
            validatesSubmitButtonDidChange();
        });
        layout->addWidget(box);
        return box;
    };
    m_includeUntrackedCheckBox =
        addCheckBox("Include untracked files", VLUserDefaultsSaveStashOptionIncludeUntrackedFiles,
                    "includeUntrackedCheckBox");
    m_keepIndexCheckBox = addCheckBox("Keep staged changes in the index",
                                      VLUserDefaultsSaveStashOptionKeepIndex, "keepIndexCheckBox");
    // What there is to stash changes while the sheet is open, as files are saved in an editor.
    m_workingTreeObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryDidUpdateWorkingTreeNotification), nullptr,
        [this](const Notification&) { validatesSubmitButtonDidChange(); });
    return view;
}
