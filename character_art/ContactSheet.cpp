// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactSheet.h"

#include "FrameRenderer.h"
#include "MouthPlacement.h"
#include "ViewedFrame.h"

#include <QPainter>

#include <algorithm>

namespace characters {
namespace {

// Lays rendered pictures out in one image for checking by eye. ContactSheet samples an animation,
// renders each sampled frame through ViewedFrame and sets it in a grid under its number.
// MouthSheet renders the rest pose once and lays each mouth image over a copy of its face. Both
// paint on a white image and share no state.
constexpr int kColumns = 8;
constexpr int kLabel = 14;

} // namespace

QImage ContactSheet(const CharacterDesign& character, const AnimationScript& animation) {
    const CharacterArt& art = *character.art;
    const SampledAnimation sampled = Sample(animation);
    const QSize cell = art.FrameSize() + QSize(0, kLabel);
    const int count = static_cast<int>(sampled.frames.size());
    const int columns = std::min(kColumns, count);
    // Rounds up, so a part-filled last row still gets its height: 9 frames in 8 columns give (9 +
    // 7) / 8 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    QImage sheet(columns * cell.width(), rows * cell.height(), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < count; ++i) {
        const QPoint at((i % columns) * cell.width(), (i / columns) * cell.height());
        p.drawImage(at + QPoint(0, kLabel), ViewedFrame(art, animation, sampled.frames[i], i));
        QString label = QString::number(i);
        if (i == sampled.loopStart) {
            label += " loop";
        }
        if (i == sampled.loopEnd) {
            label += " back";
        }
        if (i == sampled.outroStart) {
            label += " exit";
        }
        p.setPen(Qt::black);
        p.drawText(QRect(at, QSize(cell.width(), kLabel)), Qt::AlignCenter, label);
        p.setPen(QColor(200, 200, 200));
        // An outline reaches one pixel past the right and bottom of its rectangle, so it is shrunk
        // to stay inside the cell.
        p.drawRect(QRect(at, cell).adjusted(0, 0, -1, -1));
    }
    return sheet;
}

QImage MouthSheet(const CharacterDesign& character) {
    const CharacterArt& art = *character.art;
    FrameState rest;
    rest.pose = art.Rest();
    rest = WithMouthOnPixel(art, rest);
    const QImage face = RenderFrame(art, rest);
    // Taken from the same adjusted state the face was rendered from, so the mouth lands where that
    // face has it.
    const QPoint offset = MouthOffset(art, rest);
    const QRect crop(offset - QPoint(28, 34), art.MouthSize() + QSize(56, 48));
    constexpr int kZoom = 3;
    QImage sheet(crop.width() * kZoom * charfile::kMouthShapeCount, crop.height() * kZoom,
                 QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int m = 0; m < charfile::kMouthShapeCount; ++m) {
        QImage tile = face.copy(crop);
        QPainter tp(&tile);
        tp.drawImage(offset - crop.topLeft(), RenderMouth(art, static_cast<Mouth>(m)));
        // Painting must finish before the tile is read for scaling.
        tp.end();
        p.drawImage(QPoint(m * crop.width() * kZoom, 0), tile.scaled(tile.size() * kZoom));
    }
    return sheet;
}

} // namespace characters
