#pragma once

#include "VLApplicationInitializing.h"

#include <QString>

// The crash-report stand-in: a run that ends without quitting leaves its marker behind, and the next
// start keeps a report of it in the "CrashReports" folder of the application data, which holds the
// newest 20 reports. Nothing is sent.
class VLCrashReportsInitializer : public VLApplicationInitializing {
public:
    // The application data folder unless given (tests).
    explicit VLCrashReportsInitializer(QString dataDirectory = {});

    bool initialize(ErrorPtr* error) override;
    void uninitialize() override;

    QString reportsDirectory() const;

private:
    QString markerPath() const;
    void removeOldestReports() const;
    QString m_dataDirectory;
};
