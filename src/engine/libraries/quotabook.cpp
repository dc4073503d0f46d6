/*
 * Converts quota books between three forms: library XML (write), a loaded QuotaLibrary
 * (fromLibrary) and a one-sheet workbook (toWorkbook). fromTable reads such worksheets back into a
 * book. Chapter paths join the forms: chapterPaths builds "parent > child" titles from parent ids,
 * and ChapterMaker in fromTable turns those titles back into chapters with ids numbered from 1.
 * parseColumns turns a FIELD=LETTER mapping into the 0-based Columns that fromTable reads by.
 */
#include "engine/libraries/quotabook.h"

#include "engine/libraries/librarytexts.h"
#include "engine/output/excel/worksheettable.h"

#include <QHash>
#include <QXmlStreamWriter>

namespace quantor::quotabook {

QByteArray write(const QuotaBook& book) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    // Auto-formatting with a zero indent puts each element on its own line without leading spaces.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(0);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("DeLibrary"));
    w.writeStartElement(QStringLiteral("Config"));
    w.writeTextElement(QStringLiteral("Name"), book.title);
    w.writeStartElement(QStringLiteral("Chapter"));
    for (const QuotaChapter& c : book.chapters) {
        w.writeStartElement(QStringLiteral("Index"));
        w.writeTextElement(QStringLiteral("ID"), c.id);
        w.writeTextElement(QStringLiteral("PID"), c.parentId);
        w.writeTextElement(QStringLiteral("Name"), c.name);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("DeList"));
    for (const QuotaItem& item : book.items) {
        w.writeStartElement(QStringLiteral("Index"));
        w.writeTextElement(QStringLiteral("SectionID"), item.sectionId);
        w.writeTextElement(QStringLiteral("debh"), item.line.code);
        w.writeTextElement(QStringLiteral("Name"), item.line.name);
        w.writeTextElement(QStringLiteral("Units"), item.line.unit);
        // An empty price is left out rather than written as an empty element.
        if (!item.price.isEmpty())
            w.writeTextElement(QStringLiteral("Price"), item.price);
        w.writeEndElement();
    }
    // writeEndDocument also closes the DeList and DeLibrary elements that are still open.
    w.writeEndDocument();
    return bytes;
}

QuotaBook fromLibrary(const QuotaLibrary& library, const QString& title) {
    QuotaBook book{title, {}, {}};
    // Item indices grouped by section id, in file order, so each chapter finds its items in one
    // lookup.
    QHash<QString, QList<int>> itemsOf;
    for (int i = 0; i < int(library.items().size()); ++i)
        itemsOf[library.items()[size_t(i)].sectionId].append(i);
    const ChapterTree tree = library.chapterTree();
    std::vector<bool> taken(library.items().size());
    // A generic lambda cannot name itself, so it receives itself as `self` in order to recurse.
    auto visit = [&](auto& self, int node) -> void {
        const QuotaChapter& c = library.chapters()[size_t(tree.nodes[size_t(node)].chapter)];
        book.chapters.push_back(c);
        // take removes the list, so when several chapters share an id only the first one visited
        // receives the items.
        for (int i : itemsOf.take(c.id)) {
            taken[size_t(i)] = true;
            book.items.push_back(library.items()[size_t(i)]);
        }
        for (int child : tree.nodes[size_t(node)].children)
            self(self, child);
    };
    for (int root : tree.roots)
        visit(visit, root);
    // What remains are the items whose section id matched no chapter in the tree, appended in file
    // order.
    for (size_t i = 0; i < taken.size(); ++i)
        if (!taken[i])
            book.items.push_back(library.items()[i]);
    return book;
}

