/*
 * Fills the Git and GPG pop-ups with the executables found, lets the user pick one or choose a
 * file, and reports whether the GPG installation works. Each reload follows the same path: a
 * controller searches, the main thread takes the manager's list, the serial probe queue asks each
 * executable for its version, and the main thread rebuilds the pop-up. Callbacks check isAlive
 * before they touch the pane, since it may be gone by the time they run. Each entry carries a
 * kind, which decides what a pick does, and m_isUpdatingControls makes the pick handlers ignore
 * changes made by code.
 */
#include "VLUserPreferencesGitConfigViewController.h"

#include "Assert.h"
#include "KDAlert.h"
#include "KDOpenPanel.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "UserDefaults.h"
#include "VLExecutableOpenPanelFolder.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGitBinaryController.h"
#include "VLGitBinaryManager.h"
#include "VLGitGPGConfig.h"
#include "VLHistoryViewSettingsController.h"
#include "VLUserPreferencesApplicationServices.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// QComboBox::addItem puts its data under Qt::UserRole, so this role reads back the value given to
// addEntry. The kind has a role of its own and does not disturb it.
constexpr int ValueRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 2;
// The kinds start at 1 because a separator has no data: its kind reads as 0, equals none of these,
// and falls to the default branch of the pick handlers.
enum class EntryKind { Binary = 1, Placeholder, SelectGitBinary = 100, SelectGPGBinary = 101 };

// These values stand where a path would otherwise be, so that selectValue can find a placeholder
// in the same way as an executable.
constexpr char LoadingGitBinariesValue[] = "kLoadingGitBinariesValue";
constexpr char LoadingGPGBinariesValue[] = "kLoadingGPGBinariesValue";
constexpr char InvalidGPGBinaryConfiguredValue[] = "kInvalidGPGBinaryConfiguredValue";
constexpr char NoGPGBinarySelectedValue[] = "kNoGPGBinarySelectedValue";
constexpr char NoGPGBinaryFoundValue[] = "kNoGPGBinaryFoundValue";

EntryKind kindAt(const QComboBox* popUp, int index)
{
    return EntryKind(popUp->itemData(index, KindRole).toInt());
}

void addEntry(QComboBox* popUp, const QString& title, const QString& value, EntryKind kind)
{
    popUp->addItem(title, value);
    popUp->setItemData(popUp->count() - 1, int(kind), KindRole);
}

// Selects the first entry with this value, or none. The two "Select…" entries are passed over
// because their value is empty: with no default executable the caller asks for an empty string,
// which would otherwise select the command itself.
void selectValue(QComboBox* popUp, const QString& value)
{
    for (int index = 0; index < popUp->count(); ++index)
        if (kindAt(popUp, index) != EntryKind::SelectGitBinary &&
            kindAt(popUp, index) != EntryKind::SelectGPGBinary &&
            popUp->itemData(index, ValueRole) == value) {
            popUp->setCurrentIndex(index);
            return;
        }
    popUp->setCurrentIndex(-1);
}

} // namespace

// The queue is made on first use and is shared by the version probes and the file checks of both
// pop-ups. Being serial, it runs them one after another. The destructor ends it.
OperationQueue& VLUserPreferencesGitConfigViewController::probeQueue()
{
    if (!m_probeQueue)
        m_probeQueue = OperationQueue::serialQueue(QStringLiteral("VLUserPreferencesExecutablesQueue"));
    return *m_probeQueue;
}

void VLUserPreferencesGitConfigViewController::configureMinimumRequiredVersionTexts()
{
    m_minimumRequiredGitVersionLabel->setText(
        tr("Minimum required Git version is %1").arg(VLGitBinary::minimumVersionRequirement()));
    m_minimumRequiredGPGVersionLabel->setText(
        tr("Minimum required GPG version is %1").arg(QString::fromLatin1(VLGPGBinary::MinimumVersion)));
}

void VLUserPreferencesGitConfigViewController::reloadGitBinaries()
{
    // The placeholder appears just when there is nothing useful to show: an empty pop-up, or one
    // with no selection. Otherwise the old list stays in place until the new one is ready, so that
    // a reload does not blank a valid selection.
    if (m_gitBinariesPopUp->currentIndex() < 0 || m_gitBinariesPopUp->count() == 0) {
        m_isUpdatingControls = true;
        m_gitBinariesPopUp->clear();
        addEntry(m_gitBinariesPopUp, QStringLiteral("Loading…"), QString::fromLatin1(LoadingGitBinariesValue),
                 EntryKind::Placeholder);
        m_isUpdatingControls = false;
    }
    loadGitBinaries();
}

