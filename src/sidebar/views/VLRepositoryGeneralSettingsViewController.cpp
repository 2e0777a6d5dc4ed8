/*
 * Makes the repository's general rows and, when a key can be chosen, the GPG rows for signing.
 * updateViewState fetches the keys into m_gpgKeys and records the values behind the rows;
 * makeSettingsItems and makeGPGKeyItem build from these and from the repository's user and GPG
 * configuration. Clicks come back through the actions registered in the constructor and are passed
 * to the repository's controller, whose writes end by showing the configuration again. While the
 * page is visible it also follows changes to the keys and to the gpg binary.
 */
#include "VLRepositoryGeneralSettingsViewController.h"

#include "ManagedObjectContext.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGController.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGPGKeySelectionItemController.h"
#include "VLGitGPGConfig.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitUser.h"
#include "VLSettingsCheckboxValueCellView.h"
#include "VLSettingsCheckboxValueItem.h"
#include "VLSettingsGitUserItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsMultiValueCellView.h"
#include "VLSettingsMultiValueItem.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsURLItem.h"

#include <QPointer>

namespace {

// The pop-up's objects for the entries that name no key.
const char InvalidGPGKeyObject[] = "VLGPGKeySelectionItemInvalidGPGKey";
// These share the pop-up's object list with fingerprints and are told apart by their text alone,
// so none may look like a fingerprint.
const char NoGPGKeyObject[] = "VLGPGKeySelectionItemNoGPGKey";
const char CreateGPGKeyObject[] = "VLGPGKeySelectionItemCreateGPGKey";

} // namespace

VLRepositoryGeneralSettingsViewController::VLRepositoryGeneralSettingsViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLSettingsPageViewController(std::move(repository), parent)
{
    registerAction(QStringLiteral("editDescription:"),
                   [this](QObject*) { repositoryController().editRepositoryDescription(); });
    registerAction(QStringLiteral("editUser:"),
                   [this](QObject*) { repositoryController().editRepositoryUser(); });
    registerAction(QStringLiteral("gpgSigningOptionClicked:"), [this](QObject* sender) {
        const auto* cell = qobject_cast<VLSettingsCheckboxValueCellView*>(sender);
        if (cell && cell->checkboxItem())
            repositoryController().setGPGSigningEnabled(cell->checkboxItem()->value(),
                                                        showConfigurationAgain());
    });
    registerAction(QStringLiteral("gpgKeySelectionDidChange:"), [this](QObject* sender) {
        const auto* cell = qobject_cast<VLSettingsMultiValueCellView*>(sender);
        if (!cell)
            return;
        // A fingerprint is written as it stands, and the entry for no key is written as an empty
        // fingerprint. The entry for an invalid key and an empty selection write nothing, so the
        // configured value stays.
        const QVariant chosen = cell->selectedObject();
        if (chosen.toString() == QLatin1String(CreateGPGKeyObject))
            createGPGKey();
        else if (chosen.toString() == QLatin1String(NoGPGKeyObject))
            repositoryController().setGPGKeyWithFingerprint(QString(), showConfigurationAgain());
        else if (chosen.toString() != QLatin1String(InvalidGPGKeyObject) && !chosen.toString().isEmpty())
            repositoryController().setGPGKeyWithFingerprint(chosen.toString(), showConfigurationAgain());
    });
}

VLRepositoryGeneralSettingsViewController::~VLRepositoryGeneralSettingsViewController() = default;

std::function<void()> VLRepositoryGeneralSettingsViewController::showConfigurationAgain()
{
    // A refused write leaves the checkbox or pop-up as the user set it, over an unchanged file.
    return [page = QPointer(this)] {
        // The write may finish after the page is gone, when the QPointer is null, and a page
        // without a loaded view has no rows to restore.
        if (page && page->isViewLoaded())
            page->updateSettingsItems();
    };
}

void VLRepositoryGeneralSettingsViewController::createGPGKey()
{
    // The name and address for the new key come from the user, so without one there is nothing to
    // create.
    const auto user = repository()->user();
    if (!user)
        return;
    VLGPGController::sharedController().createRepositoryGPGKeyWithUsername(user->name(), user->email(),
                                                                           repository(), view()->window());
    // The pop-up goes back to the configured key until the new one is set.
    updateSettingsItems();
}

