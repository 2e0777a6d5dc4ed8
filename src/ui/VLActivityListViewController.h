#pragma once

#include "Error.h"
#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// A page of an activity log: the runs in a list, in the order the page's kind gives, the selected
// run's detail below, and Clear, which removes every run that is not running. The selection stays
// on its run across reloads, else the first row is selected. The page follows the log's two
// notifications only while shown; a hidden page notes that it must catch up.
class VLActivityListViewController : public VLViewController {
    Q_OBJECT
public:
    ~VLActivityListViewController() override;

    QTreeWidget* activityList() const;
    QPlainTextEdit* detailView() const;
    void reloadActivities();
    void clearFinishedActivities();

    // The detail lines every kind ends with: its parameters, its error and its output, each block
    // after a blank line.
    static QString detailOfRun(const QVariantMap& parameters, const ErrorPtr& error, const QString& output);

protected:
    // The names the page's widgets and observed notifications go by, and its column titles.
    struct Names {
        const char* list;
        const char* detail;
        const char* clearButton;
        QStringList columnTitles;
        const char* updateNotification;
        const char* progressNotification;
    };
    // One listed run: the activity record, which the selection follows, and its columns' texts.
    struct Row {
        std::shared_ptr<const void> activity;
        QStringList texts;
        bool isRunning = false;
    };

    VLActivityListViewController(Names names, QObject* parent);

    // The runs to list now, filtered and in order.
    virtual QList<Row> listedRows() const = 0;
    virtual QString detailOfActivity(const void* activity) const = 0;
    virtual void removeFinishedActivities() = 0;

    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;

private:
    std::shared_ptr<const void> selectedActivity() const;
    void updateDetail();

    const Names m_names;
    QList<Row> m_rows;
    QPointer<QTreeWidget> m_list;
    QPointer<QPlainTextEdit> m_detail;
    QPointer<QPushButton> m_clearButton;
    bool m_needsReload = true;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
