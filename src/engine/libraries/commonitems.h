#pragma once

#include <QByteArray>
#include <QString>

#include "engine/libraries/librarysave.h"
#include "engine/libraries/librarytree.h"

#include <optional>
#include <vector>

namespace quantor {

// One node of the common-items tree (常用项): a short text inserted into a
// cell. Top-level nodes serve as folders, but any node can be inserted.
struct CommonItem {
    QString text;
    std::vector<CommonItem> children;

    bool operator==(const CommonItem&) const = default;
};

// "Source.Sys": the common-items tree as GBK text, one CR LF line per node
// in display order, indented with one TAB per level. Each document window
// and the maintenance dialog keep their own copy; whoever saves last wins.
namespace commonitems {

inline constexpr const char16_t* FileName = u"Source.Sys";
// A line deeper than this is a format error, as a damaged file would be.
inline constexpr int MaxDepth = 200;

struct ReadResult {
    std::vector<CommonItem> roots; // the nodes read before any error
    int errorLine = 0;             // 1-based line of a format error, -1 when unreadable, 0 when fine
    QString error;                 // its message
    bool ok() const { return errorLine == 0; }
};

// Leading TABs and spaces alike count as depth; a line more than one level
// deeper than the line before it is a format error that ends the reading.
// A file in UTF-8 (with the byte-order mark, or valid UTF-8 holding
// non-ASCII text, which GBK text practically never is) is read as UTF-8, so
// a list edited with another editor does not come back garbled.
ReadResult read(const QByteArray& bytes);
QByteArray write(const std::vector<CommonItem>& roots);

// The maintenance dialog's "新增项目(&A)": with no node selected a new
// top-level node; under a selected top-level node its last child; beside a
// deeper node, at the end of its sibling list.
TreePath addItem(std::vector<CommonItem>& roots, const std::optional<TreePath>& selected, const QString& text);

// Drag and drop in the maintenance dialog: a top-level node becomes the last
// child of the target, a deeper node the last sibling of the target.
// Refused (nothing) when the target is the node itself or below it.
std::optional<TreePath> drop(std::vector<CommonItem>& roots, const TreePath& dragged, const TreePath& target);

// A missing file reads as an empty tree without an error.
ReadResult load(const QString& path);
// Asks through `messages` before replacing a damaged file (librarysave).
librarysave::Result save(const QString& path, const std::vector<CommonItem>& roots, Messages& messages,
                         QString* error = nullptr);

} // namespace commonitems
} // namespace quantor
