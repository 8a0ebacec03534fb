// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewedFrame.h"

#include "FrameRenderer.h"
#include "MouthPlacement.h"

#include <QPainter>

namespace characters {

QImage ViewedFrame(const CharacterArt& art, const AnimationScript& animation,
                   const FrameState& frame, int number) {
    constexpr int kCheck = 12;
    const QSize size = art.FrameSize();
    QImage view(size, QImage::Format_ARGB32);
    view.fill(QColor(236, 236, 240));
    QPainter p(&view);
    for (int y = 0; y < size.height(); y += kCheck) {
        // Odd rows of checks start one check further in: the row at y = 12 begins at x = 12, and
        // the step of 24 leaves every other check in the background colour.
        for (int x = (y / kCheck % 2) * kCheck; x < size.width(); x += 2 * kCheck) {
            p.fillRect(QRect(x, y, kCheck, kCheck), QColor(222, 222, 228));
        }
    }
    if (!animation.speaking) {
        p.drawImage(0, 0, RenderFrame(art, frame));
        return view;
    }
    // The same adjusted frame is used for the picture and for the mouth's offset, so the two line
    // up.
    const FrameState placed = WithMouthOnPixel(art, frame);
    p.drawImage(0, 0, RenderFrame(art, placed));
    p.drawImage(MouthOffset(art, placed),
                RenderMouth(art, static_cast<Mouth>(number % charfile::kMouthShapeCount)));
    // The remainder restarts the shapes once all have been shown, so `number` must not be
    // negative.
    return view;
}

} // namespace characters
