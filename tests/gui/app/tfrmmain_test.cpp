/*
 * Checks that a newly built main window shows the expected title with its version.
 */
#include "app/tfrmmain.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(TFrmMain, CaptionIsTitleAndVersion) {
    TFrmMain w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("禾木安装算量软件V2.96"));
}
