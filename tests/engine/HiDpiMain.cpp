// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's HiDPI tests: Qt's offscreen platform with every screen at two device pixels a
// pixel, as QT_SCALE_FACTOR=2 makes any desktop.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
