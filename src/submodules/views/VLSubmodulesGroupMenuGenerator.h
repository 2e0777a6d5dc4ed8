#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class VLGitRepository;

// The context menu of a repository's submodules group: Add Submodule….
class VLSubmodulesGroupMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLSubmodulesGroupMenuGenerator(std::shared_ptr<VLGitRepository> repository);

    static QMenu* menuForRepository(const std::shared_ptr<VLGitRepository>& repository, QWidget* parent);

protected:
    void makeMenuItems() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
};
