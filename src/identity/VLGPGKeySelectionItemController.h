#pragma once

#include <QList>
#include <QString>
#include <memory>

class VLGPGKey;

// One entry of a signing-key pop-up: a key, the configured key that gpg does not list, or none.
struct VLGPGKeySelectionItem {
    enum class Kind { Key, InvalidGPGKey, NoGPGKey };
    Kind kind = Kind::NoGPGKey;
    QString title;
    std::shared_ptr<VLGPGKey> key;
};

// The entries of a signing-key pop-up for the keys and the configured "user.signingkey": every
// key, then while no key matches the configured value (by the keys' one match rule, so another
// letter case or a short ID still finds its key) why gpg will not sign with it or "GPG Key Not
// Found", then "No GPG Key".
class VLGPGKeySelectionItemController {
public:
    void setGpgKeys(const QList<std::shared_ptr<VLGPGKey>>& keys) { m_keys = keys; }
    void setSelectedKeyFingerprint(const QString& fingerprint) { m_selectedKeyFingerprint = fingerprint; }
    void reload();

    const QList<VLGPGKeySelectionItem>& items() const { return m_items; }
    std::shared_ptr<VLGPGKey> selectedGPGKey() const { return m_selectedKey; }
    bool selectedKeyNotFound() const { return !m_selectedKeyFingerprint.isEmpty() && !m_selectedKey; }
    // The entry of the configured value: its key, the unmatched key's entry or "No GPG Key".
    int selectedItemIndex() const;

private:
    QList<std::shared_ptr<VLGPGKey>> m_keys;
    QString m_selectedKeyFingerprint;
    QList<VLGPGKeySelectionItem> m_items;
    std::shared_ptr<VLGPGKey> m_selectedKey;
};
