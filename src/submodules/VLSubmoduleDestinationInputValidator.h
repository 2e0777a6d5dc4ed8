#pragma once

#include "VLUserInputValidator.h"

#include <QUrl>
#include <memory>

// A folder chosen for a new submodule: an existing, empty folder strictly inside the repository's
// working folder, links resolved (git clones the submodule into it).
class VLSubmoduleDestinationInputValidator : public VLUserInputValidator {
public:
    explicit VLSubmoduleDestinationInputValidator(QUrl repositoryURL);
    static std::unique_ptr<VLSubmoduleDestinationInputValidator> validatorWithRepositoryURL(const QUrl& repositoryURL);

    void setDestinationURL(const QUrl& destinationURL) { m_destinationURL = destinationURL; }
    bool validate(ErrorPtr* error) override;

private:
    QUrl m_repositoryURL;
    QUrl m_destinationURL;
};
