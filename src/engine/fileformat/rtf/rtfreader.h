#pragma once

#include "engine/fileformat/rtf/styledtext.h"

#include <QByteArrayView>

namespace quantor {

// Reads the project notes: Rich Text Format as any word processor or an older
// document writes it, or plain text when the bytes do not start with
// "{\rtf". Fonts, sizes, colours, bold, italic, underline and paragraph
// alignment are kept; everything else is skipped, but the text of groups it
// does not know stays. \'hh bytes are read in the code page of their font
// (code page 936 unless the text says otherwise), \uN with its \ucN
// fallback. It never fails: damaged or cut-short input gives the text read
// so far. Group depth is bounded (deeper groups only keep their text) and
// \bin data is skipped without reading past the end, so any input is read in
// time and memory proportional to its size.
class RtfReader {
public:
    static constexpr int MaxDepth = 256;

    static bool isRtf(QByteArrayView bytes);
    static StyledText read(QByteArrayView bytes);
};

} // namespace quantor
