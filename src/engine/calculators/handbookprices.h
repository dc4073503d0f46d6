#pragma once

#include "engine/libraries/librarysave.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <map>
#include <optional>
#include <tuple>

namespace quantor {

class Messages;

// Where one price of the handbook is kept: its topic, the row's name and
// the column's caption ("塑料管件信息价", "室外/硬聚氯乙烯管件(UPVC)", "DN20").
struct HandbookPriceCell {
    QString topic, row, column;

    bool operator<(const HandbookPriceCell& o) const {
        return std::tie(topic, row, column) < std::tie(o.topic, o.row, o.column);
    }
    bool operator==(const HandbookPriceCell&) const = default;
};

// The estimator's own prices in the handbook's price columns, each as typed
// (an empty one clears a quoted price). Cells it does not hold show the
// quoted prices. Held by the handbook window, kept in the prices file.
class HandbookPrices {
public:
    std::optional<QString> find(const HandbookPriceCell& cell) const;
    void set(const HandbookPriceCell& cell, const QString& value) { m_cells[cell] = value; }
    const std::map<HandbookPriceCell, QString>& cells() const { return m_cells; }

private:
    std::map<HandbookPriceCell, QString> m_cells;
};

// "手册价格.txt" in the program folder: one line per price, its topic, row,
// column and value separated by TABs, CR LF line ends, in GBK (UTF-8 with
// its mark when a text has no GBK form; such a file from another editor is
// read too). Written whole after every edit; a line of an unknown table is
// kept as it is, so that nothing typed is lost.
namespace handbookprices {

inline constexpr const char16_t* FileName = u"手册价格.txt";

// Empty, or digits with at most one decimal point: what a price cell takes.
bool isPriceText(QStringView text);

struct ReadResult {
    HandbookPrices prices; // the lines read before any damaged one
    int errorLine = 0;     // 1-based line of the damaged line, -1 when unreadable, 0 when fine
    QString error;         // the message to show
    bool ok() const { return errorLine == 0; }
};

// A line that is not four fields, has an empty name or a value that is not
// a price, or whose bytes are not text, is damage: reading stops there.
ReadResult read(const QByteArray& bytes, const QString& path = QString());
QByteArray write(const HandbookPrices& prices);

// A missing file reads as no prices, without an error.
ReadResult load(const QString& path);
// Asks through `messages` before replacing a damaged file (librarysave).
librarysave::Result save(const QString& path, const HandbookPrices& prices, Messages& messages,
                         QString* error = nullptr);

} // namespace handbookprices
} // namespace quantor
