#include "VLGitMergeConflictInfo.h"

#include <QStringDecoder>

namespace {

// Seven '>' anywhere in a line, a blank and at least one more character before the line ends.
bool hasClosingMarker(const QByteArray& text)
{
    static const QByteArray marker(7, '>');
    for (qsizetype index = text.indexOf(marker); index >= 0; index = text.indexOf(marker, index + 1)) {
        const qsizetype after = index + marker.size();
        if (after + 1 < text.size() && text.at(after) == ' ' && text.at(after + 1) != '\n' &&
            text.at(after + 1) != '\r')
            return true;
    }
    return false;
}

} // namespace

bool VLGitMergeConflictInfo::containsMergeMarkers(const QByteArray& data)
{
    if (data.startsWith("\xff\xfe") || data.startsWith("\xfe\xff")) {
        QStringDecoder decoder(QStringDecoder::Utf16);
        const QString text = decoder(data);
        return !decoder.hasError() && hasClosingMarker(text.toUtf8());
    }
    // Text that holds a NUL byte is binary, and binary data has no markers.
    return !data.contains('\0') && hasClosingMarker(data);
}
