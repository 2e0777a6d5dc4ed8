/*
 * Fills a combo box from the stored GPG keys, keeping each fingerprint as item data so that the
 * selected row answers selectedFingerprint().
 */
#include "VLGPGKeyPopUpButton.h"

#include "ManagedObjectContext.h"
#include "VLGPGKey.h"
#include "VLGPGKeyViewHelper.h"

VLGPGKeyPopUpButton::VLGPGKeyPopUpButton(QWidget* parent)
    : QComboBox(parent)
{
}

void VLGPGKeyPopUpButton::reloadWithSigningKey(const QString& signingKey)
{
    clear();
    const QList<std::shared_ptr<VLGPGKey>> keys =
        VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*ManagedObjectContext::mainContext(), nullptr)
            .value_or(QList<std::shared_ptr<VLGPGKey>>());
    const auto selectedKey = VLGPGKey::gpgKeyMatchingSigningKey(signingKey, keys);
    for (const auto& key : keys) {
        addItem(VLGPGKeyViewHelper::singleLineDescriptionForKey(*key), key->fingerprint());
        // Compares pointers, not fingerprints: the match has to be one of the objects in keys.
        if (key == selectedKey)
            setCurrentIndex(count() - 1);
    }
    // Appended after the keys, so count() - 1 is its row.
    if (!signingKey.isEmpty() && !selectedKey) {
        addItem(VLGPGKeyViewHelper::titleOfUnmatchedSigningKey(signingKey), QString());
        setCurrentIndex(count() - 1);
    }
    if (count() == 0)
        addItem(tr("No GPG Key"), QString());
}
