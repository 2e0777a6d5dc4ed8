/*
 * Describes the bar's buttons in one table and derives the rest from it: the default set follows
 * the table's order, and an item is built by comparing a requested identifier with the one formed
 * from each entry's name. The allowed set is written out separately, so a new button needs an
 * entry in both places. A press goes out as the entry's action name with the target given at
 * construction.
 */
#include "VLBookmarksTouchBarController.h"

#include "VLLazyStandardIconEngine.h"
#include "VLTouchBarItem.h"

#include <QStyle>

namespace {

// SP_CustomBase as the image marks an entry without an icon. The label serves as both button title
// and customization label.
struct Button {
    const char* name;
    const char* label;
    QStyle::StandardPixmap image;
    const char* action;
};

// The labels are the bar's own names, not translated.
constexpr Button Buttons[] = {
    {"OpenBookmarkItem", "Open", QStyle::SP_CustomBase, "openBookmark:"},
    {"DeleteBookmarksItem", "Delete", QStyle::SP_TrashIcon, "deleteBookmarks:"},
    {"AddRepositoryItem", "Add", QStyle::SP_FileDialogNewFolder, "addBookmark:"},
    {"OpenInFinderItem", "Open in Finder", QStyle::SP_DirOpenIcon, "openInFinder:"},
    {"OpenInTerminalItem", "Open in Terminal", QStyle::SP_ComputerIcon, "openInTerminal:"},
};

} // namespace

// "OpenBookmarkItem" yields an identifier ending in "OpenBookmarkItemIdentifier", so callers pass
// the name without that suffix.
QString VLBookmarksTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Bookmarks.%1Identifier").arg(QLatin1String(name));
}

QString VLBookmarksTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLBookmarksTouchBarController::defaultItemIdentifiers() const
{
    QStringList identifiers;
    for (const Button& button : Buttons)
        identifiers.append(identifier(button.name));
    return identifiers;
}

// Each name must match a table entry exactly, or makeItemForIdentifier returns null for it.
QStringList VLBookmarksTouchBarController::customizationAllowedItemIdentifiers() const
{
    return {identifier("AddRepositoryItem"), identifier("OpenBookmarkItem"), identifier("DeleteBookmarksItem"),
            identifier("OpenInFinderItem"), identifier("OpenInTerminalItem")};
}

VLTouchBarItem* VLBookmarksTouchBarController::makeItemForIdentifier(const QString& id)
{
    for (const Button& button : Buttons) {
        if (id != identifier(button.name))
            continue;
        // Open is a titled button alone; the others show their image beside it, read when first
        // drawn: the strip is made hidden with the window.
        const QIcon image = button.image == QStyle::SP_CustomBase
                                ? QIcon()
                                : VLLazyStandardIconEngine::icon(button.image);
        auto* item = new VLTouchBarItem(id, QString::fromLatin1(button.label), image,
                                        QString::fromLatin1(button.action), m_target);
        item->setCustomizationLabel(QString::fromLatin1(button.label));
        return item;
    }
    return nullptr;
}
