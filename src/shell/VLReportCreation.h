#pragma once

#include <QVariantMap>

// One section of a diagnose report: a dictionary of one or more top-level keys.
class VLReportCreation {
public:
    virtual ~VLReportCreation() = default;
    virtual QVariantMap createReport() const = 0;
};
