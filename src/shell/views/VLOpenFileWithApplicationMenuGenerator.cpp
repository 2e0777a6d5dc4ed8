#include "VLOpenFileWithApplicationMenuGenerator.h"

#include "Assert.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLApplicationURLCache.h"
#include "VLMenuItem.h"
#include "VLWorkspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>

namespace {

QString localized(const char* text)
{
    return QCoreApplication::translate("VLOpenFileWithApplicationMenuGenerator", text);
}

QIcon applicationIcon(const QUrl& applicationURL)
{
    const QString name = VLWorkspace::applicationIconNameFromApplicationURL(applicationURL);
    if (name.isEmpty())
        return {};
    return QDir::isAbsolutePath(name) ? QIcon(name) : QIcon::fromTheme(name);
}

// Shared by every menu, so that one that goes while it reads the associations never waits for the
// read (a wait on the main thread serves its events, which would reach the closing menu); the
// read's answer is dropped.
OperationQueue& lookupQueue()
{
    static const std::unique_ptr<OperationQueue> queue =
        std::make_unique<OperationQueue>(QStringLiteral("VLOpenFileWithApplicationMenuGenerator.queue"));
    return *queue;
}

} // namespace

VLOpenFileWithApplicationMenuGenerator::VLOpenFileWithApplicationMenuGenerator()
{
    m_openWithApplicationAction = [this](QAction* sender) {
        if (const auto target = m_target.lock())
            target->openWithApplication(sender);
    };
    m_openWithOtherApplicationAction = [this](QAction* sender) {
        if (const auto target = m_target.lock())
            target->openWithOtherApplication(sender);
    };
    connect(menu(), &QMenu::aboutToShow, this, &VLOpenFileWithApplicationMenuGenerator::update);
}

VLOpenFileWithApplicationMenuGenerator::~VLOpenFileWithApplicationMenuGenerator() = default;

void VLOpenFileWithApplicationMenuGenerator::makeMenuItems()
{
    // Paths that name nothing are left out rather than replaced by a stand-in file.
    QStringList filePaths;
    m_fileURLs.clear();
    for (const QString& path : m_filePaths) {
        if (path.isEmpty())
            continue;
        filePaths.append(path);
        m_fileURLs.append(QUrl::fromLocalFile(path));
    }
    if (filePaths.isEmpty())
        return;
    const VLApplicationURLCache& cache = VLApplicationURLCache::sharedCache();
    const auto cachedDefault = cache.defaultApplicationURLsForFileURLs(m_fileURLs);
    const auto cachedValid = cache.validApplicationURLsForFileURLs(m_fileURLs);
    m_defaultApplicationURL = cachedDefault.value_or(QUrl());
    m_validApplicationURLs = cachedValid.value_or(QList<QUrl>());
    if (cachedDefault && cachedValid && !cachedValid->isEmpty())
        addLoadedMenuItems();
    else
        addMenuItem(VLMenuItem::nullItemWithTitle(localized("Loading"), this));
    loadApplicationInformationForFilePaths(filePaths);
}

void VLOpenFileWithApplicationMenuGenerator::loadApplicationInformationForFilePaths(
    const QStringList& filePaths)
{
    QPointer<VLOpenFileWithApplicationMenuGenerator> generator(this);
    const bool usesFileNames = m_usesFileNames;
    lookupQueue().performBlock([generator, filePaths, usesFileNames] {
        QStringList names;
        for (const QString& path : filePaths)
            names.append(QFileInfo(path).fileName());
        const QUrl defaultApplication = usesFileNames
                                            ? VLWorkspace::defaultApplicationForFileNames(names)
                                            : VLWorkspace::defaultApplicationForFilePaths(filePaths);
        const QList<QUrl> validApplications = usesFileNames
                                                  ? VLWorkspace::allValidApplicationsForFileNames(names)
                                                  : VLWorkspace::allValidApplicationsForFilePaths(filePaths);
        MainQueue::async([generator, defaultApplication, validApplications] {
            if (generator)
                generator->generatorDidLoadDefaultApplicationURL(
                    defaultApplication,
                    validApplications.isEmpty() ? std::nullopt : std::optional(validApplications));
        });
    });
}

void VLOpenFileWithApplicationMenuGenerator::generatorDidLoadDefaultApplicationURL(
    const QUrl& defaultApplicationURL, const std::optional<QList<QUrl>>& validApplicationURLs)
{
    VL_ASSERT_MAIN_THREAD();
    m_defaultApplicationURL = defaultApplicationURL;
    m_validApplicationURLs = validApplicationURLs.value_or(QList<QUrl>());
    VLApplicationURLCache& cache = VLApplicationURLCache::sharedCache();
    if (defaultApplicationURL.isEmpty())
        cache.removeDefaultApplicationURLForFileURLs(m_fileURLs);
    else
        cache.setDefaultApplicationURL(defaultApplicationURL, m_fileURLs);
    if (validApplicationURLs)
        cache.setValidApplicationURLs(*validApplicationURLs, m_fileURLs);
    else
        cache.removeValidApplicationURLsForFileURLs(m_fileURLs);
    removeAllMenuItems();
    addLoadedMenuItems();
}

void VLOpenFileWithApplicationMenuGenerator::addLoadedMenuItems()
{
    addAppMenuItemsForFilePaths(m_filePaths);
    addSeparatorMenuItem();
    addOpenWithOtherAppMenuItemForFilePaths(m_filePaths);
    if (completionHandler())
        completionHandler()(nullptr);
}

void VLOpenFileWithApplicationMenuGenerator::addAppMenuItemsForFilePaths(const QStringList& filePaths)
{
    QList<QAction*> items;
    if (!filePaths.isEmpty()) {
        if (!m_defaultApplicationURL.isEmpty()) {
            QAction* item = applicationMenuItemWithApplicationURL(m_defaultApplicationURL);
            item->setText(item->text() + localized(" (Default)"));
            items << item << makeSeparatorMenuItem();
        }
        QHash<QUrl, QString> names;
        for (const QUrl& application : m_validApplicationURLs)
            names.insert(application, VLWorkspace::applicationNameFromApplicationURL(application));
        std::sort(m_validApplicationURLs.begin(), m_validApplicationURLs.end(),
                  [&names](const QUrl& a, const QUrl& b) {
                      return names.value(a).compare(names.value(b), Qt::CaseInsensitive) < 0;
                  });
        for (const QUrl& application : m_validApplicationURLs)
            if (application.toString() != m_defaultApplicationURL.toString())
                items.append(applicationMenuItemWithApplicationURL(application));
    }
    if (items.isEmpty())
        items.append(VLMenuItem::nullItemWithTitle(localized("<None>"), this));
    addMenuItems(items);
}

void VLOpenFileWithApplicationMenuGenerator::addOpenWithOtherAppMenuItemForFilePaths(
    const QStringList& filePaths)
{
    QAction* item = addMenuItemWithTitle(localized("Other…"), m_openWithOtherApplicationAction);
    item->setEnabled(!filePaths.isEmpty());
}

QAction*
VLOpenFileWithApplicationMenuGenerator::applicationMenuItemWithApplicationURL(const QUrl& applicationURL)
{
    VL_PARAMETER_ASSERT(!applicationURL.isEmpty(), "applicationURL");
    auto* item = new QAction(VLWorkspace::applicationNameFromApplicationURL(applicationURL), this);
    item->setData(applicationURL.toLocalFile());
    item->setIcon(applicationIcon(applicationURL));
    connect(item, &QAction::triggered, item, [this, item] {
        if (m_openWithApplicationAction)
            m_openWithApplicationAction(item);
    });
    return item;
}