WorkbookModel toWorkbook(const QuotaBook& book) {
    WorkbookModel model;
    // One text format, shared by every cell of the sheet.
    const int text = model.formatIndex({.textFormat = true});
    WorksheetModel sheet;
    sheet.name = book.title.left(31); // the longest worksheet name a workbook takes
    // Widths are in 1/256 of a character, so these give 12, 48, 8, 10 and 36 characters for
    // columns A to E.
    sheet.columnWidths = {12 * 256, 48 * 256, 8 * 256, 10 * 256, 36 * 256};
    sheet.hiddenColumns.assign(sheet.columnWidths.size(), false);
    auto addRow = [&](std::initializer_list<QString> texts) {
        WorksheetRow row;
        for (const QString& t : texts)
            row.cells.push_back({t, text, {}});
        sheet.rows.push_back(std::move(row));
    };
    addRow({QStringLiteral("定额编号"), QStringLiteral("项目名称"), QStringLiteral("单位"), QStringLiteral("单价"),
            QStringLiteral("章节")});
    const std::vector<QString> paths = chapterPaths(book);
    QHash<QString, int> chapterById;
    // Walking backwards makes the first chapter with a given id win, because a later insert
    // overwrites an earlier one. chapterPaths also keeps the first chapter of each id.
    for (int i = int(book.chapters.size()) - 1; i >= 0; --i)
        chapterById.insert(book.chapters[size_t(i)].id, i);
    for (const QuotaItem& item : book.items) {
        const auto c = chapterById.constFind(item.sectionId);
        // An item of an unknown chapter gets an empty chapter cell, and fromTable then files it
        // under the chapter named after the book.
        addRow({item.line.code, item.line.name, item.line.unit, item.price,
                c == chapterById.cend() ? QString() : paths[size_t(*c)]});
    }
    model.sheets.push_back(std::move(sheet));
    return model;
}

namespace {

// A worksheet column's letters as a number from 1 (A, …, Z, AA, …); 0 when
// they are not letters.
int columnNumber(QStringView letters) {
    // More than three letters is refused. Three letters reach at most 26*676 + 26*26 + 26 = 18278,
    // for ZZZ.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        // This is base 26 without a zero digit: "AB" gives 1*26 + 2 = 28.
        n = n * 26 + (u - u'A' + 1);
    }
    return n;
}

} // namespace

std::optional<Columns> parseColumns(const QString& text, QString* error) {
    Columns c;
    const std::pair<QStringView, int*> fields[] = {
        {u"code", &c.code}, {u"name", &c.name}, {u"unit", &c.unit}, {u"price", &c.price}, {u"chapter", &c.chapter}};
    // Empty parts from stray commas are skipped, and a later pair for the same field overrides an
    // earlier one.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        const QString field = part.left(eq).trimmed();
        // A part without '=' gets column 0 and is refused below; left(-1) then yields the whole
        // part as the field name. Letters count from 1 and Columns from 0, so "D" gives 4 and is
        // stored as 3.
        const int column = eq < 0 ? 0 : columnNumber(QStringView(part).mid(eq + 1).trimmed());
        auto it = std::find_if(std::begin(fields), std::end(fields), [&](const auto& f) { return f.first == field; });
        if (it == std::end(fields) || column <= 0) {
            if (error)
                *error = QStringLiteral("--map takes FIELD=LETTER pairs (code, name, unit, price, chapter), not '") +
                         part + u'\'';
            return std::nullopt;
        }
        *it->second = column - 1;
    }
    if (c.code < 0 || c.name < 0) {
        if (error)
            *error = QStringLiteral("--map needs code= and name=");
        return std::nullopt;
    }
    return c;
}

std::vector<QString> chapterPaths(const QuotaBook& book) {
    std::vector<QString> paths(book.chapters.size());
    QHash<QString, int> byId;
    for (int i = 0; i < int(book.chapters.size()); ++i) {
        const QuotaChapter& c = book.chapters[size_t(i)];
        const auto parent = byId.constFind(c.parentId);
        // A parent is found only if it came earlier in the list. A parent id of "0", or one not
        // yet seen, makes a top-level path. Chapter "A" followed by its child "B" gives the path
        // "A > B".
        paths[size_t(i)] = c.parentId != u"0" && parent != byId.cend()
                               ? paths[size_t(*parent)] + QString::fromUtf16(ChapterSeparator) + c.name
                               : c.name;
        if (!byId.contains(c.id))
            byId.insert(c.id, i);
    }
    return paths;
}

