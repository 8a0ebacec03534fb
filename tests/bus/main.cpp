// SPDX-License-Identifier: GPL-3.0-or-later
// The bus tests run in an event loop's thread, as the program's bus does.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
