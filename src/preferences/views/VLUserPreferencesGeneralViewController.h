#pragma once

#include "VLViewController.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <memory>

class KDOpenPanel;
class QComboBox;
class QFormLayout;

// The General pane: ten pop-ups, each storing the chosen option's value under its user-defaults
// key at once and showing the option of the stored value.
class VLUserPreferencesGeneralViewController : public VLViewController {
    Q_OBJECT
public:
    struct Option {
        QString title;
        QVariant value;
    };

    explicit VLUserPreferencesGeneralViewController(QObject* parent = nullptr);
    ~VLUserPreferencesGeneralViewController() override;

    // The terminals of the fixed list that are on PATH, in that order, by program name.
    static QList<Option> installedTerminalApplications();
    // A date three days back, as a short date and as relative text.
    static QList<Option> historyDateFormats();

    KDOpenPanel* openPanel() const { return m_openPanel.get(); }

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;

private:
    QComboBox* addPopUp(QFormLayout* form, const QString& label, const char* name, const char* key,
                        const QList<Option>& options);
    void selectStoredValue(QComboBox* popUp, const char* key);
    void reloadDefaultCloningDirectories();
    void chooseCloningDirectory();

    std::unique_ptr<KDOpenPanel> m_openPanel;
    QList<std::pair<QPointer<QComboBox>, const char*>> m_popUps;
    QPointer<QComboBox> m_cloningDirectoryPopUp;
};