void VLUserPreferencesGitConfigViewController::loadGitBinaries()
{
    if (!m_gitBinaryController)
        m_gitBinaryController = std::make_unique<VLGitBinaryController>();
    // The search may finish after the pane is gone, so the callback holds a QPointer instead of
    // this. It ignores the list it is given, and controllerDidLoadGitBinaries reads the manager's.
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    m_gitBinaryController->loadAvailableGitBinaries([self](const QList<VLGitBinaryPtr>&) {
        if (isAlive(self))
            self->controllerDidLoadGitBinaries();
    });
}

// Each title names the executable's version, asked off the main thread (and remembered there, so
// that choosing one later runs nothing here).
void VLUserPreferencesGitConfigViewController::controllerDidLoadGitBinaries()
{
    VL_ASSERT_MAIN_THREAD();
    // The list is taken on the main thread and captured by value, so the block on the queue works
    // on its own copy and leaves the manager alone.
    const QList<VLGitBinaryPtr> binaries = VLGitBinaryManager::sharedManager().allGitBinaries();
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    probeQueue().performBlock([self, binaries] {
        QList<std::pair<QString, QString>> entries;
        for (const VLGitBinaryPtr& binary : binaries) {
            // An executable whose version cannot be told still gets its entry, with a dash in
            // place of the version, as in "/usr/bin/git (System; –)".
            const QString version = binary->version().value_or(QStringLiteral("–"));
            entries.append({binary->isSystemGitBinary()
                                ? QStringLiteral("%1 (System; %2)").arg(binary->path(), version)
                                : QStringLiteral("%1 (%2)").arg(binary->path(), version),
                            binary->path()});
        }
        // Widgets may be touched on the main thread only, so the finished titles travel back
        // there. Whether the pane still exists is asked after the hop, as it can go away in
        // between.
        MainQueue::async([self, entries] {
            if (isAlive(self))
                self->updateGitBinaryItems(entries);
        });
    });
}

void VLUserPreferencesGitConfigViewController::updateGitBinaryItems(
    const QList<std::pair<QString, QString>>& entries)
{
    VL_ASSERT_MAIN_THREAD();
    // The default is read now and not when the probe began, so a choice made while versions were
    // being asked is the one selected. If its path is not among the entries, nothing is selected,
    // and the next reload starts with "Loading…".
    const VLGitBinaryPtr defaultBinary = VLGitBinaryManager::sharedManager().defaultGitBinary();
    m_isUpdatingControls = true;
    m_gitBinariesPopUp->clear();
    for (const auto& [title, path] : entries)
        addEntry(m_gitBinariesPopUp, title, path, EntryKind::Binary);
    m_gitBinariesPopUp->insertSeparator(m_gitBinariesPopUp->count());
    addEntry(m_gitBinariesPopUp, tr("Select Git binary…"), QString(), EntryKind::SelectGitBinary);
    selectValue(m_gitBinariesPopUp, defaultBinary ? defaultBinary->path() : QString());
    m_isUpdatingControls = false;
}

void VLUserPreferencesGitConfigViewController::selectGitBinary(int index)
{
    if (m_isUpdatingControls)
        return;
    // Placeholders and other kinds do nothing when picked.
    switch (kindAt(m_gitBinariesPopUp, index)) {
    case EntryKind::SelectGitBinary:
        showOpenDialogueForCustomGitBinary();
        break;
    case EntryKind::Binary:
        // The path is looked up again because the pop-up holds text and no object. When the
        // manager no longer knows the path, the default stays as it is.
        if (const VLGitBinaryPtr binary = VLGitBinaryManager::sharedManager().gitBinaryForPath(
                m_gitBinariesPopUp->itemData(index, ValueRole).toString()))
            m_gitBinaryController->setGitBinaryAsDefault(binary);
        break;
    default:
        break;
    }
}

