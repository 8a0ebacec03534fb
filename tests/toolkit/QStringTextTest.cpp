// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets' strings take the program's text through the same code page pair as the
// COM interfaces' wide strings (the tests run in a UTF-8 or POSIX locale).
#include "toolkit/QStringText.h"

#include <gtest/gtest.h>

namespace {

TEST(QStringText, GoesThroughTheCodePage) {
    EXPECT_EQ(ToQString("Читать текст"), QStringLiteral("Читать текст"));
    EXPECT_EQ(FromQString(QStringLiteral("Переместить \U0001F600")),
              "Переместить \xF0\x9F\x98\x80");
    EXPECT_EQ(FromQString(QString(QChar(0xD800))), "?");
}

} // namespace
