// SPDX-License-Identifier: GPL-3.0-or-later
// preview: one animation of a character file as a contact sheet, each frame as the character
// shows it (its layers, and the closed mouth where the frame places the mouth) with its number,
// its duration and where it may go next. The sheet is written beside its place and put there
// whole.
#include "Commands.h"
#include "Staging.h"
#include "ToolFiles.h"

#include "translation/Tr.h"

#include "charfile/CharacterFile.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tools {
namespace {

using translation::Filled;
using translation::Tr;

// Draws the frames of an animation into one image and saves it as a PNG. Preview opens the
// character file, looks up the animation and passes both to Sheet, which derives a grid from the
// frame count and the character's size. For each cell Sheet has Composed flatten the frame at full
// size, then scales the result down over a checkerboard. Decoding errors come back through the
// same chain as Expected values, and Preview turns them into a message and exit status. Staging
// begins only once the complete sheet is in memory, so a frame that cannot be drawn leaves the
// output alone.
constexpr int kPad = 8;
constexpr int kLargestThumb = 256;
constexpr int kSheetWidth = 4096;
constexpr int kFewestColumns = 8;
// Captions need this width even under a tiny picture, and it takes precedence over kSheetWidth.
// With 51 columns the sheet is at most 51 * 80 + 8 = 4088 pixels wide for its grid, but with 52 it
// is 4168.
constexpr int kNarrowestCell = 72;

// A frame as the character shows it when it is not speaking, or why an image of it does not
// decode.
Expected<QImage> Composed(const charfile::CharacterFile& character, const charfile::Frame& frame) {
    const charfile::CharacterModel& model = character.Model();
    QImage image(model.width, model.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Layers are painted in stored order, so a later one covers an earlier one. The first that
    // does not decode ends the drawing, and no partial frame is returned.
    for (const charfile::ImageLayer& layer : frame.layers) {
        const Expected<QImage> decoded = character.Image(layer.file);
        if (!decoded) {
            return Unexpected(decoded.error());
        }
        painter.drawImage(layer.x, layer.y, *decoded);
    }
    // The first mouth image serves as the closed one. A character may have none although the frame
    // places a mouth, and front() must not be called on an empty list.
    if (frame.mouth && !model.mouths.empty()) {
        const Expected<QImage> mouth = character.Image(model.mouths.front());
        if (!mouth) {
            return Unexpected(mouth.error());
        }
        painter.drawImage(frame.mouth->x, frame.mouth->y, *mouth);
    }
    return image;
}

// What follows a frame besides the next one: its branches, its exit, and its sound.
QString Links(const charfile::Frame& frame) {
    // A branch to 3 at 40 percent, an exit to 7 and a sound give "→3 40% exit→7 sound". A frame
    // with none of these gives an empty string, and its second caption line stays blank.
    QStringList links;
    for (const charfile::Branch& branch : frame.branches) {
        links << Tr("acstool", "→%1 %2%").arg(branch.toFrame).arg(branch.percent);
    }
    if (frame.exitFrame) {
        links << Tr("acstool", "exit→%1").arg(*frame.exitFrame);
    }
    if (!frame.sound.empty()) {
        links << Tr("acstool", "sound");
    }
    return links.join(' ');
}

QImage Checkerboard(QSize size) {
    QImage board(size, QImage::Format_ARGB32_Premultiplied);
    board.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter painter(&board);
    constexpr int kSquare = 8;
    for (int y = 0; y < size.height(); y += kSquare) {
        // Odd rows of squares start one square further in: row y = 0 fills x = 0, 16, 32, and row
        // y = 8 fills x = 8, 24, 40. Squares that reach past the edge are clipped by the painter.
        for (int x = (y / kSquare % 2) * kSquare; x < size.width(); x += 2 * kSquare) {
            painter.fillRect(x, y, kSquare, kSquare, QColor(0xdc, 0xdc, 0xdc));
        }
    }
    return board;
}

QString Title(const charfile::Animation& animation) {
    long long length = 0;
    for (const charfile::Frame& frame : animation.frames) {
        length += frame.durationMs;
    }
    const QString name = QString::fromStdString(animation.name);
    QString title =
        Tr("acstool", "%1 (frames: %2, %3 ms)").arg(name).arg(animation.frames.size()).arg(length);
    if (!animation.returnAnimation.empty()) {
        title += Tr("acstool", ", returns through %1")
                     .arg(QString::fromStdString(animation.returnAnimation));
    }
    return title;
}

// The sheet, or why a frame cannot be drawn.
Expected<QImage> Sheet(const charfile::CharacterFile& character,
                       const charfile::Animation& animation) {
    const charfile::CharacterModel& model = character.Model();
    const int count = static_cast<int>(animation.frames.size());
    // Up to eight frames share one row. Beyond that the grid tends to a square but keeps at least
    // eight columns: 20 frames give max(8, 5) = 8 columns, 100 give 10.
    const int columns =
        count <= kFewestColumns
            ? count
            : std::max(kFewestColumns, static_cast<int>(std::ceil(std::sqrt(count))));
    // Rounds up, so a partly filled last row is counted: 20 frames in 8 columns give 27 / 8 = 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    // The scale that brings the longer side to the limit. Eight columns would allow 4096 / 8 - 8 =
    // 504, so 256 applies, and a 512x256 character gets 0.5 and a 256x128 thumbnail.
    const double fit = std::min<double>(kLargestThumb, kSheetWidth / columns - kPad) /
                       std::max(model.width, model.height);
    // Small characters are never enlarged, and a very thin one keeps at least one pixel where
    // truncation would give zero.
    const QSize thumb(std::max(1, static_cast<int>(model.width * std::min(1.0, fit))),
                      std::max(1, static_cast<int>(model.height * std::min(1.0, fit))));

    QFont font;
    font.setPixelSize(11);
    QFont titleFont = font;
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    const QFontMetrics metrics(font);
    const int cellWidth = std::max(thumb.width(), kNarrowestCell);
    const int cellHeight = thumb.height() + 2 * metrics.lineSpacing() + kPad / 2;
    const QString title = Title(animation);
    const int titleHeight = QFontMetrics(titleFont).lineSpacing() + kPad;
    // Measured before the image is made, since its size is then fixed. A title longer than the
    // grid widens the sheet instead of being cut.
    const QSize size(std::max(columns * (cellWidth + kPad) + kPad,
                              QFontMetrics(titleFont).horizontalAdvance(title) + 2 * kPad),
                     kPad + titleHeight + rows * (cellHeight + kPad));

    QImage sheet(size, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.setFont(titleFont);
    painter.drawText(QRect(kPad, kPad, size.width() - 2 * kPad, titleHeight),
                     Qt::AlignLeft | Qt::AlignTop, title);
    painter.setFont(font);
    const QImage board = Checkerboard(thumb);
    for (int i = 0; i < count; ++i) {
        const charfile::Frame& frame = animation.frames[static_cast<std::size_t>(i)];
        const Expected<QImage> composed = Composed(character, frame);
        if (!composed) {
            return Unexpected(composed.error());
        }
        // Cells fill row by row: with 8 columns, frame 10 lands in column 2 of row 1, both counted
        // from 0.
        const QPoint cell(kPad + (i % columns) * (cellWidth + kPad),
                          kPad + titleHeight + (i / columns) * (cellHeight + kPad));
        const QRect picture(cell + QPoint((cellWidth - thumb.width()) / 2, 0), thumb);
        painter.drawImage(picture.topLeft(), board);
        painter.drawImage(picture, *composed);
        painter.setPen(QColor(0xb0, 0xb0, 0xb0));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
        // rectangle is shrunk to keep the border on the picture.
        painter.drawRect(picture.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(0x20, 0x20, 0x20));
        const QRect caption(cell.x(), picture.bottom() + 2, cellWidth, metrics.lineSpacing());
        painter.drawText(
            caption, Qt::AlignHCenter,
            metrics.elidedText(Tr("acstool", "%1 · %2 ms").arg(i).arg(frame.durationMs),
                               Qt::ElideRight, cellWidth));
        painter.setPen(QColor(0x30, 0x60, 0xa0));
        painter.drawText(caption.translated(0, metrics.lineSpacing()), Qt::AlignHCenter,
                         metrics.elidedText(Links(frame), Qt::ElideRight, cellWidth));
    }
    return sheet;
}

} // namespace

// Arguments: FILE.acs ANIMATION OUT.png.
int Preview(const Arguments& arguments) {
    const std::string& out = arguments[2];
    const auto opened = charfile::CharacterFile::Open(arguments[0]);
    if (!opened) {
        return Fail(opened.error());
    }
    const charfile::CharacterFile& character = **opened;
    // Points into the model owned by `opened`, which therefore has to stay alive until the last
    // message is printed.
    const charfile::Animation* animation = character.Model().Find(arguments[1]);
    if (animation == nullptr) {
        std::string names;
        for (const charfile::Animation& each : character.Model().animations) {
            names += (names.empty() ? "" : ", ") + each.name;
        }
        return Fail(Filled(Tr("acstool", "%1 has no animation \"%2\"; it has %3"),
                           AboutCharacterFile(arguments[0]), arguments[1], names));
    }
    const Expected<QImage> sheet = Sheet(character, *animation);
    if (!sheet) {
        return Fail(sheet.error());
    }
    const Expected<std::unique_ptr<Staging>> staging = Staging::Beside(out);
    if (!staging) {
        return Fail(Filled(Tr("acstool", "Writing \"%1\": %2"), out, staging.error()));
    }
    // The format is named, so the extension of the output does not choose it.
    if (!sheet->save(QString::fromStdString((*staging)->StagedPath()), "PNG")) {
        return Fail(Filled(Tr("acstool", "Writing \"%1\": the image cannot be written"), out));
    }
    if (const auto placed = (*staging)->PlaceFile(); !placed) {
        return Fail(Filled(Tr("acstool", "Writing \"%1\": %2"), out, placed.error()));
    }
    std::printf(
        "%s\n",
        Filled(Tr("acstool", "%1: the frames of \"%2\" drawn"), out, animation->name).c_str());
    return 0;
}

} // namespace tools
