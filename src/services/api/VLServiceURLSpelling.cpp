/*
 * Decides whether an address can be stored as it stands or must go through QUrl. The text is cut
 * into scheme, host, port and path, each part has its own test, and the first that fails ends the
 * check. Failing is no error: it only sends the text the slower way, so a doubtful form may be
 * refused but must not be let through.
 */
#include "VLServiceURLSpelling.h"

namespace {

bool isLowerAlphanumeric(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number up to the limit, without leading zeros.
bool isPlainNumber(QStringView digits, int limit)
{
    // At most five digits get past here, so the value below stays within 99999 and cannot
    // overflow. "0" passes; "" and "080" do not.
    if (digits.isEmpty() || digits.size() > 5 || (digits.size() > 1 && digits[0] == u'0'))
        return false;
    int value = 0;
    for (const QChar c : digits) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= limit;
}

// Labels of lower-case letters, digits and inner "-" (no "xn--" one), or a dotted quad of plain
// decimals up to 255: a URL would neither case nor convert it. Read in one pass, as it is read
// for every fetched address.
bool isPlainHost(QStringView host)
{
    if (host.isEmpty())
        return false;
    // Without a dot lastIndexOf gives -1, so the only label starts at 0. A last label that begins
    // with a digit has the whole host read as a dotted quad: "a.1b" fails at "a".
    const qsizetype lastLabel = host.lastIndexOf(u'.') + 1;
    if (lastLabel < host.size() && isDigit(host[lastLabel])) {
        int labels = 0;
        qsizetype start = 0;
        // Runs one step past the end so that the last number is tested too; "1.2.3" gets through
        // the loop but counts only three labels.
        for (qsizetype at = 0; at <= host.size(); ++at) {
            if (at < host.size() && host[at] != u'.')
                continue;
            if (!isPlainNumber(host.sliced(start, at - start), 255))
                return false;
            ++labels;
            start = at + 1;
        }
        return labels == 4;
    }
    qsizetype start = 0;
    for (qsizetype at = 0; at <= host.size(); ++at) {
        if (at < host.size() && host[at] != u'.') {
            if (!isLowerAlphanumeric(host[at]) && host[at] != u'-')
                return false;
            continue;
        }
        const QStringView label = host.sliced(start, at - start);
        // The empty test comes first because front() and back() need a character; it also refuses
        // "a..b" and a trailing dot.
        if (label.isEmpty() || label.front() == u'-' || label.back() == u'-' ||
            (label.size() >= 4 && label[0] == u'x' && label[1] == u'n' && label[2] == u'-' &&
             label[3] == u'-'))
            return false;
        start = at + 1;
    }
    return true;
}

// Letters, digits, "-", ".", "_", "~" and "/".
bool isPlainPath(QStringView path)
{
    for (const QChar c : path)
        if (!isLowerAlphanumeric(c) && !(c >= u'A' && c <= u'Z') && c != u'-' && c != u'.' && c != u'_' &&
            c != u'~' && c != u'/')
            return false;
    return true;
}

} // namespace

bool VLServiceURLSpelling::isPlainHTTPAddress(QStringView text)
{
    qsizetype at = 0;
    if (text.startsWith(u"https://"))
        at = 8;
    else if (text.startsWith(u"http://"))
        at = 7;
    else
        return false;
    const qsizetype hostStart = at;
    while (at < text.size() && text[at] != u':' && text[at] != u'/')
        ++at;
    if (!isPlainHost(text.sliced(hostStart, at - hostStart)))
        return false;
    if (at < text.size() && text[at] == u':') {
        const qsizetype portStart = ++at;
        while (at < text.size() && text[at] != u'/')
            ++at;
        if (!isPlainNumber(text.sliced(portStart, at - portStart), 65535))
            return false;
    }
    return at == text.size() || isPlainPath(text.sliced(at));
}

QString VLServiceURLSpelling::storedSpelling(const QUrl& url)
{
    return url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded);
}

QString VLServiceURLSpelling::storedSpelling(const QString& text)
{
    if (isPlainHTTPAddress(text))
        return text;
    return storedSpelling(QUrl(text));
}
