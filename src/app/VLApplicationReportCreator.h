#pragma once

#include <QVariantMap>

// The application's section of a diagnose report.
class VLApplicationReportCreator {
public:
    // {"application": {"version": ..., "environment": ...}}. Values of variables whose names
    // suggest a secret (tokens, passwords, keys) are replaced, since reports are shared.
    QVariantMap createReport() const;
};
