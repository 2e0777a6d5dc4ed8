#pragma once

#include "VLPathControlDelegate.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

// A row of path items, one per path component of its URL after the root, with a divider
// between neighbours; one item may be active (highlighted).
class VLPathControl : public QWidget {
    Q_OBJECT
public:
    explicit VLPathControl(QWidget* parent = nullptr);

    // "pathcontrol://nav/"
    static const QUrl& baseURL();

    QUrl URL() const { return m_url; }
    void setURL(const QUrl& url);
    void setDelegate(VLPathControlDelegate* delegate) { m_delegate = delegate; }

    int numberOfItems() const { return int(m_items.size()); }
    QString titleOfItemAtIndex(int index) const;
    int activeIndex() const { return m_activeIndex; }
    // An index past the items leaves the active item as it is.
    void activatePathComponentAtIndex(int index);
    void activateLastPathComponent();
    void deactivateActivePathComponent();

private:
    void rebuild();
    void updateActiveItem();

    QHBoxLayout* m_layout;
    QList<QToolButton*> m_items;
    // Whole, as the delegate gave them; a long one shows cut.
    QStringList m_titles;
    QUrl m_url;
    VLPathControlDelegate* m_delegate = nullptr;
    int m_activeIndex = -1;
};
