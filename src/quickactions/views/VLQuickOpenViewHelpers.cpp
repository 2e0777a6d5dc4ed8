/*
 * Turns a quick-open item into its row's icon and its location text. Both functions only read the
 * item and keep no state.
 */
#include "VLQuickOpenViewHelpers.h"

#include "VLQuickOpenItem.h"
#include "VLQuickOpenViewStyles.h"
#include "VLViewStyles.h"

#include <QDir>

QIcon VLQuickOpenViewHelpers::imageForQuickOpenItem(const VLQuickOpenItem& item)
{
    if (item.type() != VLQuickOpenItemType::LocalRepository)
        return {};
    const auto& styles = VLViewStyles::styles<VLQuickOpenViewStyles>();
    return item.isBookmarked() ? styles.bookmarkImage : styles.localRepositoryImage;
}

QString VLQuickOpenViewHelpers::repositoryLocationForQuickOpenItem(const VLQuickOpenItem& item)
{
    const QUrl& url = item.repositoryURL();
    if (!url.isLocalFile())
        return url.toString();
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString home = QDir::cleanPath(QDir::homePath());
    if (path == home)
        return QStringLiteral("~");
    // The added slash keeps siblings out: with home /home/ann, /home/ann/x becomes ~/x while
    // /home/anna/x stays whole.
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}
