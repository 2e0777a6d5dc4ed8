#pragma once

#include <QIcon>
#include <QString>

// The application's own images, shipped with it ("activity_icon_fetch"), and icons of the desktop's
// icon theme that fall back on a shipped image where the theme has none, so that no icon is blank.
class VLImages {
public:
    // Null for a name the application does not ship.
    static QIcon imageNamed(const QString& name);
    static QIcon themeIcon(const QString& themeName, const QString& fallbackImageName);
    // Velto's own icon: the theme's "velto" (installed with the application, or a theme's own
    // drawing of it), else the one shipped.
    static QIcon applicationIcon();
    // The theme's icon of the MIME type, else its generic icon, else the shipped file image.
    static QIcon iconForMimeTypeNamed(const QString& mimeTypeName);
    static QIcon folderIcon();
    static QIcon fileIcon();
};
