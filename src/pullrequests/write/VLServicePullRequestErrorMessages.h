#pragma once

#include "VLServicePullRequestWriteInfo.h"

#include <QStringList>
#include <optional>

// The texts of a failed write: a message for every code, and an informative text for the codes
// that tell more (13 permission, 14 not found, 15 refused by validation, 16 sent but unanswered,
// which may have been carried out). The validation lines already carry their bullets.
namespace VLServicePullRequestErrorMessages {

QString messageText(int errorCode, const VLServicePullRequestWriteInfo& info);
std::optional<QString> informativeText(int errorCode, const QString& errorMessage,
                                       const QStringList& validationErrorMessages,
                                       const VLServicePullRequestWriteInfo& info);

} // namespace VLServicePullRequestErrorMessages
