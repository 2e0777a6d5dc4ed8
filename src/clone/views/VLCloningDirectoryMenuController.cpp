/*
 * Fills a combo box with candidate clone folders and writes the chosen one to the user defaults.
 * The defaults hold the truth: reload builds the folder list from them, and menuNeedsUpdate turns
 * that list into items and selects the stored one. A click on a folder item stores its path
 * directly, while the tagged last item opens a folder panel whose answer is stored before the list
 * is built again.
 */
#include "VLCloningDirectoryMenuController.h"

#include "KDOpenPanel.h"
#include "UserDefaults.h"
#include "VLGeneralDefaults.h"
#include "VLImages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>

namespace {

// The folder path sits in Qt::UserRole, where addItem puts its data, so the tag needs a role of
// its own.
constexpr int TagRole = Qt::UserRole + 1;

QString defaultsKey()
{
    return QString::fromLatin1(VLUserDefaultsDefaultCloningDirectory);
}

} // namespace

// The pop-up is the parent and so owns the controller. Null defaults mean the standard ones,
// looked up at each use.
VLCloningDirectoryMenuController::VLCloningDirectoryMenuController(QComboBox* popUp,
                                                                   UserDefaults* userDefaults)
    : QObject(popUp)
    , m_popUp(popUp)
    , m_userDefaults(userDefaults)
{
    // activated reports the user's choice only; setting the current index from code does not store
    // anything.
    connect(popUp, &QComboBox::activated, this, &VLCloningDirectoryMenuController::popUpDidChange);
}

// Defined here, where KDOpenPanel is a complete type, as the unique_ptr member needs to delete it.
VLCloningDirectoryMenuController::~VLCloningDirectoryMenuController() = default;

VLCloningDirectoryMenuController* VLCloningDirectoryMenuController::addPopUpRowToForm(QFormLayout& form)
{
    auto* popUp = new QComboBox(form.parentWidget());
    popUp->setObjectName(QStringLiteral("cloningDirectoryPopUp"));
    // Connected before the controller's own handler, so that "Select…" finds the window.
    connect(popUp, &QComboBox::activated, popUp, [popUp] {
        // The window is looked up at the moment of use, since the pop-up may not be in its final
        // window while the form is being built. Qt calls slots in the order they were connected.
        if (auto* controller = popUp->findChild<VLCloningDirectoryMenuController*>())
            controller->setWindow(popUp->window());
    });
    auto* controller = new VLCloningDirectoryMenuController(popUp);
    controller->reload();
    form.addRow(tr("Default clone folder:"), popUp);
    return controller;
}

UserDefaults& VLCloningDirectoryMenuController::userDefaults() const
{
    return m_userDefaults ? *m_userDefaults : UserDefaults::standardUserDefaults();
}

QString VLCloningDirectoryMenuController::storedDirectory() const
{
    const QString stored = userDefaults().stringForKey(defaultsKey());
    return QDir::cleanPath(stored.isEmpty() ? QDir::homePath() : stored);
}

void VLCloningDirectoryMenuController::reload()
{
    QStringList paths{QDir::cleanPath(QDir::homePath())};
    if (const QString development = QDir(QDir::homePath()).filePath(QStringLiteral("Development"));
        QFileInfo(development).isDir())
        paths.append(QDir::cleanPath(development));
    paths.append(storedDirectory());
    // Duplicates are found by comparing text, which works because each path went through
    // cleanPath. With the home folder /home/me and /home/me/Development both present and the
    // latter stored, three paths shrink to two.
    paths.removeDuplicates();
    m_defaultCloningDirectories.clear();
    for (const QString& path : paths)
        m_defaultCloningDirectories.append({QFileInfo(path).fileName(), path});
    menuNeedsUpdate();
}

void VLCloningDirectoryMenuController::menuNeedsUpdate()
{
    if (!m_popUp)
        return;
    // Clearing and refilling moves the current index; blocked signals keep listeners from taking
    // that for a change.
    const QSignalBlocker blocker(m_popUp);
    m_popUp->clear();
    for (const Directory& directory : m_defaultCloningDirectories) {
        m_popUp->addItem(VLImages::folderIcon(), directory.title, directory.value);
        m_popUp->setItemData(m_popUp->count() - 1, QDir::toNativeSeparators(directory.value),
                             Qt::ToolTipRole);
    }
    m_popUp->insertSeparator(m_popUp->count());
    m_popUp->addItem(tr("Select…"));
    m_popUp->setItemData(m_popUp->count() - 1, SelectItemTag, TagRole);
    // findData looks in Qt::UserRole, so the separator and "Select…" cannot match a path. If the
    // stored folder is not in the list, -1 becomes 0 and the home folder shows.
    m_popUp->setCurrentIndex(qMax(0, m_popUp->findData(storedDirectory())));
}

void VLCloningDirectoryMenuController::popUpDidChange(int index)
{
    // Folder items carry no tag, and a missing value reads as 0, which differs from SelectItemTag.
    if (m_popUp->itemData(index, TagRole).toInt() == SelectItemTag)
        return selectDefaultCloningDirectory();
    if (const QString path = m_popUp->itemData(index).toString(); !path.isEmpty())
        userDefaults().setValue(defaultsKey(), path);
}

void VLCloningDirectoryMenuController::selectDefaultCloningDirectory()
{
    if (!m_window) {
        // The click has left the pop-up on "Select…"; reloading puts it back on the stored folder.
        reload();
        return;
    }
    m_openPanel = std::make_unique<KDOpenPanel>();
    m_openPanel->setCanChooseFiles(false);
    m_openPanel->setCanChooseDirectories(true);
    m_openPanel->setDirectoryURL(QUrl::fromLocalFile(storedDirectory()));
    KDOpenPanel* panel = m_openPanel.get();
    // The controller owns the panel, so testing self first also guards the raw panel pointer used
    // below.
    const QPointer<VLCloningDirectoryMenuController> self(this);
    panel->beginSheetModalForWindow(m_window, [self, panel](int response) {
        if (!self)
            return;
        if (response == 1 && !panel->URLs().isEmpty())
            self->userDefaults().setValue(defaultsKey(),
                                          QDir::cleanPath(panel->URLs().first().toLocalFile()));
        // Runs after a cancelled choice too, so that the pop-up leaves "Select…" and shows the
        // stored folder again.
        self->reload();
    });
}
