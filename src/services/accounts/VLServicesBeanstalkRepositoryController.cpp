#include "VLServicesBeanstalkRepositoryController.h"

bool VLServicesBeanstalkRepositoryController::validate(ErrorPtr* error)
{
    return VLServicesRepositoryInputController::validate(error) && validateStringNotEmpty(repositoryTitle());
}
