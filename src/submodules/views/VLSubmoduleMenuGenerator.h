#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class VLGitRepository;
class VLGitSubmodule;
class VLSubmoduleCheckoutMenuGenerator;

// The context menu of one submodule: open, check out a revision, fetch, update, initialise,
// synchronise, then move, rename and delete, each enabled as the submodule's state allows. The
// items reach the repository's submodule commands, finding the submodule again by name when
// chosen, since a reload may have replaced the record.
class VLSubmoduleMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLSubmoduleMenuGenerator(std::shared_ptr<VLGitSubmodule> submodule);
    ~VLSubmoduleMenuGenerator() override;

    // A menu owning its generator (so that the checkout submenu can still fill while it is open).
    static QMenu* menuForSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule, QWidget* parent);

    VLSubmoduleCheckoutMenuGenerator* checkoutMenuGenerator() const { return m_checkoutMenuGenerator.get(); }

protected:
    void makeMenuItems() override;

private:
    std::shared_ptr<VLGitSubmodule> m_submodule;
    std::unique_ptr<VLSubmoduleCheckoutMenuGenerator> m_checkoutMenuGenerator;
};
