#pragma once

#include <QLabel>
#include <QUrl>

// Warns under a sheet's fields that the server is reached over plain HTTP. It takes room only while
// it shows; placed below the last field, it moves no field as the user types the address.
class VLInsecureHostWarningLabel : public QLabel {
    Q_OBJECT
public:
    explicit VLInsecureHostWarningLabel(QWidget* parent = nullptr);

    // Shown exactly while the typed address is a plain HTTP one.
    void updateWithURLString(const QString& text);
};
