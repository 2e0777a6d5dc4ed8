#pragma once

#include "Error.h"
#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// A page of an activity log: the runs in a list, in the order the page's kind gives, the selected
// run's detail below, and Clear, which removes every run that is not running. The selection stays
// on its runs across reloads and is never empty while there are runs: the first row at first, the
// next one when the selected runs go. The detail shows the one selected run; text that only grew
// is appended, so the reader keeps their place. The page follows the log's two notifications only while shown; a
// hidden page notes that it must catch up.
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
    // What tells one page from another: the names its widgets and observed notifications go by, its
    // column titles, whether several runs can be selected at once, and whether the detail follows a
    // growing output to its end (until the user scrolls away from the end, and again once back).
    struct Kind {
        const char* list;
        const char* detail;
        const char* clearButton;
        QStringList columnTitles;
        const char* updateNotification;
        const char* progressNotification;
        bool selectsSeveralRuns = false;
        bool followsOutput = false;
    };
    // One listed run: the activity record, which the selection follows, and its columns' texts; a
    // row that stands out has the warning background. The first column's tool tip is its text
    // unless the row gives a fuller one.
    struct Row {
        std::shared_ptr<const void> activity;
        QStringList texts;
        bool isRunning = false;
        bool standsOut = false;
        QString toolTip = {};
    };

    VLActivityListViewController(Kind kind, QObject* parent);

    // The runs to list now, filtered and in order.
    virtual QList<Row> listedRows() const = 0;
    virtual QString detailOfActivity(const void* activity) const = 0;
    virtual void removeFinishedActivities() = 0;
    // After a reload put the rows in, before the selection's detail is updated.
    virtual void rowsDidLoad() {}
    // A run's progress changed: the whole list again unless the page updates less.
    virtual void activitiesDidProgress();
    // Clear is enabled while a listed run is not running; a page's own buttons follow the selection.
    virtual void updateButtons();

    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void viewWillAppear() override;
    void viewDidDisappear() override;

    const QList<Row>& rows() const { return m_rows; }
    QList<Row> selectedRows() const;
    // A button of the page's own, left of Clear; from the page's loadView, after the base's.
    QPushButton* addButton(const QString& title, const char* objectName);
    void updateDetail();

private:
    const Kind m_kind;
    QList<Row> m_rows;
    QPointer<QTreeWidget> m_list;
    QPointer<QPlainTextEdit> m_detail;
    QPointer<QHBoxLayout> m_buttons;
    QPointer<QPushButton> m_clearButton;
    // What the detail shows, kept so that each progress compares with it instead of reading the
    // whole document back (5 MB of output read back at each update took seconds).
    QString m_shownDetail;
    std::shared_ptr<const void> m_shownActivity;
    // False once the user moved the detail's scroller away from the end.
    bool m_followsOutput = true;
    bool m_isReloading = false;
    bool m_needsReload = true;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