// Decides whether the GPG group is shown at all. A name, an address and a known gpg binary are all
// needed: a user with a name but an empty address gets no GPG rows.
bool VLRepositoryGeneralSettingsViewController::canSelectGPGKey() const
{
    const auto user = repository()->user();
    return user && !user->name().isEmpty() && !user->email().isEmpty() &&
           VLGPGBinaryManager::sharedManager().defaultGPGBinary();
}

void VLRepositoryGeneralSettingsViewController::repositoryDidUpdate(const Notification&)
{
    update();
}

void VLRepositoryGeneralSettingsViewController::repositoryDidChange(const Notification&)
{
    update();
}

void VLRepositoryGeneralSettingsViewController::viewDidAppear()
{
    // Both observers are in place before the search for a binary starts below, so that a result
    // reported at once still updates the page.
    m_gpgKeysObserver =
        NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(VLGPGKeysDidUpdateNotification),
                                                        nullptr, [this](const Notification&) { update(); });
    m_gpgBinaryObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGPGDefaultBinaryDidUpdateNotification), nullptr,
        [this](const Notification&) { update(); });
    // The GPG rows wait for the gpg git signs with: while none is known, it is looked for.
    if (!VLGPGBinaryManager::sharedManager().defaultGPGBinary())
        VLGPGBinaryController::sharedController().updateDefaultGPGBinary();
    VLSettingsPageViewController::viewDidAppear();
}

void VLRepositoryGeneralSettingsViewController::viewWillDisappear()
{
    VLSettingsPageViewController::viewWillDisappear();
    // A hidden page does not follow keys or binary; viewDidAppear sets both observers again.
    m_gpgKeysObserver = {};
    m_gpgBinaryObserver = {};
}

void VLRepositoryGeneralSettingsViewController::updateViewState()
{
    VLSettingsPageViewController::updateViewState();
    // makeGPGKeyItem uses this list and does not fetch again, so the pop-up and the recorded
    // fingerprints agree. A failed fetch counts as having no keys.
    m_gpgKeys = VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*ManagedObjectContext::mainContext(), nullptr)
                    .value_or(QList<std::shared_ptr<VLGPGKey>>());
    QStringList fingerprints;
    for (const auto& key : std::as_const(m_gpgKeys))
        fingerprints.append(key->fingerprint());
    const auto user = repository()->user();
    const auto gpgConfig = repository()->gpgConfig();
    VLStateManager& state = viewState();
    // These are the values the rows depend on, recorded so that a change in one of them can be
    // told from an update that changed nothing.
    state.setObject(QStringLiteral("repositoryPath"), repository()->fileURL().toLocalFile());
    state.setObject(QStringLiteral("repositoryDescription"), repository()->userDescription());
    state.setObject(QStringLiteral("gitUserName"), user ? user->name() : QString());
    state.setObject(QStringLiteral("gitUserEmailAddress"), user ? user->email() : QString());
    state.setObject(QStringLiteral("gitUserGPGKey"), user ? user->gpgKeyFingerprint() : QString());
    state.setObject(QStringLiteral("gpgKeys"), fingerprints);
    state.setBool(QStringLiteral("canSelectKey"), canSelectGPGKey());
    // A repository without a GPG configuration counts as not signing.
    state.setBool(QStringLiteral("gpgSigningEnabled"), gpgConfig && gpgConfig->isSigningEnabled());
    state.setBool(QStringLiteral("signingKeyCannotSign"), signingKeyCannotSign());
}

bool VLRepositoryGeneralSettingsViewController::signingKeyCannotSign() const
{
    const auto user = repository()->user();
    // Without a user there is no signing key to object to, so the answer is false.
    return user && VLGPGKeyManager::sharedManager().unusableKeyForSigningKey(user->gpgKeyFingerprint());
}

