#pragma once

#include "engine/fileformat/sheetstream/tzcworkbook.h"
#include "engine/sheet/cellstyle.h"
#include "engine/sheet/twips.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace quantor {

class Messages;
class Sheet;

// The outcome of reading a sheet stream. When not ok, `message` says what
// failed; the sheet then holds what was read before the failure.
struct SheetReadResult {
    bool ok = true;
    QString message;
};

// Converts between a sheet and the in-memory workbook of its sheet stream,
// and offers the two whole procedures, saveSheet and loadSheet. One object
// serves one save or one load and is dropped afterwards; style, font and
// string indices are local to it. Lengths on screen are converted to twips
// at `ppi` pixels per inch.
//
// Rows and columns above 65535 cannot be described by the row, column and
// merged-range records: such rows get no row record (they read back with the
// default height, their cells are kept) and such ranges are left out.
// Reading never creates more than MaxRows rows or MaxColumns columns.
class SheetStream {
public:
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A few bytes can declare a million rows; building them per input costs
    // the fuzzer thousands of inputs and teaches it nothing.
    static constexpr int MaxRows = 300;
#else
    static constexpr int MaxRows = 1 << 20;
#endif
    static constexpr int MaxColumns = 256;

    explicit SheetStream(int ppi = DefaultPpi) : m_ppi(validPpi(ppi)) {}

    // Builds the workbook of `sheet`: one worksheet named `sheetName`. With
    // `includeFixed` the caption rows and the row-number columns are included.
    void fromSheet(const Sheet& sheet, const QString& sheetName, bool includeFixed);
    // Appends the sheet stream of the workbook to `out`.
    void write(QByteArray& out) const;
    // Writes it through `writer` (which may spill to a file as it goes).
    void write(RecordWriter& writer) const;
    qsizetype streamSize() const { return m_book.streamSize(); }

    // Reads a workbook from `data` (the stream from its first byte) and gives
    // the sheet names to the worksheets. The cell records stay in `data`,
    // which must outlive this object's use of the workbook (applyTo).
    SheetReadResult read(QByteArrayView data);
    // Puts worksheet `index` into `sheet` (which should be empty); false when
    // there is no such worksheet.
    bool applyTo(Sheet& sheet, int index);

    TZcWorkbook& workbook() { return m_book; }
    const TZcWorkbook& workbook() const { return m_book; }

    // The sheet stream of `sheet`, as the document container stores it.
    static QByteArray saveSheet(const Sheet& sheet, bool includeFixed = true,
                                int ppi = DefaultPpi);
    // Replaces the whole content of `sheet` with the first worksheet of the
    // stream in `data`, inside a bulk update (no change is reported). The
    // sheet keeps its own font; the stream gives only its colour. A failure
    // is shown through `messages` (when given) and returned; the sheet keeps what was
    // read. A stream without a worksheet leaves the sheet empty and fails.
    static SheetReadResult loadSheet(Sheet& sheet, QByteArrayView data,
                                     Messages* messages = nullptr, int ppi = DefaultPpi);

    static inline const QString SheetName = QStringLiteral("EjunGrid");

private:
    // Applying a style record (index n) onto `current`; each record is
    // decoded once per applied worksheet.
    CellStyle styleFor(quint16 n, const CellStyle& current);
    StyleId styleIdFor(Sheet& sheet, quint16 n, StyleId current);

    int m_ppi;
    TZcWorkbook m_book;
    QHash<quint16, CellStyle> m_applied;
    QHash<quint16, StyleId> m_appliedIds;
    // The styles applied so far by the bytes a writer would give them.
    QHash<QByteArray, StyleId> m_idsByLook;
};

} // namespace quantor
