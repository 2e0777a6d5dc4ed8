#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>

// Looks for a conflict marker line that names a side (seven '<', '|' or '>', a blank and at least
// one more character before the line ends) in data given piece by piece, so that a file is never held whole.
// Text in an ASCII-compatible encoding is scanned as bytes, UTF-16 (by its byte-order mark) decoded first;
// data that holds a NUL byte is binary and has no markers.
class VLGitMergeMarkerScanner {
public:
    void addData(QByteArrayView data);
    // After the last piece.
    bool hasMarkers() const;

private:
    void scan(QByteArrayView text);

    // Up to the byte-order mark's two bytes, until it is known whether there is one.
    QByteArray m_start;
    bool m_knowsEncoding = false;
    bool m_isUtf16 = false;
    QStringDecoder m_decoder;
    // The end of what was scanned, where a marker may have begun.
    QByteArray m_tail;
    bool m_foundMarker = false;
    bool m_isBinary = false;
};