QList<std::shared_ptr<VLSettingsItem>> VLRepositoryGeneralSettingsViewController::makeSettingsItems()
{
    const auto user = repository()->user();
    QList<std::shared_ptr<VLSettingsItem>> items{std::make_shared<VLSettingsGroupItem>(tr("General"))};
    auto name = std::make_shared<VLSettingsTextValueItem>(tr("Name"));
    name->setStringValue(repository()->name());
    items.append(name);
    auto path = std::make_shared<VLSettingsURLItem>(tr("Path"));
    path->setUrl(repository()->fileURL());
    items.append(path);
    auto description = std::make_shared<VLSettingsTextValueItem>(tr("User Description"));
    description->setStringValue(repository()->userDescription());
    description->addActionWithTitle(tr("Edit"), QStringLiteral("editDescription:"), this);
    items.append(description);
    auto identity = std::make_shared<VLSettingsGitUserItem>(tr("Committer Identity"));
    // Without a user the identity row stays, with empty fields, and its Edit button can still be
    // used.
    if (user) {
        identity->setUserName(user->name());
        identity->setUserEmailAddress(user->email());
        identity->setUserGPGKey(user->gpgKeyFingerprint());
    }
    identity->setRepository(repository());
    identity->addActionWithTitle(tr("Edit"), QStringLiteral("editUser:"), this);
    items.append(identity);
    if (!canSelectGPGKey())
        return items;
    items.append(std::make_shared<VLSettingsGroupItem>(tr("GPG")));
    auto signing = std::make_shared<VLSettingsCheckboxValueItem>(tr("Signing"));
    signing->setTextValue(tr("Sign Commits"));
    const auto gpgConfig = repository()->gpgConfig();
    // The value has to be set before setEnabled, which reads it back. With a key that cannot sign,
    // a ticked box stays enabled and an unticked one is disabled.
    signing->setValue(gpgConfig && gpgConfig->isSigningEnabled());
    // gpg does not sign with an expired, revoked or certify-only key: each commit would fail.
    // Signing turned on before can still be turned off.
    signing->setEnabled(signing->value() || !signingKeyCannotSign());
    signing->setTarget(this, QStringLiteral("gpgSigningOptionClicked:"));
    items.append(signing);
    items.append(makeGPGKeyItem());
    return items;
}

std::shared_ptr<VLSettingsItem> VLRepositoryGeneralSettingsViewController::makeGPGKeyItem()
{
    const auto user = repository()->user();
    // This controller lives only for this call: it gets the keys and the configured fingerprint,
    // and reload has to follow both before its items and selected index are read.
    VLGPGKeySelectionItemController keys;
    keys.setGpgKeys(m_gpgKeys);
    keys.setSelectedKeyFingerprint(user ? user->gpgKeyFingerprint() : QString());
    keys.reload();
    // The two lists run in step: the object at a position belongs to the title at the same
    // position, so each entry has to add exactly one to both.
    QVariantList objects;
    QStringList titles;
    for (const VLGPGKeySelectionItem& entry : keys.items()) {
        switch (entry.kind) {
        case VLGPGKeySelectionItem::Kind::Key:
            objects.append(entry.key->fingerprint());
            break;
        case VLGPGKeySelectionItem::Kind::InvalidGPGKey:
            objects.append(QString::fromLatin1(InvalidGPGKeyObject));
            break;
        case VLGPGKeySelectionItem::Kind::NoGPGKey:
            objects.append(QString::fromLatin1(NoGPGKeyObject));
            break;
        }
        titles.append(entry.title);
    }
    // One key per address: gpg refuses a second for the same identity.
    const bool hasKeyForEmail =
        std::any_of(m_gpgKeys.begin(), m_gpgKeys.end(), [&user](const std::shared_ptr<VLGPGKey>& key) {
            // Without a user no key matches, and the entry for creating one is not disabled.
            return user && key->email() == user->email();
        });
    // The entry for creating a key goes last, behind the controller's own, so that
    // selectedItemIndex still points to the right object.
    objects.append(QString::fromLatin1(CreateGPGKeyObject));
    titles.append(tr("Create GPG Key…"));
    auto item = std::make_shared<VLSettingsMultiValueItem>(tr("GPG Key"));
    item->setContent(objects, titles);
    if (hasKeyForEmail)
        item->setDisabledObjects({QString::fromLatin1(CreateGPGKeyObject)});
    // An index outside the list, such as -1, gives an invalid variant instead of a read past the
    // end; with two keys listed first, index 1 gives the second key's fingerprint.
    item->setPreselectedObject(objects.value(keys.selectedItemIndex()));
    item->setTarget(this, QStringLiteral("gpgKeySelectionDidChange:"));
    return item;
}
