#pragma once

#include "engine/libraries/librarysave.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace quantor {

// One node of the main-material tree: a material or a group, any node can
// be picked.
struct MaterialNode {
    QString name;
    QString unit;
    std::vector<MaterialNode> children;

    bool operator==(const MaterialNode&) const = default;
};

// "主材库.ZCK": the main-material tree as XML. Written with the UTF-8
// byte-order mark, a declaration naming "GB2312" over UTF-8 text (existing
// files and the older program expect that), the root "GJKPrject" and one
// "Node" element with "Name" and "Unit" attributes per node, without
// indentation. Reading takes every element below the root as a node,
// whatever its name. The maintenance window and each document window keep
// their own copy. Errors come back as messages; a file is never left half
// written, and a damaged one is not replaced unasked (librarysave).
namespace materiallibrary {

inline constexpr const char16_t* FileName = u"主材库.ZCK";
// Deeper nesting is refused as damaged rather than risking the stack.
inline constexpr int MaxDepth = 200;

QByteArray write(const std::vector<MaterialNode>& roots);
// False (and `reason`) when the XML is not well-formed, its root is not
// "GJKPrject" or it nests deeper than MaxDepth; `roots` then holds nothing.
bool read(const QByteArray& bytes, std::vector<MaterialNode>& roots, QString* reason = nullptr);

enum class LoadResult { Loaded, Missing, NotReadable };
// A missing file leaves the tree empty without a message.
LoadResult load(const QString& path, std::vector<MaterialNode>& roots, QString* error = nullptr);
// Asks through `messages` before replacing a damaged file.
librarysave::Result save(const QString& path, const std::vector<MaterialNode>& roots, Messages& messages,
                         QString* error = nullptr);

} // namespace materiallibrary
} // namespace quantor
