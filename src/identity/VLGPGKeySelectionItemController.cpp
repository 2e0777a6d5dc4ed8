/*
 * Builds the pop-up's entries from the keys and the configured fingerprint, and finds the entry to
 * preselect. The setters only store their values, so reload() has to follow them before the
 * entries, the matched key and the index agree.
 */
#include "VLGPGKeySelectionItemController.h"

#include "VLGPGKeyViewHelper.h"

#include "VLGPGKey.h"

#include <QCoreApplication>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("VLGPGKeySelectionItemController", text);
}

} // namespace

void VLGPGKeySelectionItemController::reload()
{
    m_items.clear();
    // Matched before the entries are built, because selectedKeyNotFound() below reads
    // m_selectedKey.
    m_selectedKey = m_selectedKeyFingerprint.isEmpty()
                        ? nullptr
                        : VLGPGKey::gpgKeyMatchingSigningKey(m_selectedKeyFingerprint, m_keys);
    for (const auto& key : m_keys)
        m_items.append({VLGPGKeySelectionItem::Kind::Key, VLGPGKeyViewHelper::singleLineDescriptionForKey(*key), key});
    if (selectedKeyNotFound())
        m_items.append({VLGPGKeySelectionItem::Kind::InvalidGPGKey,
                        VLGPGKeyViewHelper::titleOfUnmatchedSigningKey(m_selectedKeyFingerprint), nullptr});
    m_items.append({VLGPGKeySelectionItem::Kind::NoGPGKey, translated("No GPG Key"), nullptr});
}

int VLGPGKeySelectionItemController::selectedItemIndex() const
{
    for (int index = 0; index < m_items.size(); ++index) {
        const VLGPGKeySelectionItem& item = m_items.at(index);
        if (m_selectedKey ? item.key == m_selectedKey
                          : item.kind == (m_selectedKeyFingerprint.isEmpty()
                                              ? VLGPGKeySelectionItem::Kind::NoGPGKey
                                              : VLGPGKeySelectionItem::Kind::InvalidGPGKey))
            return index;
    }
    // Reached when no entry fits, as can happen when a setter ran without a reload; an empty list
    // gives 0 - 1 = -1.
    return int(m_items.size()) - 1;
}
