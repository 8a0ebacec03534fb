// SPDX-License-Identifier: GPL-3.0-or-later
// new: a small working character in a new folder, for an author to start from. The folder is
// built beside its place and put there whole, as unpack puts what it writes; the manifest is
// read back as pack reads it before anything is written.
#include "Commands.h"
#include "Staging.h"
#include "StarterArt.h"
#include "ToolFiles.h"
#include "charfile/PngImage.h"

#include "translation/Tr.h"

#include "charfile/ManifestReader.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <vector>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

// The manifest as an author reads it, from the character to its frames. The rest pose is where
// "Show" ends; the mouth images go over the frames of "Speak".
constexpr const char* kManifest = R"({
  "format": 1,
  "name": %NAME%,
  "description": "A character made with acstool new.",
  "width": %WIDTH%,
  "height": %HEIGHT%,
  "voice": "en",
  "states": {
    "showing": "Show",
    "hiding": "Hide",
    "speaking": "Speak",
    "movingLeft": "Fly",
    "movingRight": "Fly",
    "movingUp": "Fly",
    "movingDown": "Fly",
    "gesturing": ["Hop"],
    "idling": ["Blink"]
  },
  "mouths": {
    "closed": "mouth/closed.png",
    "slightlyOpen": "mouth/slightly-open.png",
    "open": "mouth/open.png",
    "wide": "mouth/wide.png",
    "round": "mouth/round.png",
    "narrow": "mouth/narrow.png"
  },
  "animations": [
    {
      "name": "Show",
      "frames": [
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": 48 }] },
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": 24 }] },
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": 8 }] },
        { "duration": 100, "images": [{ "file": "images/rest.png" }] }
      ]
    },
    {
      "name": "Hide",
      "frames": [
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": 8 }] },
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": 24 }] },
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": 48 }] }
      ]
    },
    {
      "name": "Blink",
      "frames": [
        {
          "duration": 120,
          "images": [
            { "file": "images/rest.png" },
            { "file": "images/blink.png", "x": %BLINK_X%, "y": %BLINK_Y% }
          ]
        },
        { "duration": 100, "images": [{ "file": "images/rest.png" }] }
      ]
    },
    {
      "name": "Speak",
      "frames": [
        {
          "duration": 100,
          "images": [{ "file": "images/rest.png" }],
          "mouth": { "x": %MOUTH_X%, "y": %MOUTH_Y% }
        }
      ]
    },
    {
      "name": "Fly",
      "frames": [
        { "duration": 80, "images": [{ "file": "images/rest.png" }] },
        { "duration": 80, "images": [{ "file": "images/rest.png", "y": -3 }] },
        { "duration": 80, "images": [{ "file": "images/rest.png", "y": -5 }] },
        { "duration": 80, "images": [{ "file": "images/rest.png", "y": -3 }] }
      ]
    },
    {
      "name": "Hop",
      "frames": [
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": 3 }] },
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": -8 }] },
        { "duration": 80, "images": [{ "file": "images/rest.png", "y": -14 }] },
        { "duration": 60, "images": [{ "file": "images/rest.png", "y": -8 }] },
        { "duration": 100, "images": [{ "file": "images/rest.png" }] }
      ]
    }
  ]
}
)";

// The mouth images, in the order of the mouth keys.
constexpr const char* kMouthFiles[] = {"mouth/closed.png", "mouth/slightly-open.png",
                                       "mouth/open.png",   "mouth/wide.png",
                                       "mouth/round.png",  "mouth/narrow.png"};
// Checks only the number. The order must be kept by hand, because Files picks a name by the number
// of its mouth shape.
static_assert(std::size(kMouthFiles) == charfile::kMouthKeys.size());

// A file to be written, its name relative to the new folder and with '/' between parts, as
// WriteEntry takes it.
struct File {
    std::string name;
    QByteArray bytes;
};

// The blink as a layer over the rest pose: the shut eyes alone, cropped to where the two
// pictures differ, every pixel that stays as it was left clear.
struct Layer {
    QImage image;
    QPoint place;
};

Layer ShutEyes() {
    const QImage rest = starter::RestPose().convertToFormat(QImage::Format_ARGB32);
    QImage blink = starter::Blink().convertToFormat(QImage::Format_ARGB32);
    QRect changed;
    for (int y = 0; y < blink.height(); ++y) {
        for (int x = 0; x < blink.width(); ++x) {
            if (blink.pixel(x, y) == rest.pixel(x, y)) {
                blink.setPixel(x, y, 0);
            } else {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return {blink.copy(changed), changed.topLeft()};
}

QByteArray Manifest(const std::string& name, QPoint blink) {
    // The name as a JSON string: a one-element array, its brackets taken off.
    const QByteArray quoted =
        QJsonDocument(QJsonArray{QString::fromStdString(name)}).toJson(QJsonDocument::Compact);
    QByteArray manifest(kManifest);
    manifest.replace("%NAME%", quoted.mid(1, quoted.size() - 2))
        .replace("%WIDTH%", QByteArray::number(starter::kFrameSize.width()))
        .replace("%HEIGHT%", QByteArray::number(starter::kFrameSize.height()))
        .replace("%MOUTH_X%", QByteArray::number(starter::kMouthPlace.x()))
        .replace("%MOUTH_Y%", QByteArray::number(starter::kMouthPlace.y()))
        .replace("%BLINK_X%", QByteArray::number(blink.x()))
        .replace("%BLINK_Y%", QByteArray::number(blink.y()));
    return manifest;
}

std::vector<File> Files(const QByteArray& manifest, const Layer& blink) {
    std::vector<File> files{{"character.json", manifest},
                            {"images/rest.png", charfile::EncodePng(starter::RestPose())},
                            {"images/blink.png", charfile::EncodePng(blink.image)}};
    for (int shape = 0; shape < charfile::kMouthShapeCount; ++shape) {
        files.push_back({kMouthFiles[shape], charfile::EncodePng(starter::Mouth(
                                                 static_cast<charfile::MouthShape>(shape)))});
    }
    return files;
}

} // namespace

// Arguments: NAME FOLDER.
int New(const Arguments& arguments) {
    const std::string& name = arguments[0];
    const std::string& target = arguments[1];
    const Layer blink = ShutEyes();
    const QByteArray manifest = Manifest(name, blink.place);
    if (const auto model = charfile::ReadManifest(manifest); !model) {
        return Fail(
            Filled(Tr("acstool", "\"%1\" cannot name a character: %2"), name, model.error()));
    }
    const std::string about = Filled(Tr("acstool", "Writing into \"%1\""), target);
    const Expected<std::unique_ptr<Staging>> staging = Staging::Beside(target);
    if (!staging) {
        return Fail(about + ": " + staging.error());
    }
    if (const auto allowed = (*staging)->CheckFolderPlace(false); !allowed) {
        return Fail(allowed.error());
    }
    const Expected<Descriptor> folder = (*staging)->MakeFolder();
    if (!folder) {
        return Fail(about + ": " + folder.error());
    }
    for (const File& file : Files(manifest, blink)) {
        if (const auto written = Staging::WriteInto(folder->Get(), file.name, file.bytes);
            !written) {
            return Fail(about + ": " + written.error());
        }
    }
    if (const auto placed = (*staging)->PlaceFolder(false); !placed) {
        return Fail(about + ": " + placed.error());
    }
    std::printf(
        "%s\n",
        Filled(Tr("acstool", "Wrote the character \"%1\" into \"%2\""), name, target).c_str());
    return 0;
}

} // namespace tools
