// SPDX-License-Identifier: GPL-3.0-or-later
#include "LargeCharacter.h"

#include "charfile/PngImage.h"
#include "charfile/ZipWriter.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

// Builds a character archive in memory: the manifest goes in first as character.json, then one PNG
// for each distinct image. Frames refer to images by name alone, so the manifest and the entries
// must both take their names from ImageName. If packing fails the process ends, so a caller only
// ever gets a finished archive.
constexpr int kWidth = 128;
constexpr int kHeight = 160;
constexpr int kFramesPerAnimation = 100;

QString ImageName(int index) {
    return QString("frames/image-%1.png").arg(index, 4, 10, QChar('0'));
}

// The hue moves 37 degrees an index and, as 37 and 360 share no factor, repeats only after 360
// images; index 10 gives 370 % 360 = 10. The number drawn on top tells later images apart.
QByteArray DrawImage(int index) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(index * 37 % 360, 160, 220));
    painter.setPen(QPen(QColor::fromHsv(index * 37 % 360, 200, 120), 3));
    painter.drawEllipse(QRect(8 + index % 16, 20, 100, 130));
    painter.drawText(QRect(0, 60, kWidth, 40), Qt::AlignCenter, QString::number(index));
    painter.end();
    return charfile::EncodePng(image);
}

} // namespace

QByteArray LargeCharacter(int frames, int distinctImages) {
    QJsonArray animations;
    for (int first = 0; first < frames; first += kFramesPerAnimation) {
        QJsonArray animationFrames;
        // The last animation takes what is left: 250 frames make animations of 100, 100 and 50.
        for (int frame = first; frame < std::min(frames, first + kFramesPerAnimation); ++frame) {
            // The images are used in rotation, so distinctImages must not be 0 here; with 50 of
            // them, frame 120 shows image 20.
            const QJsonObject layer{{"file", ImageName(frame % distinctImages)}};
            animationFrames.append(QJsonObject{{"duration", 80}, {"images", QJsonArray{layer}}});
        }
        animations.append(
            QJsonObject{{"name", QString("Animation%1").arg(first / kFramesPerAnimation)},
                        {"frames", animationFrames}});
    }
    const QJsonObject manifest{{"format", 1},
                               {"name", "Large"},
                               {"width", kWidth},
                               {"height", kHeight},
                               {"states", QJsonObject{{"showing", "Animation0"}}},
                               {"animations", animations}};
    charfile::ZipWriter zip;
    bool added = static_cast<bool>(
        zip.Add("character.json", QJsonDocument(manifest).toJson(QJsonDocument::Compact)));
    for (int index = 0; index < distinctImages && added; ++index) {
        added = static_cast<bool>(zip.Add(ImageName(index).toStdString(), DrawImage(index), false));
    }
    Expected<QByteArray> archive = zip.Finish();
    if (!added || !archive) {
        std::fprintf(stderr, "the large character cannot be packed\n");
        std::exit(1);
    }
    return *archive;
}

} // namespace bench
