#pragma once

#include <QVariantMap>

// The application's section of a diagnose report.
class VLApplicationReportCreator {
public:
    // {"application": {"version": ..., "environment": ...}}. Reports are shared: only variables
    // that help a diagnosis (locale, display, desktop, folders, which git and helpers run) keep
    // their values; every other one is only named.
    QVariantMap createReport() const;
};
