#pragma once

namespace quantor {

class Document;

// A document whose detail sheet of `rows` rows (caption row included) looks
// like a real estimate on screen: the sample take-off, dressed, with the
// results and colours of a full recalculation. Row heights are left at the
// default.
void fillSampleDocument(Document& doc, int rows);

} // namespace quantor
