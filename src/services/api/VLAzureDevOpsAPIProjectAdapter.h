/*
 * Presents one fetched Azure DevOps project through both the account and the organisation
 * interface, so that code written against either can read it. The constructor takes the project by
 * value and moves it into the adapter, and the getters answer from that copy. The two interfaces
 * agree wherever they ask the same thing, because both sets of getters read the same fields and
 * share fullName().
 */
#pragma once

#include "AzureDevOpsAPIProject.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceOrganizationAdapter.h"

// A project, always an organisation: its name is its user name and slug, its collection (a
// server's) its account name and the first part of its full name.
class VLAzureDevOpsAPIProjectAdapter : public VLServiceAccountAdapter, public VLServiceOrganizationAdapter {
public:
    explicit VLAzureDevOpsAPIProjectAdapter(AzureDevOpsAPIProject project)
        : m_project(std::move(project))
    {
    }

    QString serviceAccountID() const override { return m_project.projectID; }
    QString serviceAccountAccountName() const override { return m_project.projectCollectionName; }
    QString serviceAccountUsername() const override { return m_project.name; }
    QString serviceAccountSlug() const override { return m_project.name; }
    QString serviceAccountFullName() const override { return fullName(); }
    QUrl serviceAccountWebURL() const override { return m_project.webURL; }
    VLServiceAccountType serviceAccountType() const override { return VLServiceAccountType::Organization; }

    QString serviceOrganizationID() const override { return m_project.projectID; }
    QString serviceOrganizationAccountName() const override { return m_project.projectCollectionName; }
    QString serviceOrganizationUsername() const override { return m_project.name; }
    QString serviceOrganizationSlug() const override { return m_project.name; }
    QString serviceOrganizationFullName() const override { return fullName(); }
    QUrl serviceOrganizationWebURL() const override { return m_project.webURL; }

private:
    // Joins collection and project with a slash: collection "Main" and project "Web" give
    // "Main/Web". An empty collection gives "Web" alone, since joining regardless would leave a
    // leading slash.
    QString fullName() const
    {
        return m_project.projectCollectionName.isEmpty()
                   ? m_project.name
                   : m_project.projectCollectionName + QLatin1Char('/') + m_project.name;
    }

    AzureDevOpsAPIProject m_project;
};
