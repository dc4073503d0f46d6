#include "engine/fileformat/rowsfile.h"

#include "engine/document/columns.h"
#include "engine/fileformat/utf8.h"
#include "engine/sheet/sheet.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace quantor::rowsfile {

namespace {

// Both escapes are ASCII, so they are undone on the UTF-8 bytes.
QByteArray unescape(QByteArrayView field) {
    QByteArray out;
    out.reserve(field.size() + 1);
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            if (field[i + 1] == 'n') {
                out += "\r\n";
                ++i;
                continue;
            }
            if (field[i + 1] == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

constexpr QByteArrayView Bom("\xEF\xBB\xBF", 3);

// Units, marks, codes and places repeat from row to row: equal fields of a
// column share one text instead of one copy per row. The table of a column
// stops growing at a bound, and a full table that mostly misses (a column of
// formulas or names) is no longer looked into.
class FieldTexts {
public:
    QString text(QByteArrayView field) {
        if (field.size() > MaxShared || !m_worthLooking)
            return decode(field);
        const auto it = m_texts.constFind(field);
        if (it != m_texts.constEnd()) {
            ++m_hits;
            return it.value();
        }
        QString t = decode(field);
        if (m_texts.size() < MaxEntries)
            m_texts.insert(field, t);
        else if (++m_missesWhenFull > m_hits)
            m_worthLooking = false;
        return t;
    }

private:
    static constexpr qsizetype MaxShared = 64;
    static constexpr qsizetype MaxEntries = 4096;

    static QString decode(QByteArrayView field) {
        if (!field.contains('\\'))
            return fromUtf8KeepingMarks(field);
        return fromUtf8KeepingMarks(unescape(field));
    }

    QHash<QByteArrayView, QString> m_texts; // views into the file's bytes
    qint64 m_hits = 0, m_missesWhenFull = 0;
    bool m_worthLooking = true;
};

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

// Most texts hold no backslash, line break or tab: their UTF-8 goes in as it is.
void appendEscaped(QByteArray& out, const QString& text) {
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\\' || c == u'\r' || c == u'\n' || c == u'\t';
    });
    out += plain ? text.toUtf8() : escape(text).toUtf8();
}

} // namespace

void read(const QByteArray& data, Sheet& detail) {
    // Read line by line from the bytes: no copy of the whole file as text.
    QByteArrayView rest(data);
    if (rest.startsWith(Bom))
        rest = rest.sliced(3);
    std::vector<QByteArrayView> lines;
    lines.reserve(size_t(rest.count('\n')) + 1);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (end >= 0 && line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().isEmpty())
        lines.pop_back();

    BulkUpdate bulk(detail);
    if (detail.rowCount() < qsizetype(lines.size()) + 1)
        detail.setRowCount(int(lines.size()) + 1);
    std::array<FieldTexts, detailcol::Remark> texts;
    for (size_t r = 0; r < lines.size(); ++r) {
        QByteArrayView line = lines[r];
        for (int c = 0; c < detailcol::Remark; ++c) {
            const qsizetype tab = line.indexOf('\t');
            const QByteArrayView field = tab < 0 ? line : line.first(tab);
            if (!field.isEmpty())
                detail.setText(c + 1, int(r) + 1, texts[size_t(c)].text(field));
            if (tab < 0)
                break;
            line = line.sliced(tab + 1);
        }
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
    // UTF-8 cell by cell: no text of the whole sheet held beside its bytes.
    QByteArray out;
    for (int r = 1; r <= last; ++r) {
        int lastField = 0;
        for (int c = 1; c < cols; ++c)
            if (!detail.text(c, r).isEmpty())
                lastField = c;
        for (int c = 1; c <= lastField; ++c) {
            if (c > 1)
                out += '\t';
            appendEscaped(out, detail.text(c, r));
        }
        out += '\n';
    }
    // A text that starts the file with a byte-order mark gets one more,
    // which the reader takes for the file's own.
    if (out.startsWith(Bom))
        out.prepend(Bom.data(), Bom.size());
    return out;
}

} // namespace quantor::rowsfile