void VLUserPreferencesGitConfigViewController::showOpenDialogueForCustomGitBinary()
{
    // The default from before the panel is kept for the cancel case: "Select Git binary…" is then
    // the current item, and the pop-up must go back to the executable in use.
    const VLGitBinaryPtr remembered = VLGitBinaryManager::sharedManager().defaultGitBinary();
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    showOpenPanel(
        remembered ? remembered->path() : QString(), [self](const QUrl& url, std::function<void(const ErrorPtr&)> reply) {
            // Nothing is replied once the pane is gone, since its queue may be gone too.
            if (!isAlive(self))
                return;
            // Checking a candidate is done on the queue so that the window stays responsive. The
            // panel gets its answer later, through reply on the main thread, where a null error
            // accepts the file.
            self->probeQueue().performBlock([url, reply = std::move(reply)] {
                ErrorPtr error;
                VLGitBinary::validateGitBinaryAtURL(url, &error);
                MainQueue::async([reply, error] { reply(error); });
            });
        },
        [self, remembered](const std::optional<QUrl>& chosen) {
            if (!isAlive(self))
                return;
            if (!chosen) {
                self->m_isUpdatingControls = true;
                selectValue(self->m_gitBinariesPopUp, remembered ? remembered->path() : QString());
                self->m_isUpdatingControls = false;
                return;
            }
            // The chosen file becomes the default before the list is reloaded, so that the rebuilt
            // pop-up can select it.
            self->m_gitBinaryController->setGitBinaryAsDefault(std::make_shared<VLGitBinary>(*chosen));
            self->reloadGitBinaries();
        });
}

// Opens a panel for a single executable, starting from the folder worked out for currentPath. The
// completion gets the chosen URL, or nullopt for a cancel or an empty selection, so callers need
// not know the panel's response codes.
void VLUserPreferencesGitConfigViewController::showOpenPanel(
    const QString& currentPath, KDOpenPanel::URLValidator validator, std::function<void(const std::optional<QUrl>& chosen)> completion)
{
    m_openPanel = std::make_unique<KDOpenPanel>();
    m_openPanel->setCanChooseFiles(true);
    m_openPanel->setCanChooseDirectories(false);
    m_openPanel->setAllowsMultipleSelection(false);
    m_openPanel->setShowsOnlyExecutables(true);
    m_openPanel->setURLValidator(std::move(validator));
    m_openPanel->setDirectoryURL(executableOpenPanelFolder(currentPath));
    m_openPanel->dialog()->setObjectName(QStringLiteral("executableOpenPanel"));
    // The callback uses the raw pointer because m_openPanel owns the panel. A later call to
    // showOpenPanel replaces it, which destroys the earlier one.
    KDOpenPanel* panel = m_openPanel.get();
    panel->beginSheetModalForWindow(window(), [panel, completion = std::move(completion)](int response) {
        const QList<QUrl> urls = panel->URLs();
        completion(response == 1 && !urls.isEmpty() ? std::optional<QUrl>(urls.last()) : std::nullopt);
    });
}

KDOpenPanel* VLUserPreferencesGitConfigViewController::openPanel() const
{
    return m_openPanel.get();
}

void VLUserPreferencesGitConfigViewController::reloadGPGBinaries()
{
    // As for Git, a list with a valid selection stays visible while the search runs.
    if (m_gpgBinariesPopUp->currentIndex() < 0 || m_gpgBinariesPopUp->count() == 0) {
        m_isUpdatingControls = true;
        m_gpgBinariesPopUp->clear();
        addEntry(m_gpgBinariesPopUp, QStringLiteral("Loading…"), QString::fromLatin1(LoadingGPGBinariesValue),
                 EntryKind::Placeholder);
        m_isUpdatingControls = false;
    }
    loadGPGBinaries();
}

// Finds the executables and the one git signs with ("gpg.program", else gpg on PATH); why there is
// none is the installation check's to say.
void VLUserPreferencesGitConfigViewController::loadGPGBinaries()
{
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    VLGPGBinaryController::sharedController().updateDefaultGPGBinary(
        [self](const std::shared_ptr<VLGPGBinary>&, const ErrorPtr&) {
            if (isAlive(self))
                self->controllerDidLoadGPGBinaries();
        });
}

