#include "VLUserPreferencesUpdatesViewController.h"

#include "UserDefaults.h"
#include "VLUserPreferencesApplicationServices.h"
#include "VLWindowObserver.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

VLUserPreferencesUpdatesViewController::VLUserPreferencesUpdatesViewController(QObject* parent)
    : VLViewController(parent)
{
    setIdentifier(QStringLiteral("VLUserPreferencesUpdatesViewController"));
}

QWidget* VLUserPreferencesUpdatesViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(40, 20, 40, 20);
    auto* form = new QFormLayout;
    m_releaseChannelPopUp = new QComboBox(view);
    m_releaseChannelPopUp->setObjectName(QStringLiteral("releaseChannelPopUp"));
    connect(m_releaseChannelPopUp, &QComboBox::activated, this, [this](int index) {
        const QString key = VLUserPreferencesApplicationServices::shared().releaseChannelKey;
        if (!key.isEmpty())
            userDefaults().setValue(key, m_releaseChannelPopUp->itemData(index));
    });
    form->addRow(tr("Release channel:"), m_releaseChannelPopUp);
    m_updateIntervalPopUp = new QComboBox(view);
    m_updateIntervalPopUp->setObjectName(QStringLiteral("updateIntervalPopUp"));
    connect(m_updateIntervalPopUp, &QComboBox::activated, this, [this](int index) {
        const QString key = VLUserPreferencesApplicationServices::shared().checkIntervalKey;
        if (!key.isEmpty())
            userDefaults().setValue(key, m_updateIntervalPopUp->itemData(index));
    });
    form->addRow(tr("Check for updates:"), m_updateIntervalPopUp);
    m_lastUpdateCheckDateLabel = new QLabel(view);
    m_lastUpdateCheckDateLabel->setObjectName(QStringLiteral("lastUpdateCheckDateLabel"));
    form->addRow(tr("Last check:"), m_lastUpdateCheckDateLabel);
    layout->addLayout(form);
    layout->addStretch();
    return view;
}

void VLUserPreferencesUpdatesViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    loadReleaseChannels();
    loadUpdateIntervals();
    loadLastUpdatedValue();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
}

void VLUserPreferencesUpdatesViewController::viewWillDisappear()
{
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    VLViewController::viewWillDisappear();
}

void VLUserPreferencesUpdatesViewController::windowDidBecomeMain(const Notification&)
{
    loadLastUpdatedValue();
    loadReleaseChannels();
}

void VLUserPreferencesUpdatesViewController::loadReleaseChannels()
{
    const VLUserPreferencesApplicationServices& services = VLUserPreferencesApplicationServices::shared();
    m_releaseChannelPopUp->clear();
    if (!services.releaseChannels)
        return;
    const QString stored = userDefaults().stringForKey(services.releaseChannelKey);
    for (const auto& channel : services.releaseChannels()) {
        m_releaseChannelPopUp->addItem(channel.displayTitle, channel.name);
        if (channel.name == stored)
            m_releaseChannelPopUp->setCurrentIndex(m_releaseChannelPopUp->count() - 1);
    }
}

void VLUserPreferencesUpdatesViewController::loadUpdateIntervals()
{
    const QString key = VLUserPreferencesApplicationServices::shared().checkIntervalKey;
    m_updateIntervalPopUp->clear();
    const QVariant value = key.isEmpty() ? QVariant() : userDefaults().value(key);
    const qint64 stored = value.toLongLong();
    bool isListed = false;
    for (const auto& [title, seconds] : {std::pair{"Hourly", 3600}, {"Daily", 86400}, {"Weekly", 604800}}) {
        m_updateIntervalPopUp->addItem(QString::fromLatin1(title), seconds);
        if (seconds == stored) {
            m_updateIntervalPopUp->setCurrentIndex(m_updateIntervalPopUp->count() - 1);
            isListed = true;
        }
    }
    // An interval edited into the settings file is the one the checks keep (0 turns them off): it
    // read "Hourly", the first choice, whatever it was.
    if (isListed || !value.isValid())
        return;
    m_updateIntervalPopUp->addItem(
        stored > 0 ? tr("Every %1 seconds (set by hand)").arg(stored) : tr("Never (set by hand)"), stored);
    m_updateIntervalPopUp->setCurrentIndex(m_updateIntervalPopUp->count() - 1);
}

void VLUserPreferencesUpdatesViewController::loadLastUpdatedValue()
{
    const VLUserPreferencesApplicationServices& services = VLUserPreferencesApplicationServices::shared();
    const QDateTime date = services.lastUpdateCheckDate ? services.lastUpdateCheckDate() : QDateTime();
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    m_lastUpdateCheckDateLabel->setText(
        date.isValid() ? locale.toString(local.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                             locale.toString(local.time(), QLocale::ShortFormat)
                       : tr("Never"));
}
