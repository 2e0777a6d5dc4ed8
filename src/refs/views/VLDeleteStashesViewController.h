/*
 * Declares a confirmation dialogue that carries a list of stashes; setStashes() replaces the list
 * and may be called again, as the texts are rewritten each time.
 */
#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <memory>

class VLGitStash;

// Asks before stashes are dropped.
class VLDeleteStashesViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLDeleteStashesViewController(QObject* parent = nullptr);

    const QList<std::shared_ptr<VLGitStash>>& stashes() const { return m_stashes; }
    void setStashes(const QList<std::shared_ptr<VLGitStash>>& stashes);

private:
    QList<std::shared_ptr<VLGitStash>> m_stashes;
};