// Besides loadGPGBinaries, the notifications about changed GPG executables lead here. It starts no
// search of its own and works from the list the manager already has.
void VLUserPreferencesGitConfigViewController::controllerDidLoadGPGBinaries()
{
    VL_ASSERT_MAIN_THREAD();
    const QList<std::shared_ptr<VLGPGBinary>> binaries = VLGPGBinaryManager::sharedManager().allGPGBinaries();
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    probeQueue().performBlock([self, binaries] {
        QList<std::pair<QString, QString>> entries;
        for (const auto& binary : binaries)
            entries.append({QStringLiteral("%1 (%2)").arg(
                                binary->path(), binary->gpgBinaryVersion().value_or(QStringLiteral("–"))),
                            binary->path()});
        MainQueue::async([self, entries] {
            if (isAlive(self))
                self->updateGPGBinaryItems(entries);
        });
    });
}

void VLUserPreferencesGitConfigViewController::updateGPGBinaryItems(
    const QList<std::pair<QString, QString>>& entries)
{
    VL_ASSERT_MAIN_THREAD();
    const auto defaultBinary = VLGPGBinaryManager::sharedManager().defaultGPGBinary();
    const auto config = VLGitGPGConfig::globalConfig();
    const QString configuredPath = config ? config->programPath() : QString();
    m_isUpdatingControls = true;
    m_gpgBinariesPopUp->clear();
    for (const auto& [title, path] : entries)
        addEntry(m_gpgBinariesPopUp, title, path, EntryKind::Binary);
    // Works out which entry stands for the present state. A known default wins; a configured
    // program without a default shows as invalid; with neither, the entry says that none was found
    // or that none is selected.
    QString selected = defaultBinary ? defaultBinary->path() : QString();
    if (!defaultBinary && !configuredPath.isEmpty()) {
        addEntry(m_gpgBinariesPopUp, QStringLiteral("Invalid GPG Binary Configured"),
                 QString::fromLatin1(InvalidGPGBinaryConfiguredValue), EntryKind::Placeholder);
        selected = QString::fromLatin1(InvalidGPGBinaryConfiguredValue);
    }
    // Both placeholders can be present at once. With a configured program that yields no default
    // and no executables found, "Invalid GPG Binary Configured" stays selected and "No GPG Binary
    // Found" is merely listed.
    if (entries.isEmpty()) {
        addEntry(m_gpgBinariesPopUp, QStringLiteral("No GPG Binary Found"),
                 QString::fromLatin1(NoGPGBinaryFoundValue), EntryKind::Placeholder);
        if (selected.isEmpty())
            selected = QString::fromLatin1(NoGPGBinaryFoundValue);
    } else if (selected.isEmpty()) {
        // Reached when executables exist but there is neither a default nor a configured path, so
        // the user is told that a choice is open.
        addEntry(m_gpgBinariesPopUp, QStringLiteral("No GPG Binary Selected"),
                 QString::fromLatin1(NoGPGBinarySelectedValue), EntryKind::Placeholder);
        selected = QString::fromLatin1(NoGPGBinarySelectedValue);
    }
    m_gpgBinariesPopUp->insertSeparator(m_gpgBinariesPopUp->count());
    addEntry(m_gpgBinariesPopUp, tr("Select GPG binary…"), QString(), EntryKind::SelectGPGBinary);
    // Selecting comes after all entries are in place, since selectValue searches the items that
    // exist at that moment.
    selectValue(m_gpgBinariesPopUp, selected);
    m_isUpdatingControls = false;
    // Both follow from the default executable: the check tells whether it works, and the key
    // controls allow signing and key creation only when there is one.
    validateGPGInstallation();
    updateKeySelectionObjects();
}

// The check runs gpgconf (gpg, its agent and pinentry must answer), so it runs on the identity
// area's queue; a later check's answer arrives later and wins.
void VLUserPreferencesGitConfigViewController::validateGPGInstallation()
{
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    VLGPGBinaryController::sharedController().validateInstallation([self](const ErrorPtr& error) {
        if (isAlive(self))
            self->controllerDidValidateGPGInstallation(error);
    });
}

void VLUserPreferencesGitConfigViewController::controllerDidValidateGPGInstallation(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // The error is kept because the button shows just a short text;
    // showGPGInstallationValidationError needs the whole error when the button is clicked. A null
    // error clears an earlier one and hides the button.
    m_gpgValidationError = error;
    m_gpgInstallationWarningButton->setVisible(error != nullptr);
    m_gpgInstallationWarningButton->setToolTip(error ? error->localizedFailureReason() : QString());
}

