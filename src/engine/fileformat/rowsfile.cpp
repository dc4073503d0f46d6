#include "engine/fileformat/rowsfile.h"

#include "engine/document/columns.h"
#include "engine/sheet/sheet.h"

#include <QStringList>

namespace quantor::rowsfile {

namespace {

QString unescape(QStringView field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\' && i + 1 < field.size()) {
            if (field[i + 1] == u'n') {
                out += QStringLiteral("\r\n");
                ++i;
                continue;
            }
            if (field[i + 1] == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

QString escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += QStringLiteral("\\n");
            ++i;
        } else if (c == u'\n' || c == u'\r') {
            out += QStringLiteral("\\n");
        } else if (c == u'\t') {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void read(const QByteArray& data, Sheet& detail) {
    QString text = QString::fromUtf8(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    BulkUpdate bulk(detail);
    if (detail.rowCount() < lines.size() + 1)
        detail.setRowCount(int(lines.size()) + 1);
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = lines[r].split(u'\t');
        for (int c = 0; c < fields.size() && c < detailcol::Remark; ++c)
            if (!fields[c].isEmpty())
                detail.setText(c + 1, r + 1, unescape(fields[c]));
    }
}

QByteArray write(const Sheet& detail) {
    const int cols = std::min(detail.columnCount(), int(detailcol::Count));
    int last = 0;
    for (int r = 1; r < detail.rowCount(); ++r)
        for (int c = 1; c < cols; ++c)
            if (!detail.text(c, r).isEmpty()) {
                last = r;
                break;
            }
    QString out;
    for (int r = 1; r <= last; ++r) {
        int lastField = 0;
        for (int c = 1; c < cols; ++c)
            if (!detail.text(c, r).isEmpty())
                lastField = c;
        for (int c = 1; c <= lastField; ++c) {
            if (c > 1)
                out += u'\t';
            out += escape(detail.text(c, r));
        }
        out += u'\n';
    }
    return out.toUtf8();
}

} // namespace quantor::rowsfile
