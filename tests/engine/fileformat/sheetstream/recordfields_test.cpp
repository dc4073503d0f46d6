// The field encodings of the sheet stream: ext80 numbers, twips, texts.
#include "engine/fileformat/sheetstream/ext80.h"
#include "engine/fileformat/sheetstream/globalsrecords.h"
#include "engine/fileformat/sheetstream/tzcdatarecord.h"
#include "engine/sheet/twips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quantor;

TEST(Ext80, KnownBytesAndRoundTrips) {
    struct Case {
        long double value;
        const char* hex;
    };
    // The ten bytes are little-endian: an eight-byte mantissa with its leading 1 bit explicit,
    // then the sign and a 15-bit exponent biased by 0x3FFF. So 1.0 is mantissa 0x8000000000000000
    // with exponent 0x3FFF. -2.5 is 1.25 times 2 to the 1, giving mantissa 0xA0 on top and
    // exponent 0x4000 with the sign bit, which is 0xC000.
    for (const Case& c : {Case{1.0L, "0000000000000080ff3f"}, Case{-2.5L, "00000000000000a000c0"},
                          Case{0.0L, "00000000000000000000"}, Case{1.5L, "00000000000000c0ff3f"}}) {
        uchar b[Ext80Size];
        encodeExt80(c.value, b);
        const QByteArray bytes(reinterpret_cast<const char*>(b), Ext80Size);
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex)) << double(c.value);
        EXPECT_EQ(decodeExt80(b), c.value);
    }
    // These must come back bit-exact, the smallest denormal and the largest finite value included.
    for (long double v : {1e300L, -1e-300L, 0.1L, 123456.789L,
                          std::numeric_limits<long double>::denorm_min(),
                          std::numeric_limits<long double>::max()}) {
        uchar b[Ext80Size];
        encodeExt80(v, b);
        EXPECT_EQ(decodeExt80(b), v) << double(v);
    }
    uchar b[Ext80Size];
    encodeExt80(std::numeric_limits<long double>::infinity(), b);
    EXPECT_TRUE(std::isinf(decodeExt80(b)));
    // NaN never compares equal, so only its class is checked.
    encodeExt80(std::nanl(""), b);
    EXPECT_TRUE(std::isnan(decodeExt80(b)));
}

TEST(Twips, MulDivRoundsHalvesAwayFromZero) {
    // 19 pixels at 96 dpi is 19 × 1440 / 96 = 285 twips, and 285 twips converts back to exactly 19
    // pixels.
    EXPECT_EQ(pixelsToTwips(19, 96), 285);
    EXPECT_EQ(twipsToPixels(285, 96), 19);
    EXPECT_EQ(twipsToPixels(7, 96), 0);   // 0.4667
    EXPECT_EQ(twipsToPixels(8, 96), 1);   // 0.5333
    EXPECT_EQ(mulDiv(3, 1, 2), 2);        // 1.5
    EXPECT_EQ(mulDiv(-3, 1, 2), -2);
    EXPECT_EQ(pixelsToTwips(100, 120), 1200);
    EXPECT_EQ(twipsToPixels(1500, 120), 125);
    EXPECT_EQ(pixelsToTwips(10, 0), 150); // no screen known: 96
    // A zero divisor gives -1 rather than a division.
    EXPECT_EQ(mulDiv(1, 1, 0), -1);
}

TEST(RecordFields, FieldsPastTheBodyReadZeroAndTextsAreCut) {
    // A body cut short by the end of the stream: declared 20, holding 5.
    const TZcDataRecord r(0x0208, QByteArray::fromHex("0100ff3412"), 20);
    EXPECT_EQ(r.length(), 20u);
    EXPECT_EQ(r.u16(0), 1);
    // Bytes 2 to 4 are ff 34 12 and byte 5 lies past the five held, so in little-endian order they
    // give 0x001234ff.
    EXPECT_EQ(r.u32(2), 0x1234ffu); // the bytes held, then zeros
    EXPECT_EQ(r.u16(18), 0);
    EXPECT_EQ(r.f64(100), 0.0);
    // Five units announced, two and a half held.
    const TZcDataRecord text(0x200F, QByteArray::fromHex("050041004200ff"));
    EXPECT_EQ(text.wideString(0), QStringLiteral("AB"));
}

TEST(RecordFields, LongTextsAreCutAtTheCountLimit) {
    const QString longText(70000, u'字');
    const TZcShareStringRecord r(longText);
    // The unit count is stored in 16 bits, so 70000 becomes 65535.
    EXPECT_EQ(r.text().size(), 0xFFFF);
    const FontSpec font{QString(40, u'f'), -12, 0, 0, 134};
    EXPECT_EQ(TZcFontRecord(font).font().name, QString(32, u'f'));
    // 8 bytes of fixed fields plus 32 UTF-16 units of name, 64 bytes, make 72.
    EXPECT_EQ(TZcFontRecord(font).body().size(), 72);
}