void VLUserPreferencesGitConfigViewController::selectGPGBinary(int index)
{
    if (m_isUpdatingControls)
        return;
    switch (kindAt(m_gpgBinariesPopUp, index)) {
    case EntryKind::SelectGPGBinary:
        showOpenDialogueForCustomGPGBinary();
        break;
    case EntryKind::Binary:
        setGPGBinaryAsDefault(m_gpgBinariesPopUp->itemData(index, ValueRole).toString());
        break;
    default:
        break;
    }
}

void VLUserPreferencesGitConfigViewController::setGPGBinaryAsDefault(const QString& path)
{
    // Signatures in the history are checked from the first time the user chooses a gpg.
    const QString verifiesKey = QString::fromLatin1(VLUserDefaultsHistoryVerifiesGPGSignatures);
    // An entry that is already there is left alone, so a user who turned the checking off does not
    // get it back by choosing another gpg.
    if (!userDefaults().contains(verifiesKey))
        userDefaults().setValue(verifiesKey, true);
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    VLGPGBinaryController::sharedController().setGPGBinaryProgramPath(
        path, [self](const std::shared_ptr<VLGPGBinary>&, const ErrorPtr& error) {
            if (!isAlive(self))
                return;
            // The list is reloaded after a failure as well: the pop-up already shows the user's
            // pick and has to return to the executable that is really in use.
            if (error)
                self->showError(error);
            self->reloadGPGBinaries();
        });
}

void VLUserPreferencesGitConfigViewController::showOpenDialogueForCustomGPGBinary()
{
    const auto remembered = VLGPGBinaryManager::sharedManager().defaultGPGBinary();
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    showOpenPanel(
        remembered ? remembered->path() : QString(), [self](const QUrl& url, std::function<void(const ErrorPtr&)> reply) {
            if (!isAlive(self))
                return;
            self->probeQueue().performBlock([url, reply = std::move(reply)] {
                ErrorPtr error;
                VLGPGBinary::validateGPGBinaryAtPath(url.toLocalFile(), &error);
                MainQueue::async([reply, error] { reply(error); });
            });
        },
        [self, remembered](const std::optional<QUrl>& chosen) {
            if (!isAlive(self))
                return;
            // After a cancel the earlier default is selected again, or nothing if there was none.
            if (!chosen) {
                self->m_isUpdatingControls = true;
                selectValue(self->m_gpgBinariesPopUp, remembered ? remembered->path() : QString());
                self->m_isUpdatingControls = false;
                return;
            }
            // No reload is needed at this point, because setGPGBinaryAsDefault reloads the list
            // once the path has been written.
            self->setGPGBinaryAsDefault(chosen->toLocalFile());
        });
}

void VLUserPreferencesGitConfigViewController::showGPGInstallationValidationError()
{
    // The error may have been cleared by a newer check, and then there is nothing to show.
    if (!m_gpgValidationError)
        return;
    std::unique_ptr<QMessageBox> alert = KDAlert::alertWithError(m_gpgValidationError);
    alert->setObjectName(QStringLiteral("gpgValidationErrorAlert"));
    alert->setStandardButtons(QMessageBox::Ok | QMessageBox::Help);
    // With Help beside it, Qt finds no button for Escape; the warning only informs, so Escape is OK.
    alert->setEscapeButton(QMessageBox::Ok);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QMessageBox* shown = alert.release(); // the sheet's window owns it until it closes
    // With this as the context object, Qt drops the connection if the controller goes away while
    // the sheet is open.
    connect(shown, &QMessageBox::finished, this, [shown](int) {
        const auto& openHelpPage = VLUserPreferencesApplicationServices::shared().openHelpPage;
        // The help page opens through a service that may not be set, so the function is tested
        // before it is called. The clicked button is compared with the Help button, which leaves
        // OK and Escape without an effect here.
        if (shown->clickedButton() == shown->button(QMessageBox::Help) && openHelpPage)
            openHelpPage(QStringLiteral("integration/gpg/mac"));
    });
    KDBeginSheet(shown, window(), nullptr);
}
