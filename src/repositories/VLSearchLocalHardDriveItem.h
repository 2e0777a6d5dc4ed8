#pragma once

#include <QString>
#include <QUrl>
#include <memory>

class VLGitRepository;

// One row of the list of repositories found on disk: the folder's name over its path, with the
// user's tick; a preselected row counts as ticked whatever the user does.
class VLSearchLocalHardDriveItem {
public:
    explicit VLSearchLocalHardDriveItem(const QString& filePath);
    static VLSearchLocalHardDriveItem itemWithRepository(const VLGitRepository& repository);

    const QString& repositoryName() const { return m_repositoryName; }
    const QString& repositoryPath() const { return m_repositoryPath; }
    QUrl repositoryURL() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    bool operator==(const VLSearchLocalHardDriveItem& other) const { return m_repositoryPath == other.m_repositoryPath; }

private:
    QString m_repositoryName;
    QString m_repositoryPath;
    bool m_selected = false;
};
