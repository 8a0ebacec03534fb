// SPDX-License-Identifier: GPL-3.0-or-later
#include "Props.h"

#include "Tone.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace characters {
namespace {

// Draws the prop a pose names in two passes, one before the hands and one over everything, placed
// by the palms and head it is given. The quill gesture uses both: its scroll comes in the first
// pass and the feather in the second. Nothing is remembered between frames, so how far a prop has
// moved, grown or spread comes from propT alone. Each drawing restores the painter before it
// returns.
const QColor kGold(244, 188, 58);
const QColor kCrimson(196, 46, 62);
const QColor kPaper(252, 243, 220);
const QColor kInk(92, 70, 110);

QPointF Mid(QPointF a, QPointF b) {
    return (a + b) / 2;
}

// A four-pointed twinkle.
QPainterPath Star(QPointF c, double r) {
    QPainterPath star;
    // Control points this near the centre bend the sides inwards. For a radius of 10 the middle of
    // a side lies at 3.9 each way, where a straight side would pass through 5.
    const double k = r * 0.28;
    star.moveTo(c + QPointF(0, -r));
    star.quadTo(c + QPointF(k, -k), c + QPointF(r, 0));
    star.quadTo(c + QPointF(k, k), c + QPointF(0, r));
    star.quadTo(c + QPointF(-k, k), c + QPointF(-r, 0));
    star.quadTo(c + QPointF(-k, -k), c + QPointF(0, -r));
    return star;
}

// A repeatable scatter, so frames agree with each other.
double Scatter(int i, int salt) {
    // Subtracting the floor keeps the result from 0 up to 1 for negative values too: -2.3 gives
    // 0.7. Each `salt` gives its own series, so a particle's angle, reach and size don't follow
    // one another.
    const double v = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// The book follows the midpoint of the palms, and everything after the translation is measured
// from its spine.
void DrawBook(QPainter& p, const Pose& pose, const PropAnchors& at) {
    const QPointF c = Mid(at.leftPalm, at.rightPalm) + QPointF(0, -8);
    p.save();
    p.translate(c);
    QPainterPath cover;
    cover.addRoundedRect(QRectF(-18, -11, 36, 22), 2.5, 2.5);
    Paint(p, cover, ToneOf(kCrimson), {{-1.5, -1.5}, 1.2, false});
    const Tone paper{kPaper, kPaper.darker(112), QColor(150, 120, 90), Qt::white};
    QPainterPath leftPage;
    leftPage.moveTo(0, -8);
    leftPage.quadTo(-8, -11, -16, -9);
    leftPage.lineTo(-16, 9);
    leftPage.quadTo(-8, 7, 0, 10);
    leftPage.closeSubpath();
    // Mirrored about x = 0, so the two pages always meet at the spine.
    QPainterPath rightPage = QTransform::fromScale(-1, 1).map(leftPage);
    Paint(p, leftPage, paper, {{-1, -1}, 1.0, false});
    Paint(p, rightPage, paper, {{-1, -1}, 1.0, false});
    p.setPen(QPen(kInk.lighter(160), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 4; ++line) {
        const double y = -4.5 + line * 3.6;
        p.drawLine(QPointF(-13.5, y), QPointF(-3, y + 0.6));
        p.drawLine(QPointF(3, y + 0.6), QPointF(13.5, y));
    }
    // A page turning over from right to left as propT runs.
    const double t = pose.propT - std::floor(pose.propT);
    // Near either end the turning page lies almost flat on a page already drawn, so it is left
    // out. A propT of 1 wraps to 0 and looks the same as the start.
    if (t > 0.05 && t < 0.95) {
        // The free edge goes from 16 on the right, through 0 when the page stands upright, to -16
        // on the left.
        const double w = 16 * std::cos(std::numbers::pi * t);
        QPainterPath turning;
        turning.moveTo(0, -8);
        // The sine lifts the free edge by up to 3 pixels halfway through the turn and lays it down
        // again at both ends.
        turning.quadTo(w * 0.5, -12 + std::fabs(w) * 0.1, w,
                       -9 - 3 * std::sin(std::numbers::pi * t));
        turning.lineTo(w, 9 - 3 * std::sin(std::numbers::pi * t));
        turning.quadTo(w * 0.5, 7, 0, 10);
        turning.closeSubpath();
        Paint(p, turning, paper, {{-1, -1}, 1.0, false});
    }
    p.restore();
}

void DrawScroll(QPainter& p, const Pose& pose, const PropAnchors& at) {
    const QPointF c = at.leftPalm + QPointF(15, -4);
    p.save();
    p.translate(c);
    p.rotate(-8);
    QPainterPath sheet;
    sheet.addRect(QRectF(-15, -9, 30, 18));
    const Tone paper{kPaper, kPaper.darker(112), QColor(150, 120, 90), Qt::white};
    Paint(p, sheet, paper, {{-1.5, -1.5}, 1.0, false});
    QPainterPath rolls;
    rolls.addRoundedRect(QRectF(-17, -11, 4, 22), 2, 2);
    rolls.addRoundedRect(QRectF(13, -11, 4, 22), 2, 2);
    Paint(p, rolls, paper, {{-1, 0}, 1.0, false});
    // The writing grows with propT; a loop of propT 0..1 writes and starts a fresh line.
    const double written = pose.propT - std::floor(pose.propT);
    p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 3; ++line) {
        // Each line takes a third of the run. At 0.5 the product is 1.5, so the first line is
        // full, the second half written and the third not begun.
        const double share = std::clamp(written * 3 - line, 0.0, 1.0);
        if (share <= 0) {
            continue;
        }
        QPainterPath ink(QPointF(-11, -4.5 + line * 4.5));
        // Ten steps of 2.2 fill a line from -11 to 11; half a share stops after five, at x = 0.
        // The alternating heights make the stroke look like handwriting.
        const int steps = static_cast<int>(share * 10);
        for (int i = 1; i <= steps; ++i) {
            ink.lineTo(-11 + i * 2.2, -4.5 + line * 4.5 + ((i % 2) ? -0.9 : 0.6));
        }
        p.drawPath(ink);
    }
    p.restore();
}

void DrawQuill(QPainter& p, const PropAnchors& at) {
    p.save();
    p.translate(at.rightPalm);
    // The feather is drawn downwards from the palm, and this turn points it up and a little to the
    // right.
    p.rotate(200);
    QPainterPath feather;
    feather.moveTo(0, 2);
    feather.cubicTo(-6, 8, -5, 18, 1, 24);
    feather.cubicTo(4, 16, 4, 8, 0, 2);
    Paint(p, feather, ToneOf(QColor(250, 246, 236)), {{-1, -1}, 1.0, false});
    p.setPen(QPen(QColor(120, 100, 90), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -4), QPointF(0.5, 22));
    p.restore();
}

void DrawMagnifier(QPainter& p, const PropAnchors& at) {
    const double a = at.rightForearm * std::numbers::pi / 180;
    // The angle is clockwise from straight down: 0 gives (0, 1), and 90 gives (-1, 0), the left of
    // the screen.
    const QPointF dir(-std::sin(a), std::cos(a));
    const QPointF lens = at.rightPalm + dir * 17;
    p.save();
    p.setPen(QPen(QColor(120, 70, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
    // The handle ends 9 from the lens centre, between the rim's inner radius of 8.2 and outer one
    // of 10.5, so the rim drawn next covers the join.
    p.drawLine(at.rightPalm - dir * 2, lens - dir * 9);
    QPainterPath rim;
    rim.addEllipse(lens, 10.5, 10.5);
    QPainterPath glass;
    glass.addEllipse(lens, 8.2, 8.2);
    Paint(p, rim.subtracted(glass), ToneOf(kGold), {{-1, -1}, 1.0, false});
    p.setPen(Qt::NoPen);
    // Partly transparent, so what lies behind the lens still shows through.
    p.setBrush(QColor(210, 236, 255, 110));
    p.drawPath(glass);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(lens + QPointF(-3.2, -3.2), 2.6, 1.6);
    p.restore();
}

void DrawSparkles(QPainter& p, const Pose& pose, const PropAnchors& at) {
    const double t = std::clamp(pose.propT, 0.0, 1.0);
    if (t <= 0) {
        return;
    }
    p.save();
    p.setPen(QPen(QColor(196, 120, 20), 0.8));
    for (int i = 0; i < 14; ++i) {
        // Fourteen even spokes, each shifted by less than the gap to the next (0.06 of a turn
        // against 0.071), so sparkles never change places. The whole ring turns 2.2 radians over
        // the run.
        const double angle = (i / 14.0 + Scatter(i, 1) * 0.06) * 2 * std::numbers::pi + t * 2.2;
        // All start 6 pixels from the palm and end between 22 and 38 away.
        const double reach = 6 + (16 + 16 * Scatter(i, 2)) * t;
        const QPointF c = at.rightPalm + QPointF(std::cos(angle), std::sin(angle)) * reach;
        // Each sparkle swells and fades once, starting up to 0.31 late. By t = 1 every one has
        // finished, so the effect ends with nothing left to cut off.
        const double twinkle =
            std::sin(std::numbers::pi * std::clamp(t * 1.6 - Scatter(i, 3) * 0.5, 0.0, 1.0));
        const double r = (2.6 + 4.2 * Scatter(i, 4)) * twinkle;
        if (r < 0.4) {
            continue;
        }
        p.setBrush(i % 3 == 0 ? QColor(255, 252, 230) : kGold);
        p.drawPath(Star(c, r));
    }
    p.restore();
}

void DrawConfetti(QPainter& p, const Pose& pose, const PropAnchors& at) {
    const double t = std::clamp(pose.propT, 0.0, 1.0);
    // Nothing is drawn at either end, so a pose may take up or drop the confetti there without a
    // visible jump.
    if (t <= 0 || t >= 1) {
        return;
    }
    const QColor colours[] = {kGold, kCrimson, QColor(242, 130, 40), QColor(250, 232, 150),
                              QColor(120, 190, 120)};
    p.save();
    for (int i = 0; i < 16; ++i) {
        const double x = (Scatter(i, 5) - 0.5) * 120;
        // An upward kick that peaks near t = 0.28 and is over by 0.56, after which the pieces only
        // fall.
        const double burst =
            std::sin(std::numbers::pi * std::min(1.0, t * 1.8)) * 14 * Scatter(i, 6);
        // The fall grows with the square of t, as under gravity, reaching 42 to 112 pixels at the
        // end depending on the piece.
        const double y = 6 - burst + t * t * 70 * (0.6 + Scatter(i, 7));
        // The sideways spread is complete by t = 0.4, at most 60 pixels either way.
        const QPointF c = at.headTop + QPointF(x * std::min(1.0, t * 2.5), y);
        p.save();
        p.translate(c);
        p.rotate(t * 720 * (Scatter(i, 8) - 0.5) + i * 40);
        const QColor colour = colours[i % 5];
        p.setPen(QPen(colour.darker(170), 0.7));
        p.setBrush(colour);
        // Shapes repeat every four pieces and colours every five, so the stars come in different
        // colours.
        if (i % 4 == 0) {
            p.drawPath(Star({0, 0}, 3.6));
        } else {
            p.drawRect(QRectF(-2.2, -1.2, 4.4, 2.4));
        }
        p.restore();
    }
    p.restore();
}

// A sign (? or !) above the head that pops in as propT rises.
void DrawSign(QPainter& p, const Pose& pose, const PropAnchors& at, bool question) {
    // Values up to 1.2 pass, so an overshooting propT makes the sign swell beyond full size before
    // it settles.
    const double t = std::clamp(pose.propT, 0.0, 1.2);
    if (t <= 0.01) {
        return;
    }
    // Off to the side, clear of what hangs from the head.
    const QPointF c = at.headTop + QPointF(at.headRadius * 1.6, 8);
    p.save();
    p.translate(c);
    // Scaling after the translation makes the sign grow about its own place, not about the frame's
    // corner.
    p.scale(t, t);
    const Tone tone = ToneOf(question ? QColor(250, 176, 50) : QColor(232, 70, 60));
    QPainterPath sign;
    if (question) {
        QPainterPath hook(QPointF(-5, -9));
        hook.cubicTo(-5, -16, 6, -16, 6, -9);
        hook.cubicTo(6, -4, 0, -4, 0, 1);
        QPainterPathStroker stroker;
        stroker.setWidth(3.6);
        stroker.setCapStyle(Qt::RoundCap);
        // The stroke becomes a filled outline, so the hook can be shaded and edged by Paint just
        // like the exclamation mark.
        sign = stroker.createStroke(hook);
        sign.addEllipse(QPointF(0, 6), 2.2, 2.2);
    } else {
        sign.moveTo(-2.6, -15);
        sign.lineTo(2.6, -15);
        sign.lineTo(1.2, 1);
        sign.lineTo(-1.2, 1);
        sign.closeSubpath();
        sign.addEllipse(QPointF(0, 6), 2.3, 2.3);
    }
    // Merging overlapping parts leaves no inner edges for the outline to follow.
    Paint(p, sign.simplified(), tone, {{-0.8, -0.8}, 1.1, false});
    p.restore();
}

void DrawThoughtDots(QPainter& p, const Pose& pose, const PropAnchors& at) {
    p.save();
    const Tone cloud{QColor(246, 248, 255), QColor(214, 224, 244), QColor(120, 140, 190),
                     Qt::white};
    for (int i = 0; i < 3; ++i) {
        // Each dot lags the one before by 0.22 of a cycle, so the pulse runs from the small dot to
        // the large. Whole values of propT look alike, which lets a loop join up.
        const double pulse = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * (pose.propT - i * 0.22));
        // The radius swings between 0.85 and 1.1 times its base, so no dot vanishes.
        const double r = (2.2 + i * 1.6) * (0.85 + 0.25 * pulse);
        const QPointF c = at.headTop + QPointF(at.headRadius * 0.75 + i * 8, 4 - i * 6);
        QPainterPath dot;
        dot.addEllipse(c, r, r);
        Paint(p, dot, cloud, {{-0.6, -0.6}, 0.9, false});
    }
    p.restore();
}

} // namespace

void DrawHeldProp(QPainter& painter, const Pose& pose, const PropAnchors& at) {
    switch (pose.prop) {
    case Prop::Book:
        DrawBook(painter, pose, at);
        break;
    case Prop::Quill:
        // Only the sheet is drawn here; the hand comes over it, and DrawFrontProp adds the
        // feather.
        DrawScroll(painter, pose, at);
        break;
    default:
        break;
    }
}

void DrawFrontProp(QPainter& painter, const Pose& pose, const PropAnchors& at) {
    switch (pose.prop) {
    case Prop::Quill:
        DrawQuill(painter, at);
        break;
    case Prop::Magnifier:
        DrawMagnifier(painter, at);
        break;
    case Prop::Sparkles:
        DrawSparkles(painter, pose, at);
        break;
    case Prop::Confetti:
        DrawConfetti(painter, pose, at);
        break;
    case Prop::Question:
        DrawSign(painter, pose, at, true);
        break;
    case Prop::Exclaim:
        DrawSign(painter, pose, at, false);
        break;
    case Prop::ThoughtDots:
        DrawThoughtDots(painter, pose, at);
        break;
    default:
        break;
    }
}

} // namespace characters
