// The GBK converters are kept per thread: nothing of one text may reach the
// next, whatever the first one ended with.
#include "engine/fileformat/gbk.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(Gbk, ATextCutInsideACharacterDoesNotReachTheNext) {
    const QByteArray han = toGbk(u"汉");
    ASSERT_EQ(han.size(), 2);
    fromGbk(han.left(1)); // the first byte of a pair only
    EXPECT_EQ(fromGbk(QByteArrayView("A")), QStringLiteral("A"));
    EXPECT_EQ(fromGbk(han), QStringLiteral("汉"));

    toGbk(u"\xD800"); // half of a surrogate pair
    EXPECT_EQ(toGbk(u"A"), QByteArray("A"));
    EXPECT_EQ(toGbk(u"汉字"), han + toGbk(u"字"));
}
