// SPDX-License-Identifier: GPL-3.0-or-later
// Small character files built in memory: a good one, and the hostile ones the reader must refuse.
// Shared by the reader tests and the fuzz seed generator.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QJsonObject>

#include <string>
#include <vector>

namespace fixture {

struct Entry {
    std::string name;
    QByteArray bytes;
};

QByteArray Png(int width, int height, QColor color);
// A PNG whose header claims `width` × `height` but whose pixels are those of a 1×1 image.
QByteArray PngClaiming(int width, int height);
QByteArray Wav();

// A good character: "Wave" (two frames, layers, a sound, a branch, an exit, returning through
// "Rest"), "Rest" (one frame), states and all six mouths.
QJsonObject GoodManifest();
// The files the good manifest names.
std::vector<Entry> GoodMedia();
QByteArray Zip(const std::vector<Entry>& entries);
// The manifest packed with the good media.
QByteArray Character(const QJsonObject& manifest);
QByteArray GoodCharacter();
// The good character with a 2× set in "2x/": each image at twice the size, of the same colour.
QJsonObject GoodManifest2x();
std::vector<Entry> GoodMedia2x();
QByteArray GoodCharacter2x();
// A 4 × 4 character whose one image, 2 × 2 grey pixels at (1, 1), has a 2× image that is a
// checkerboard of black and white (black at its top left): the same grey seen from afar, and
// told apart from the grey image pixel-doubled. Without `with2x`, the same without the 2× set.
QByteArray CheckeredCharacter(bool with2x);

// Sets `value` at a path of object keys and array indexes, e.g. {"animations", "0", "name"}.
void Set(QJsonObject& root, const std::vector<std::string>& path, const QJsonValue& value);
QJsonObject With(const std::vector<std::string>& path, const QJsonValue& value);

// An archive whose entry `name` holds `size` zero bytes, deflated while streaming.
QByteArray ZipWithZeros(const std::string& name, long long size);
// `archive` with the size that the local and central headers give for `name` replaced.
QByteArray WithDeclaredSize(QByteArray archive, const std::string& name, quint32 size);

struct Hostile {
    const char* label;
    QByteArray bytes;
    // Part of the message that must name the problem.
    std::string problem;
};
std::vector<Hostile> HostileCases();

} // namespace fixture
