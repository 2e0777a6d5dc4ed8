#pragma once

#include "BeanstalkAPIClient.h"

// Creating a Git repository in the account: POST /repositories.json with the repository wrapped in
// its kind (http://api.beanstalkapp.com/repository.html); the service answers 201 with it, 422 with
// its errors for a name it refuses.
class BeanstalkAPIRepositoryCreation {
public:
    struct Parameters {
        QString name;
        // The display title; the name when empty.
        QString title;
    };
    static std::shared_ptr<HostingAPIRequest>
    createRepository(const BeanstalkAPIClient& client, const Parameters& parameters,
                     HostingAPIClient::Completion<BeanstalkAPIRepository> completion);
};
