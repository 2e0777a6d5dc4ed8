#pragma once

#include "VLMenuGenerator.h"

#include <QStringList>
#include <QUrl>
#include <memory>

// Receives the commands of an "Open With" menu.
class VLOpenFileWithApplicationTarget {
public:
    virtual ~VLOpenFileWithApplicationTarget() = default;
    // The item's represented object is the path of the application's desktop entry.
    virtual void openWithApplication(QAction* sender) = 0;
    virtual void openWithOtherApplication(QAction* sender) = 0;
};

// The "Open With" submenu of files: the default application with " (Default)", the other
// applications that open all the files in name order, and "Other…". Each time the menu is about
// to show it shows the cached answer for these file types (or "Loading") at once and asks again
// on a queue every menu shares.
class VLOpenFileWithApplicationMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    VLOpenFileWithApplicationMenuGenerator();
    ~VLOpenFileWithApplicationMenuGenerator() override;

    // The paths name files that need not exist (files of other revisions).
    bool usesFileNames() const { return m_usesFileNames; }
    void setUsesFileNames(bool usesFileNames) { m_usesFileNames = usesFileNames; }
    QStringList filePaths() const { return m_filePaths; }
    void setFilePaths(const QStringList& filePaths) { m_filePaths = filePaths; }
    void setTarget(std::weak_ptr<VLOpenFileWithApplicationTarget> target) { m_target = std::move(target); }
    // Replace the target's commands.
    void setOpenWithApplicationAction(Action action) { m_openWithApplicationAction = std::move(action); }
    void setOpenWithOtherApplicationAction(Action action)
    {
        m_openWithOtherApplicationAction = std::move(action);
    }

    QUrl defaultApplicationURL() const { return m_defaultApplicationURL; }
    QList<QUrl> validApplicationURLs() const { return m_validApplicationURLs; }

protected:
    void makeMenuItems() override;

private:
    void addLoadedMenuItems();
    void addAppMenuItemsForFilePaths(const QStringList& filePaths);
    void addOpenWithOtherAppMenuItemForFilePaths(const QStringList& filePaths);
    QAction* applicationMenuItemWithApplicationURL(const QUrl& applicationURL);
    void loadApplicationInformationForFilePaths(const QStringList& filePaths);
    void generatorDidLoadDefaultApplicationURL(const QUrl& defaultApplicationURL,
                                               const std::optional<QList<QUrl>>& validApplicationURLs);

    bool m_usesFileNames = false;
    QStringList m_filePaths;
    std::weak_ptr<VLOpenFileWithApplicationTarget> m_target;
    Action m_openWithApplicationAction;
    Action m_openWithOtherApplicationAction;
    QUrl m_defaultApplicationURL;
    QList<QUrl> m_validApplicationURLs;
    QList<QUrl> m_fileURLs;
};
