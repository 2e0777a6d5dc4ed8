/*
 * Lets the user choose a patch file through a combo box whose last item opens a file panel. The
 * choice is held in m_selectedFileURL, not in the box: menuNeedsUpdate rebuilds the items from
 * m_fileURLs and then points the box at that URL. A file accepted in the panel replaces both the
 * list and the selection, while cancelling clears the selection. Each change of the selection asks
 * for the submit button to be validated again.
 */
#include "VLApplyPatchToWorkingCopyDialogueViewController.h"

#include "KDFileDialog.h"
#include "VLGitFileIcons.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>

namespace {

// The item of the pop-up that opens the file panel.
constexpr int SelectPatchFileTag = 100;
// Kept apart from Qt::UserRole, where addItem stores a file's URL. A file item has nothing under
// this role and reads as 0, so it is never taken for the select item.
constexpr int TagRole = Qt::UserRole + 1;

QString translated(const char* text)
{
    return QApplication::translate("VLApplyPatchToWorkingCopyDialogueViewController", text);
}

} // namespace

VLApplyPatchToWorkingCopyDialogueViewController::VLApplyPatchToWorkingCopyDialogueViewController(
    QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(translated("Apply Patch"));
    setMessageText(translated("Applies a patch from the given file to your working copy."));
    setSubmitButtonTitle(translated("Apply Patch"));
    setShowsContentView(true);
}

QComboBox* VLApplyPatchToWorkingCopyDialogueViewController::patchFileMenu() const
{
    return m_patchFileMenu;
}

QWidget* VLApplyPatchToWorkingCopyDialogueViewController::loadContentView()
{
    m_patchFileMenu = new QComboBox();
    m_patchFileMenu->setObjectName(QStringLiteral("patchFileMenu"));
    m_patchFileMenu->setMinimumWidth(280);
    // The activated signal comes from the user's choice alone, and also when the current item is
    // chosen again, so the panel can be opened anew while the select item is showing.
    connect(m_patchFileMenu, &QComboBox::activated, this, [this](int index) {
        if (m_patchFileMenu->itemData(index, TagRole).toInt() == SelectPatchFileTag)
            showOpenPanel();
        else
            setSelectedFileURL(m_patchFileMenu->itemData(index).toUrl());
    });
    // The member must be set by now, as menuNeedsUpdate returns early without a box.
    menuNeedsUpdate();
    return m_patchFileMenu;
}

void VLApplyPatchToWorkingCopyDialogueViewController::viewDidAppear()
{
    VLDialogueViewController::viewDidAppear();
    menuNeedsUpdate();
}

void VLApplyPatchToWorkingCopyDialogueViewController::menuNeedsUpdate()
{
    if (!m_patchFileMenu)
        return;
    // Clearing and refilling move the current index; unblocked, the box would announce states it
    // only passes through.
    const QSignalBlocker blocker(m_patchFileMenu);
    m_patchFileMenu->clear();
    for (const QVariantMap& file : m_fileURLs) {
        const QUrl fileURL = file.value(QStringLiteral("value")).toUrl();
        m_patchFileMenu->addItem(VLGitFileIcons::fileIconForFileAtPath(fileURL.toLocalFile(), false, false),
                                 file.value(QStringLiteral("title")).toString(), fileURL);
    }
    // With one file the items are the file at 0, the separator at 1 and the select item at 2. With
    // none, the select item stands alone at 0.
    if (m_patchFileMenu->count() > 0)
        m_patchFileMenu->insertSeparator(m_patchFileMenu->count());
    m_patchFileMenu->addItem(translated("Select Patch File…"));
    m_patchFileMenu->setItemData(m_patchFileMenu->count() - 1, SelectPatchFileTag, TagRole);
    // Looks under Qt::UserRole. A selection that is empty or not in the list falls back to the
    // last item, so one listed file gives index 0 when selected and 2 when not.
    const int selected = m_patchFileMenu->findData(m_selectedFileURL);
    m_patchFileMenu->setCurrentIndex(
        m_selectedFileURL.isEmpty() || selected < 0 ? m_patchFileMenu->count() - 1 : selected);
}

void VLApplyPatchToWorkingCopyDialogueViewController::showOpenPanel()
{
    // The panel deletes itself when closed, and open() returns at once: the answer arrives later
    // through the two connections below.
    auto* panel = new KDFileDialog(view() ? view()->window() : nullptr);
    panel->setObjectName(QStringLiteral("patchFilePanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setWindowModality(Qt::WindowModal);
    if (!m_panelDirectory.isEmpty())
        panel->setDirectory(m_panelDirectory);
    connect(panel, &QFileDialog::fileSelected, this,
            [this](const QString& path) { chooseFileURL(QUrl::fromLocalFile(path)); });
    connect(panel, &QFileDialog::rejected, this, [this] {
        // Cancelling drops an earlier choice too, though its file stays in the list; the box goes
        // back to the select item.
        setSelectedFileURL(QUrl());
        menuNeedsUpdate();
    });
    panel->open();
}

void VLApplyPatchToWorkingCopyDialogueViewController::chooseFileURL(const QUrl& fileURL)
{
    m_fileURLs = {{{QStringLiteral("title"), QFileInfo(fileURL.toLocalFile()).fileName()},
                   {QStringLiteral("value"), fileURL}}};
    // Set before the rebuild, because menuNeedsUpdate looks the selection up to find the current
    // item.
    setSelectedFileURL(fileURL);
    menuNeedsUpdate();
}

void VLApplyPatchToWorkingCopyDialogueViewController::setSelectedFileURL(const QUrl& fileURL)
{
    m_selectedFileURL = fileURL;
    validatesSubmitButtonDidChange();
}

bool VLApplyPatchToWorkingCopyDialogueViewController::validatesSubmitButton() const
{
    return !m_selectedFileURL.isEmpty();
}
