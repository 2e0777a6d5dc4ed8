#pragma once

#include "VLSettingsTextValueItem.h"

#include <memory>

class VLServiceRepository;

// The row of one service repository: its name, "Private" beside a private one, and its commands.
class VLServicesRepositoryItem : public VLSettingsTextValueItem {
public:
    explicit VLServicesRepositoryItem(std::shared_ptr<VLServiceRepository> repository);

    const std::shared_ptr<VLServiceRepository>& serviceRepository() const { return m_serviceRepository; }
    QString rowViewIdentifier() const override;

private:
    std::shared_ptr<VLServiceRepository> m_serviceRepository;
};
