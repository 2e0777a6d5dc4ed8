/*
 * Turns one JSON object into a project record, taking its page address from the nested web link.
 */
#include "AzureDevOpsAPIProject.h"

std::optional<AzureDevOpsAPIProject> AzureDevOpsAPIProject::fromJSON(const QJsonObject& object)
{
    AzureDevOpsAPIProject project;
    project.projectID = object.value(QLatin1String("id")).toString();
    project.name = object.value(QLatin1String("name")).toString();
    // Both are required; a missing or non-text value reads as empty and drops the project. A
    // missing link merely leaves the address empty.
    if (project.projectID.isEmpty() || project.name.isEmpty())
        return std::nullopt;
    project.webURL = QUrl(object.value(QLatin1String("_links"))
                              .toObject()
                              .value(QLatin1String("web"))
                              .toObject()
                              .value(QLatin1String("href"))
                              .toString());
    return project;
}
