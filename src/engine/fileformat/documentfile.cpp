#include "engine/fileformat/documentfile.h"

#include "engine/app/backups.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/fileformat/atomicfile.h"
#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/gbk.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/sheet/numberformat.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <limits>
#include <optional>

namespace quantor {

namespace {

constexpr long double CurrentVersion = 1.83L;
constexpr qsizetype VersionOffset = 14; // after "KelvoXFileAZ" and two characters

void appendI32(QByteArray& out, qint32 v) {
    uchar b[4];
    qToLittleEndian(v, b);
    out.append(reinterpret_cast<const char*>(b), 4);
}

// Appends tag, a length placeholder and whatever `fill` appends, then
// patches the length. False when the section outgrows an i32 length.
template <typename Fill>
bool appendSection(QByteArray& out, const char* tag, Fill fill) {
    out.append(tag, 2);
    const qsizetype lengthAt = out.size();
    appendI32(out, 0);
    fill(out);
    const qsizetype length = out.size() - lengthAt - 4;
    if (length > std::numeric_limits<qint32>::max())
        return false;
    qToLittleEndian(qint32(length), out.data() + lengthAt);
    return true;
}

// Reads the container front to back; every read past the end fails.
class Cursor {
public:
    explicit Cursor(QByteArrayView data) : m_data(data) {}
    qsizetype left() const { return m_data.size() - m_pos; }
    std::optional<qint32> i32() {
        if (left() < 4)
            return std::nullopt;
        const qint32 v = qFromLittleEndian<qint32>(m_data.data() + m_pos);
        m_pos += 4;
        return v;
    }
    // Up to n bytes: fewer when the data ends first.
    QByteArrayView takeUpTo(qsizetype n) {
        n = std::clamp<qsizetype>(n, 0, left());
        const QByteArrayView v = m_data.sliced(m_pos, n);
        m_pos += n;
        return v;
    }
    // A tag (not examined), a length and that many bytes.
    std::optional<QByteArrayView> section() {
        if (left() < 2)
            return std::nullopt;
        m_pos += 2;
        return lengthAndBytes();
    }
    std::optional<QByteArrayView> lengthAndBytes() {
        const auto n = i32();
        if (!n || *n < 0 || *n > left())
            return std::nullopt;
        return takeUpTo(*n);
    }
    QByteArrayView peek(qsizetype n) const { return m_data.sliced(m_pos, std::min(n, left())); }
    void skip(qsizetype n) { m_pos += std::min(n, left()); }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

// Files of version "1.0" hold the detail columns 5 to 8 in another order:
// new position <- position in the file: 5 <- 7, 6 <- 8, 7 <- 6, 8 <- 5.
void rearrangeLegacyColumns(Sheet& sheet) {
    if (sheet.columnCount() <= detailcol::Quantity)
        return;
    constexpr std::array<int, 4> From{7, 8, 6, 5}; // for positions 5, 6, 7, 8
    constexpr int First = detailcol::Formula;

    std::array<Column, 4> columns;
    for (int i = 0; i < 4; ++i)
        columns[size_t(i)] = sheet.column(From[size_t(i)]);
    for (int i = 0; i < 4; ++i) {
        const Column& c = columns[size_t(i)];
        const int to = First + i;
        sheet.setColumnWidth(to, c.width);
        sheet.setColumnHidden(to, c.hidden);
        sheet.setColumnStyle(to, c.style);
        sheet.setColumnDefaultKind(to, c.defaultKind);
        sheet.setColumnRich(to, c.rich);
        sheet.setColumnName(to, c.name);
        sheet.setColumnNote(to, c.note);
        sheet.setColumnFormula(to, c.formula);
        sheet.setColumnFieldName(to, c.fieldName);
    }

    for (int r = 0; r < sheet.rowCount(); ++r) {
        if (!sheet.cell(First, r))
            continue; // no cell object in this row
        std::array<Cell, 4> cells;
        for (int i = 0; i < 4; ++i)
            cells[size_t(i)] = *sheet.cell(From[size_t(i)], r);
        for (int i = 0; i < 4; ++i) {
            const Cell& c = cells[size_t(i)];
            const int to = First + i;
            sheet.setText(to, r, c.text);
            sheet.setNote(to, r, c.extra ? c.extra->note : QString());
            sheet.setComment(to, r, c.extra ? c.extra->comment : QString());
            sheet.setHint(to, r, c.extra ? c.extra->hint : QString());
            sheet.setCellStyle(to, r, c.style);
            sheet.setCellKind(to, r, c.kind);
        }
    }
}

// The formula column holds rich cells: the column gives the kind, and every
// cell of it takes the column's kind.
void makeFormulaColumnRich(Sheet& sheet) {
    constexpr int col = detailcol::Formula;
    if (sheet.columnCount() <= col)
        return;
    sheet.setColumnDefaultKind(col, cellkind::TextBox);
    sheet.setColumnRich(col, true);
    for (int r = 1; r < sheet.rowCount(); ++r)
        sheet.setCellKind(col, r, cellkind::Normal);
}

} // namespace

QString loadFailureMessage(LoadCode code, LoadCaller caller) {
    switch (code) {
    case LoadCode::Loaded: return QString();
    case LoadCode::BadIdentification: return filemessages::badIdentification();
    case LoadCode::NewerVersion: return filemessages::newerVersion();
    case LoadCode::ReadFailed:
        return caller == LoadCaller::CommandLine ? filemessages::openFailedFromCommandLine()
                                                 : filemessages::openFailedFromCommand();
    }
    return QString();
}

QByteArray DocumentFile::toBytes(const Document& doc, int ppi) {
    SheetStream detail(ppi), summary(ppi);
    detail.fromSheet(doc.detail, SheetStream::SheetName, true);
    summary.fromSheet(doc.summary, SheetStream::SheetName, true);
    const QByteArray pattern = toGbk(doc.patternText);
    const QByteArray overviewText = toGbk(doc.overviewRecord);

    QByteArray out;
    out.reserve(4 + Magic.size() + 5 * 6 + detail.streamSize() + summary.streamSize() +
                pattern.size() + overviewText.size() + doc.notes.size());
    appendI32(out, qint32(Magic.size()));
    out.append(Magic);
    auto sheet = [](const SheetStream& file) {
        return [&file](QByteArray& o) { file.write(o); };
    };
    auto bytes = [](const QByteArray& b) { return [&b](QByteArray& o) { o.append(b); }; };
    const bool fits = appendSection(out, "A1", sheet(detail)) &&
                      appendSection(out, "A2", sheet(summary)) &&
                      appendSection(out, "A3", bytes(pattern)) &&
                      appendSection(out, "A4", bytes(overviewText)) &&
                      appendSection(out, "A5", bytes(doc.notes));
    return fits ? out : QByteArray();
}

SaveResult DocumentFile::save(const Document& doc, const QString& path,
                              const SaveOptions& options) {
    // Opening without truncating tells whether the shadow can be created at
    // all (a general error) while leaving the previous shadow whole.
    const QString shadow = shadowPath(path);
    QFile probe(shadow);
    if (!probe.open(QIODevice::ReadWrite))
        return {SaveResult::NotCreated, filemessages::cannotCreate(shadow, probe.errorString()),
                probe.errorString()};
    probe.close();
    const QByteArray bytes = toBytes(doc, options.ppi);
    if (bytes.isEmpty())
        return {SaveResult::Failed, filemessages::saveFailed(),
                QStringLiteral("the document is too large for its file format")};
    // Both files are replaced whole: a full disk or a crash leaves the old
    // shadow and the old document as they were.
    QString reason;
    if (!replaceFileAtomically(shadow, bytes, &reason) ||
        !replaceFileAtomically(path, bytes, &reason))
        return {SaveResult::Failed, filemessages::saveFailed(), reason};
    if (options.rotateBackups)
        Backups::rotate(path);
    return {};
}

LoadResult DocumentFile::load(Document& doc, const QString& path, Messages* messages,
                              int ppi) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {LoadCode::Loaded, filemessages::cannotOpen(path, f.errorString())};
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {LoadCode::Loaded, filemessages::cannotOpen(path, f.errorString())};
    return {loadBytes(doc, bytes, messages, ppi), QString()};
}

LoadCode DocumentFile::loadBytes(Document& doc, QByteArrayView bytes, Messages* messages,
                                 int ppi) {
    Cursor in(bytes);
    const auto magicLength = in.i32();
    if (!magicLength)
        return LoadCode::BadIdentification;
    const QByteArrayView magic = in.takeUpTo(*magicLength);
    if (!magic.startsWith(Identification))
        return LoadCode::BadIdentification;
    const QString versionText =
        magic.size() > VersionOffset ? fromGbk(magic.sliced(VersionOffset).toByteArray())
                                     : QString();
    if (numberOr(versionText, 0) > CurrentVersion)
        return LoadCode::NewerVersion;

    for (Sheet* sheet : {&doc.detail, &doc.summary}) {
        const auto data = in.section();
        if (!data || !SheetStream::loadSheet(*sheet, *data, messages, ppi).ok)
            return LoadCode::ReadFailed;
    }
    const auto pattern = in.section();
    if (!pattern)
        return LoadCode::ReadFailed;
    doc.patternText = fromGbk(pattern->toByteArray());
    const auto overviewText = in.section();
    if (!overviewText)
        return LoadCode::ReadFailed;
    doc.overviewRecord = fromGbk(overviewText->toByteArray());
    // A file may end after A4; the notes then stay as they are.
    if (in.peek(2) == QByteArrayView("A5", 2)) {
        in.skip(2);
        const auto notes = in.lengthAndBytes();
        if (!notes)
            return LoadCode::ReadFailed;
        doc.notes = notes->toByteArray();
    }

    BulkUpdate bulk(doc.detail);
    if (versionText == u"1.0")
        rearrangeLegacyColumns(doc.detail);
    makeFormulaColumnRich(doc.detail);
    return LoadCode::Loaded;
}

} // namespace quantor
