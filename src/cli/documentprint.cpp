/*
 * Renders a loaded document for the dump command, either as tab-separated text or as one JSON
 * object. printDocument picks the form. The JSON path writes the pattern and overview record, then
 * both sheets through printJsonSheet, then the notes as plain text read out of their RTF. The text
 * path writes the pattern and overview, then each sheet through printSheet, which stops at the
 * last row holding text and uses readable so that every row prints on one line.
 */
#include "cli/documentprint.h"

#include "cli/json.h"

#include "engine/document/document.h"
#include "engine/fileformat/rtf/rtfreader.h"

#include <algorithm>

namespace quantor::cli {

namespace {

// Writes three arrays in turn (cell texts, notes, comments), each entry as [row, col, text] in
// row-major order; empty strings are skipped, and `first` is reset for each array so that commas
// fall only between entries.
void printJsonSheet(const Sheet& s, QTextStream& out) {
    out << "{\"rows\": " << s.rowCount() << ", \"cols\": " << s.columnCount();
    const char* kinds[] = {"cells", "notes", "comments"};
    for (int k = 0; k < 3; ++k) {
        out << ", \"" << kinds[k] << "\": [";
        bool first = true;
        for (int r = 0; r < s.rowCount(); ++r) {
            for (int c = 0; c < s.columnCount(); ++c) {
                const QString& t = k == 0 ? s.text(c, r) : k == 1 ? s.note(c, r) : s.comment(c, r);
                if (t.isEmpty())
                    continue;
                out << (first ? "" : ", ") << '[' << r << ", " << c << ", " << jsonString(t) << ']';
                first = false;
            }
        }
        out << ']';
    }
    out << '}';
}

// Scans upward from the bottom, never looking at row 0 or column 0, and returns the first row with
// any text; the 0 fallback still lets printSheet print the header row.
int lastUsedRow(const Sheet& s) {
    for (int r = s.rowCount() - 1; r > 0; --r)
        for (int c = 1; c < s.columnCount(); ++c)
            if (!s.text(c, r).isEmpty())
                return r;
    return 0;
}

} // namespace

QString readable(const QString& text) {
    // Fast path: text with no CR, LF or tab comes back unchanged.
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t';
    });
    if (plain)
        return text;
    QString t;
    t.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A CR LF pair becomes a single \n escape, so "a\r\nb" prints as a\nb; a lone CR keeps its
        // own \r escape.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            t += QStringLiteral("\\n");
            ++i;
        } else if (c == u'\n') {
            t += QStringLiteral("\\n");
        } else if (c == u'\r') {
            t += QStringLiteral("\\r");
        } else if (c == u'\t') {
            t += QStringLiteral("\\t");
        } else {
            t += c;
        }
    }
    return t;
}

void printSheet(const Sheet& s, const QString& title, QTextStream& out) {
    out << "== " << title << " (" << s.rowCount() << " rows, " << s.columnCount()
        << " columns)\n";
    const int last = lastUsedRow(s);
    for (int r = 0; r <= last; ++r) {
        // Row 0 gets a fixed header label instead of a number, and column 0 is never printed.
        out << (r == 0 ? QStringLiteral("行") : QString::number(r));
        for (int c = 1; c < s.columnCount(); ++c)
            out << '\t' << readable(s.text(c, r));
        out << '\n';
    }
}

void printDocument(const Document& doc, bool json, QTextStream& out) {
    if (json) {
        out << "{\"pattern\": " << jsonString(doc.patternText)
            << ", \"overview\": " << jsonString(doc.overviewRecord) << ", \"detail\": ";
        printJsonSheet(doc.detail, out);
        out << ", \"summary\": ";
        printJsonSheet(doc.summary, out);
        out << ", \"notesText\": " << jsonString(RtfReader::read(doc.notes).plainText()) << "}\n";
        return;
    }
    out << "pattern\t" << doc.patternText << "\noverview\t" << readable(doc.overviewRecord) << '\n';
    printSheet(doc.detail, QStringLiteral("工程量明细"), out);
    printSheet(doc.summary, QStringLiteral("工程量汇总"), out);
}

} // namespace quantor::cli
