// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices/HeapRest.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

long ResidentKiB() {
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                return line.mid(6).trimmed().split(' ').front().toLong();
            }
        }
    }
    return -1;
}

// Many small blocks, as an utterance's structures are, of which one in a hundred stays: the
// rest is free but between blocks in use, where the allocator keeps it.
std::vector<std::unique_ptr<char[]>> FreeAroundAFew(std::size_t blocks, std::size_t size) {
    std::vector<std::unique_ptr<char[]>> all(blocks);
    for (auto& block : all) {
        block = std::make_unique<char[]>(size);
        std::memset(block.get(), 1, size);
    }
    std::vector<std::unique_ptr<char[]>> kept;
    for (std::size_t i = 0; i < blocks; i += 100) {
        kept.push_back(std::move(all[i]));
    }
    return kept;
}

TEST(HeapRest, GivesTheFreePagesBackAfterARest) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's allocator keeps its own free memory";
#endif
    int argc = 0;
    const QCoreApplication application(argc, nullptr);
    const auto kept = FreeAroundAFew(200000, 256);
    const long freed = ResidentKiB();
    // Two texts end, one pass follows.
    voices::GiveBackFreeMemorySoon();
    voices::GiveBackFreeMemorySoon();
    QCoreApplication::processEvents();
    EXPECT_GT(ResidentKiB(), freed - (10 << 10)) << "nothing is given back while texts end";
    // A bound on a hang, not a measure.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ResidentKiB() > freed - (30 << 10) && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    EXPECT_LE(ResidentKiB(), freed - (30 << 10))
        << "of the 50 MB freed, most is given back; " << kept.size() << " blocks stay";
}

} // namespace
