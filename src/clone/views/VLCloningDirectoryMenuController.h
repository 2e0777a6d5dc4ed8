#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class KDOpenPanel;
class QComboBox;
class QFormLayout;
class UserDefaults;

// The default clone folder's pop-up: the home folder, "Development" in it while that folder
// exists and the stored folder, each once, then "Select…", which chooses another in a folder
// panel over the window. A choice is stored under VLUserDefaultsDefaultCloningDirectory at once;
// the pop-up shows the stored folder. Main thread.
class VLCloningDirectoryMenuController : public QObject {
    Q_OBJECT
public:
    struct Directory {
        QString title; // the folder's name
        QString value; // its path
        bool operator==(const Directory&) const = default;
    };
    static constexpr int SelectItemTag = 100;

    explicit VLCloningDirectoryMenuController(QComboBox* popUp, UserDefaults* userDefaults = nullptr);
    ~VLCloningDirectoryMenuController() override;

    // A "Default clone folder:" row with the pop-up, loaded, whose folder panel opens over the
    // window the pop-up is in when it is used.
    static VLCloningDirectoryMenuController* addPopUpRowToForm(QFormLayout& form);

    void reload();
    const QList<Directory>& defaultCloningDirectories() const { return m_defaultCloningDirectories; }
    // The window of the panel; without one "Select…" chooses nothing.
    void setWindow(QWidget* window) { m_window = window; }
    KDOpenPanel* openPanel() const { return m_openPanel.get(); }

private:
    UserDefaults& userDefaults() const;
    QString storedDirectory() const;
    void menuNeedsUpdate();
    void popUpDidChange(int index);
    void selectDefaultCloningDirectory();

    QPointer<QComboBox> m_popUp;
    UserDefaults* m_userDefaults;
    QPointer<QWidget> m_window;
    QList<Directory> m_defaultCloningDirectories;
    std::unique_ptr<KDOpenPanel> m_openPanel;
};
