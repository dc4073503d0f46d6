#pragma once

#include <QString>

#include <vector>

namespace quantor {

// A worksheet column's name as spreadsheets head it: "A" … "Z", "AA", …
inline QString columnLetters(int column) {
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// The texts of one worksheet as the import reads them: row and column from 0
// (worksheet row 1 is row 0). Cells outside the used range read as empty.
class WorksheetTable {
public:
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }
    const QString& text(int row, int col) const {
        static const QString empty;
        if (row < 0 || row >= rowCount() || col < 0 || size_t(col) >= m_rows[size_t(row)].size())
            return empty;
        return m_rows[size_t(row)][size_t(col)];
    }
    void setText(int row, int col, const QString& text) {
        if (row < 0 || col < 0)
            return;
        if (size_t(row) >= m_rows.size())
            m_rows.resize(size_t(row) + 1);
        auto& cells = m_rows[size_t(row)];
        if (size_t(col) >= cells.size()) {
            if (cells.empty())
                cells.reserve(size_t(std::max(m_columns, col + 1)));
            cells.resize(size_t(col) + 1);
        }
        cells[size_t(col)] = text;
        m_columns = std::max(m_columns, col + 1);
    }
    // Makes the table at least `rows` by `columns` (the used range of a
    // worksheet may end in empty cells).
    void extend(int rows, int columns) {
        if (rows > rowCount())
            m_rows.resize(size_t(rows));
        m_columns = std::max(m_columns, columns);
    }

private:
    std::vector<std::vector<QString>> m_rows;
    int m_columns = 0;
};

} // namespace quantor