namespace {

// A cell's text as a library holds it: control characters, which XML
// cannot carry, become spaces; the noncharacters FFFE and FFFF go.
QString libraryText(const QString& cell) {
    QString t = cell;
    // On 16-bit code units, the test >= 0xFFFE matches only FFFE and FFFF.
    t.removeIf([](QChar c) { return c.unicode() >= 0xFFFE; });
    for (QChar& c : t)
        if (c.unicode() < 0x20)
            c = u' ';
    // Trimming also drops the spaces that control characters at either end became.
    return t.trimmed();
}

bool hasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The chapters of a book made from paths of titles, each path's chapters
// made once, in order of first appearance.
class ChapterMaker {
public:
    explicit ChapterMaker(QuotaBook& book) : m_book(book) {}
    // The path is split at its last separator, and the parent path is made first by recursion, so
    // parents always precede children and ids count up in order of creation. Take a first call
    // with "A > B": "A" gets id 1 with parent "0", then "B" gets id 2 with parent 1.
    QString idOf(const QString& path) {
        if (const auto it = m_ids.constFind(path); it != m_ids.cend())
            return *it;
        const qsizetype cut = path.lastIndexOf(QString::fromUtf16(ChapterSeparator));
        const QString parent = cut < 0 ? QStringLiteral("0") : idOf(path.left(cut));
        const QString name = cut < 0 ? path : path.mid(cut + QStringView(ChapterSeparator).size());
        // The id is computed after the parent's recursion has run, so the count already includes a
        // parent that was just added.
        const QString id = QString::number(m_book.chapters.size() + 1);
        m_book.chapters.push_back({id, parent, name});
        m_ids.insert(path, id);
        return id;
    }

private:
    QuotaBook& m_book;
    QHash<QString, QString> m_ids;
};

} // namespace

Import fromTable(const WorksheetTable& table, const Columns& columns, const QString& title) {
    Import r;
    r.book.title = title;
    ChapterMaker chapters(r.book);
    QHash<QString, int> rowOfCode;
    QString heading; // the chapter of the rows below a heading row
    bool seenItem = false;
    // An unmapped column (-1) reads as an empty cell.
    auto cell = [&](int row, int col) { return col < 0 ? QString() : libraryText(table.text(row, col)); };
    for (int row = 0; row < table.rowCount(); ++row) {
        // The worksheet row number, counted from 1, that problems report.
        const int line = row + 1;
        const QString code = cell(row, columns.code), name = cell(row, columns.name);
        const QString unit = cell(row, columns.unit), price = cell(row, columns.price);
        const QString chapter = cell(row, columns.chapter);
        if (code.isEmpty() && name.isEmpty() && unit.isEmpty() && price.isEmpty() && chapter.isEmpty())
            continue;
        // Until the first item is accepted, a code without any digit marks a caption row, such as
        // the "定额编号" row that toWorkbook writes.
        if (!seenItem && !code.isEmpty() && !hasDigit(code))
            continue; // a caption row
        if (code.isEmpty()) {
            // A row with a name but no code becomes the heading only when there is no chapter
            // column. With a chapter column, or without a name, the row is a problem.
            if (columns.chapter < 0 && !name.isEmpty())
                heading = name;
            else
                r.problems << librarytexts::bookRowWithoutCode(line);
            continue;
        }
        if (name.isEmpty()) {
            r.problems << librarytexts::bookItemWithoutName(line, code);
            continue;
        }
        // Duplicates are checked before the price, so a duplicate row is reported only as a
        // duplicate, naming the line of the first row.
        if (const auto it = rowOfCode.constFind(code); it != rowOfCode.cend()) {
            r.problems << librarytexts::bookDuplicateCode(line, code, *it);
            continue;
        }
        // The code is recorded even if the price check below fails, so a later row with that code
        // still counts as a duplicate.
        rowOfCode.insert(code, line);
        bool number = true;
        // An empty price counts as valid and is stored empty.
        if (!price.isEmpty())
            price.toDouble(&number);
        if (!number) {
            r.problems << librarytexts::bookPriceNotANumber(line, price);
            continue;
        }
        // Only an accepted item sets this, so caption skipping goes on past rows that were
        // problems.
        seenItem = true;
        const QString path = columns.chapter >= 0 ? chapter : heading;
        // An empty path falls back to the book's title, which becomes a top-level chapter.
        r.book.items.push_back({chapters.idOf(path.isEmpty() ? title : path), {code, name, unit}, price});
    }
    // The no-items problem is added only when nothing else was reported.
    if (r.book.items.empty() && r.problems.isEmpty())
        r.problems << librarytexts::bookHasNoItems();
    return r;
}

} // namespace quantor::quotabook
