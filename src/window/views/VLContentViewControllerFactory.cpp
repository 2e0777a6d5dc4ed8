/*
 * Keeps a table from navigation identifier to factory and makes a window's content views from it,
 * with a titled placeholder as the fallback. Areas register on the shared instance, and
 * makeViewController looks the identifier up at each call, so a change in registration affects
 * only views made afterwards. The same table decides whether file view commands can be performed,
 * while placeholder titles come from a fixed list of their own.
 */
#include "VLContentViewControllerFactory.h"

#include "VLPlaceholderViewController.h"

#include <QCoreApplication>

VLContentViewControllerFactory& VLContentViewControllerFactory::sharedFactory()
{
    static VLContentViewControllerFactory factory;
    return factory;
}

void VLContentViewControllerFactory::registerFactory(const QString& navigationIdentifier, Factory factory)
{
    // Inserting under an identifier already present replaces its factory, so the last registration
    // wins.
    m_factories.insert(navigationIdentifier, std::move(factory));
}

void VLContentViewControllerFactory::unregisterFactory(const QString& navigationIdentifier)
{
    m_factories.remove(navigationIdentifier);
}

std::unique_ptr<VLNavigableViewController>
VLContentViewControllerFactory::makeViewController(const QString& navigationIdentifier) const
{
    if (const auto factory = m_factories.constFind(navigationIdentifier); factory != m_factories.constEnd()) {
        // A factory may return null; control then falls through to the placeholder, so callers get
        // a controller either way.
        if (auto controller = (*factory)())
            return controller;
    }
    return std::make_unique<VLPlaceholderViewController>(navigationIdentifier,
                                                         placeholderTitle(navigationIdentifier));
}

bool VLContentViewControllerFactory::hasFactory(const QString& navigationIdentifier) const
{
    // Tells only that a factory is registered, without running it; one that returns null still
    // counts here.
    return m_factories.contains(navigationIdentifier);
}

bool VLContentViewControllerFactory::canPerformFileViewAction(const QString& action)
{
    // Several commands share one view, so registering "mainView.Repository.Blame" enables five of
    // them at once, while "showFileHistory:" waits for "mainView.Repository.FileHistory". The keys
    // include the trailing colon and must match the action exactly: "blame" without it is not
    // found and counts as any other command.
    static const QHash<QString, QString> views{
        {QStringLiteral("rawFileAtRevision:"), QStringLiteral("mainView.Repository.Blame")},
        {QStringLiteral("showRawFile:"), QStringLiteral("mainView.Repository.Blame")},
        {QStringLiteral("blame:"), QStringLiteral("mainView.Repository.Blame")},
        {QStringLiteral("blameAtRevision:"), QStringLiteral("mainView.Repository.Blame")},
        {QStringLiteral("showBlameView:"), QStringLiteral("mainView.Repository.Blame")},
        {QStringLiteral("showFileHistory:"), QStringLiteral("mainView.Repository.FileHistory")},
    };
    const auto view = views.constFind(action);
    // The order matters: an unlisted action yields true before the iterator is dereferenced, which
    // would be invalid at the end of the table.
    return view == views.constEnd() || sharedFactory().hasFactory(*view);
}

QString VLContentViewControllerFactory::placeholderTitle(const QString& navigationIdentifier)
{
    // The table is built once, so it stores the untranslated source texts; QT_TRANSLATE_NOOP only
    // marks them for extraction. Translating at each call lets a title follow a translator
    // installed after the first use.
    static const QHash<QString, const char*> titles{
        {QStringLiteral("mainView.Bookmarks"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Repositories")},
        {QStringLiteral("mainView.Services"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Services")},
        {QStringLiteral("mainView.Repository.WorkingCopy"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Working Copy")},
        {QStringLiteral("mainView.Repository.History"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "History")},
        {QStringLiteral("mainView.Repository.Stashes"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Stashes")},
        {QStringLiteral("mainView.Repository.Reflog"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Reflog")},
        {QStringLiteral("mainView.Repository.PullRequests"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Pull Requests")},
        {QStringLiteral("mainView.Repository.Settings"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Repository Settings")},
        {QStringLiteral("mainView.Repository.RemoteSettings"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Remote Settings")},
        {QStringLiteral("mainView.Repository.SubmoduleSettings"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Submodule Settings")},
        {QStringLiteral("mainView.Repository.FileHistory"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "File History")},
        {QStringLiteral("mainView.Repository.Blame"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Blob")},
        {QStringLiteral("mainView.Repository.Tree"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Tree")},
        {QStringLiteral("mainView.Repository.Commit"),
         QT_TRANSLATE_NOOP("VLContentViewControllerFactory", "Commit")},
    };
    // An identifier missing from the table gives a null pointer, and the identifier itself then
    // serves as the title: "mainView.Repository.Tree" yields the translation of "Tree", while
    // "mainView.Example" comes back unchanged.
    const char* title = titles.value(navigationIdentifier);
    // The context must equal the one in the QT_TRANSLATE_NOOP entries, or the lookup finds no
    // translation and shows the source text.
    return title ? QCoreApplication::translate("VLContentViewControllerFactory", title)
                 : navigationIdentifier;
}
