#pragma once

#include "VLMenuGenerator.h"

#include <QList>
#include <memory>
#include <utility>

class VLGitRepository;
class VLGitSubmodule;
class VLSubmoduleCheckoutMenuGenerator;

// The context menu of one submodule: open, check out a revision, fetch, update, initialise,
// synchronise, then move, rename and delete, each named by its command and enabled by the
// submodules' sender validator. While Alt is held, fetch and update show their quick forms, which
// act at once. The items reach the repository's submodule commands, finding the submodule again by
// name when chosen, since a reload may have replaced the record.
class VLSubmoduleMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLSubmoduleMenuGenerator(std::shared_ptr<VLGitSubmodule> submodule);
    ~VLSubmoduleMenuGenerator() override;

    // A menu owning its generator (so that the checkout submenu can still fill while it is open).
    static QMenu* menuForSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule, QWidget* parent);

    VLSubmoduleCheckoutMenuGenerator* checkoutMenuGenerator() const { return m_checkoutMenuGenerator.get(); }
    // The quick forms instead of the dialogues' items, or back.
    void showAlternateItems(bool shows);

protected:
    void makeMenuItems() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<VLGitSubmodule> m_submodule;
    std::unique_ptr<VLSubmoduleCheckoutMenuGenerator> m_checkoutMenuGenerator;
    // Each item with its alternate.
    QList<std::pair<QAction*, QAction*>> m_alternates;
};
