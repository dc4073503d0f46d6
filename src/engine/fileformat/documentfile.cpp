#include "engine/fileformat/documentfile.h"

#include "engine/app/backups.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/fileformat/atomicfile.h"
#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/gbk.h"
#include "engine/fileformat/sheetstream/recordwriter.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/fileformat/wholefile.h"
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
        std::array<CellExtra, 4> extras;
        for (int i = 0; i < 4; ++i) {
            const int from = From[size_t(i)];
            cells[size_t(i)] = *sheet.cell(from, r);
            extras[size_t(i)] = sheet.extraOf(from, r);
        }
        for (int i = 0; i < 4; ++i) {
            const Cell& c = cells[size_t(i)];
            const CellExtra& e = extras[size_t(i)];
            const int to = First + i;
            sheet.setText(to, r, c.text);
            sheet.setNote(to, r, e.note);
            sheet.setComment(to, r, e.comment);
            sheet.setHint(to, r, e.hint);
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

namespace {

// The container of one document, ready to be written: the sheet streams are
// built once and written as often as needed, straight into a device, so that
// a save holds no copy of the whole file in memory. Every section's length
// is known before its bytes are written.
class Container {
public:
    Container(const Document& doc, int ppi)
        : m_detail(ppi), m_summary(ppi), m_pattern(toGbk(doc.patternText)),
          m_overview(toGbk(doc.overviewRecord)), m_notes(doc.notes) {
        m_detail.fromSheet(doc.detail, SheetStream::SheetName, true);
        m_summary.fromSheet(doc.summary, SheetStream::SheetName, true);
        m_detailSize = m_detail.streamSize();
        m_summarySize = m_summary.streamSize();
    }

    qsizetype size() const {
        return 4 + DocumentFile::Magic.size() + 5 * 6 + m_detailSize + m_summarySize +
               m_pattern.size() + m_overview.size() + m_notes.size();
    }
    // False when a section outgrows the i32 length the format gives it.
    bool fits() const {
        constexpr qsizetype Max = std::numeric_limits<qint32>::max();
        return m_detailSize <= Max && m_summarySize <= Max && m_pattern.size() <= Max &&
               m_overview.size() <= Max && m_notes.size() <= Max;
    }

    // Writes the container onto `buffer`, handing it to `device` chunk by
    // chunk when one is given (the buffer then holds one chunk at most).
    bool writeTo(QByteArray& buffer, QIODevice* device, QString* reason) const {
        buffer.reserve(device ? std::min<qsizetype>(size(), qsizetype(2) << 20) : size());
        appendI32(buffer, qint32(DocumentFile::Magic.size()));
        buffer.append(DocumentFile::Magic);
        RecordWriter out(&buffer, device);
        const bool sheets = writeSheet(out, buffer, "A1", m_detail, m_detailSize) &&
                            writeSheet(out, buffer, "A2", m_summary, m_summarySize);
        if (!sheets) {
            if (reason)
                *reason = QStringLiteral("a sheet stream came out longer or shorter than counted");
            return false;
        }
        for (const auto& [tag, bytes] : {std::pair{"A3", &m_pattern}, std::pair{"A4", &m_overview},
                                         std::pair{"A5", &m_notes}}) {
            buffer.append(tag, 2);
            appendI32(buffer, qint32(bytes->size()));
            out.writeFramed(*bytes);
        }
        return out.finish();
    }

private:
    static bool writeSheet(RecordWriter& out, QByteArray& buffer, const char* tag,
                           const SheetStream& stream, qsizetype size) {
        buffer.append(tag, 2);
        appendI32(buffer, qint32(size));
        const qsizetype before = out.written();
        stream.write(out);
        return out.written() - before == size;
    }

    SheetStream m_detail, m_summary;
    qsizetype m_detailSize = 0, m_summarySize = 0;
    QByteArray m_pattern, m_overview, m_notes;
};

} // namespace

QByteArray DocumentFile::toBytes(const Document& doc, int ppi) {
    const Container container(doc, ppi);
    if (!container.fits())
        return QByteArray();
    QByteArray out;
    return container.writeTo(out, nullptr, nullptr) ? out : QByteArray();
}

SaveResult DocumentFile::save(const Document& doc, const QString& path,
                              const SaveOptions& options) {
    const QString shadow = shadowPath(path);
    if (options.viaShadow) {
        // Opening without truncating tells whether the shadow can be created
        // at all (a general error) while leaving the previous shadow whole.
        QFile probe(shadow);
        if (!probe.open(QIODevice::ReadWrite))
            return {SaveResult::NotCreated,
                    filemessages::cannotCreate(shadow, probe.errorString()), probe.errorString()};
    }
    const Container container(doc, options.ppi);
    if (!container.fits())
        return {SaveResult::Failed, filemessages::saveFailed(),
                QStringLiteral("the document is too large for its file format")};
    // Every file is replaced whole: a full disk or a crash leaves the old
    // shadow and the old document as they were. The shadow is written from
    // the container and the document copied from the shadow by the system,
    // which is quicker than writing it again.
    const FileWriter write = [&container](QIODevice& file, QString* reason) {
        QByteArray chunk;
        return container.writeTo(chunk, &file, reason);
    };
    QString reason;
    const bool written = options.viaShadow
                             ? replaceFileAtomically(shadow, write, &reason) &&
                                   replaceFileAtomically(path, copyOfFile(shadow), &reason)
                             : replaceFileAtomically(path, write, &reason);
    if (!written)
        return {SaveResult::Failed, filemessages::saveFailed(), reason};
    if (options.rotateBackups) {
        Backups::rotate(path);
        BackupGenerations::keep(path, options.backupLimits);
    }
    return {};
}

LoadResult DocumentFile::load(Document& doc, const QString& path, Messages* messages,
                              int ppi) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {LoadCode::Loaded, filemessages::cannotOpen(path, f.errorString())};
    QByteArray bytes;
    if (!readWholeFile(f, bytes))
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
