/*
 * Copies the four strings of a Git-layer actor into a VLGitActor, turning each empty one into
 * nullopt so that a missing value has one form.
 */
#include "VLGitActorHelpers.h"

#include "ZODivActor.h"

namespace {

std::optional<QString> valueUnlessEmpty(const QString& value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

} // namespace

VLGitActor VLGitActorHelpers::actorFromGitActor(const ZODivActor& gitActor)
{
    return VLGitActor(valueUnlessEmpty(gitActor.name), valueUnlessEmpty(gitActor.email),
                      valueUnlessEmpty(gitActor.identifier()), valueUnlessEmpty(gitActor.displayName()));
}
