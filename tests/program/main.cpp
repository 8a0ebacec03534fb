// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/Apartment.h"

#include <QApplication>
#include <gtest/gtest.h>

// Runs the GoogleTest tests inside one QApplication and a single-threaded COM apartment, with the
// font DPI and the platform, offscreen unless one is given, set before Qt starts.
int main(int argc, char** argv) {
#ifdef FAMILIAR_TEST_FONT_DPI
    qputenv("QT_FONT_DPI", FAMILIAR_TEST_FONT_DPI);
#endif
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication qt(argc, argv);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
