// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterFileSet.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

// Throws if the file cannot be opened, so a wrong `shipped` folder ends the set-up here instead of
// yielding copies made from nothing.
QByteArray ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path);
    }
    return file.readAll();
}

// One draw per byte, of which the low eight bits are kept, so a seed gives the same bytes again.
QByteArray RandomBytes(Dice& dice, int size) {
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(dice.Bits());
    }
    return bytes;
}

// Works on its own copy of the bytes, which must not be empty because Below needs n > 0. The same
// bit drawn twice flips back, so `flips` is the upper bound of changed bits.
QByteArray Flipped(QByteArray bytes, Dice& dice, int flips) {
    for (int i = 0; i < flips; ++i) {
        const int at = dice.Below(static_cast<int>(bytes.size()));
        // Picks one of the byte's eight bits: bit 3 turns 0x41 into 0x49.
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << dice.Below(8)));
    }
    return bytes;
}

} // namespace

CharacterFileSet::CharacterFileSet(const std::string& shipped, Dice& dice) {
    if (!folder_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    const std::string genie = shipped + "/Genie.acs";
    const std::string robot = shipped + "/Robot.acs";
    const QByteArray robotBytes = ReadAll(robot);
    const int size = static_cast<int>(robotBytes.size());

    // Genie must stay first, since Genie() returns the front of this list.
    good_ = {genie, robot, "Genie.acs", "Robot.acs", MakeFile("Робот Вася.acs", robotBytes)};

    // The cuts are measured on the robot: of 1,000,000 bytes, half.acs keeps 500,000,
    // no-last-byte.acs 999,999 and no-tail.acs 999,800.
    unreadable_ = {
        MakeFile("empty.acs", {}),
        MakeFile("random.acs", RandomBytes(dice, 4096)),
        MakeFile("zip-header.acs", QByteArray("PK\x03\x04", 4) + RandomBytes(dice, 512)),
        MakeFile("head.acs", robotBytes.left(100)),
        MakeFile("half.acs", robotBytes.left(size / 2)),
        MakeFile("no-last-byte.acs", robotBytes.left(size - 1)),
        MakeFile("no-tail.acs", robotBytes.left(size - 200)),
        shipped,
        QDir(folder_.path()).filePath("missing.acs").toStdString(),
        "no-such-character.acs",
    };
    damaged_ = {
        MakeFile("few-flips.acs", Flipped(robotBytes, dice, 4)),
        MakeFile("many-flips.acs", Flipped(robotBytes, dice, 400)),
        MakeFile("tail-flips.acs",
                 robotBytes.left(size - 4096) + Flipped(robotBytes.right(4096), dice, 40)),
    };
    QDir(folder_.path()).mkdir("folder.acs");
    unreadable_.push_back(QDir(folder_.path()).filePath("folder.acs").toStdString());
    // /dev/zero opens like a file but never ends, so a reader that wants all of it would not
    // finish.
    const QString device = QDir(folder_.path()).filePath("zero.acs");
    QFile::link("/dev/zero", device);
    unreadable_.push_back(device.toStdString());
    genie_ = genie;
    robot_ = robot;
    changing_ = MakeFile("changing.acs", {});
    WriteChanging(false);
}

// Only reads the stored paths, so it can run on a worker thread while the main thread goes on.
void CharacterFileSet::WriteChanging(bool robot) const {
    // Truncated and written through the same file, so that whoever holds it open sees it change;
    // a piece at a time, so that the monkey's own memory stays where it was.
    QFile from(QString::fromStdString(robot ? robot_ : genie_));
    QFile file(QString::fromStdString(changing_));
    if (!from.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write " + changing_);
    }
    while (!from.atEnd()) {
        const QByteArray piece = from.read(1 << 20);
        // An empty piece before the end means the read failed; without this test the loop might
        // never end.
        if (piece.isEmpty() || file.write(piece) != piece.size()) {
            throw std::runtime_error("cannot write " + changing_);
        }
    }
}

void CharacterFileSet::CutChanging(qint64 size) const {
    if (!QFile::resize(QString::fromStdString(changing_), size)) {
        throw std::runtime_error("cannot cut " + changing_);
    }
}

// Replaces a file of the same name and returns the full path, which holds only as long as folder_
// exists.
std::string CharacterFileSet::MakeFile(const std::string& name, const QByteArray& bytes) {
    const QString path = QDir(folder_.path()).filePath(QString::fromStdString(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path.toStdString();
}
