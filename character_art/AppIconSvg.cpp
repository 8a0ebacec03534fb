// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIconSvg.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <optional>

namespace characters {
namespace {

// Records what a QPainter draws as SVG text. The canvas gives the painter an engine, which tracks
// the painter's state, turns strokes into outlines, maps shapes to page units, cuts them by the
// clip and appends each as a filled path. Gradients go to a separate list of definitions that the
// paths refer to by name. The first thing that cannot be expressed is remembered, and Svg() then
// returns that error instead of a document, so it is to be asked after painting ends.
QString Number(double value) {
    QString text = QString::number(value, 'f', 2);
    // Two decimals are always present here, so only fraction zeros are cut: 100 goes from "100.00"
    // through "100." to "100".
    while (text.endsWith('0')) {
        text.chop(1);
    }
    if (text.endsWith('.')) {
        text.chop(1);
    }
    // A tiny negative such as -0.001 rounds to "-0.00" and would be left as "-0".
    return text == "-0" ? QStringLiteral("0") : text;
}

QString Point(QPointF point) {
    return Number(point.x()) + ' ' + Number(point.y());
}

// Subpaths get no closing command, which a fill does not need; strokes arrive here as outlines to
// fill too.
QString PathData(const QPainterPath& path) {
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            data += 'M' + Point(e);
        } else if (e.isLineTo()) {
            data += 'L' + Point(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt keeps a cubic curve as three elements: this one is the first control point, the
            // next two the second control point and the end.
            data += 'C' + Point(e) + ' ' + Point(path.elementAt(i + 1)) + ' ' +
                    Point(path.elementAt(i + 2));
            i += 2;
        }
    }
    return data;
}

// Qt's entries in this order are SVG's six matrix numbers, rounded like the coordinates.
QString Matrix(const QTransform& m) {
    return QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
        .arg(Number(m.m11()), Number(m.m12()), Number(m.m21()), Number(m.m22()), Number(m.dx()),
             Number(m.dy()));
}

// Leaves alpha out; the callers write it as an opacity of its own.
QString Colour(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

} // namespace

class SvgEngine : public QPaintEngine {
public:
    // Claims all features so that QPainter passes state and paths on rather than emulating them.
    SvgEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only the parts marked dirty are valid in `state`, so the rest must be kept from earlier
    // calls.
    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen) {
            pen_ = state.pen();
        }
        if (dirty & DirtyBrush) {
            brush_ = state.brush();
        }
        if (dirty & DirtyBrushOrigin) {
            origin_ = state.brushOrigin();
        }
        // Taken before the clips below, which are mapped through it.
        if (dirty & DirtyTransform) {
            transform_ = state.transform();
        }
        if (dirty & DirtyOpacity) {
            opacity_ = state.opacity();
        }
        if ((dirty & DirtyCompositionMode) &&
            state.compositionMode() != QPainter::CompositionMode_SourceOver) {
            Fail("a composition mode other than SourceOver");
        }
        if (dirty & DirtyClipPath) {
            Clip(state.clipOperation(), transform_.map(state.clipPath()));
        }
        if (dirty & DirtyClipRegion) {
            QPainterPath region;
            region.addRegion(state.clipRegion());
            Clip(state.clipOperation(), transform_.map(region));
        }
        // Set last: Clip must still see whether the earlier clip was in force, or one switched off
        // would cut the new one.
        if (dirty & DirtyClipEnabled) {
            clipped_ = state.isClipEnabled();
        }
    }

    void drawPath(const QPainterPath& path) override { Paint(path, true); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        // A polyline stays open and is only stroked, whatever the brush.
        if (mode != PolylineMode) {
            path.closeSubpath();
        }
        Paint(path, mode != PolylineMode);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { Fail("a picture"); }

    // The comment goes in unescaped, so it must not contain two hyphens in a row, which XML
    // forbids there.
    QByteArray Document(QSize size, const QString& comment) const {
        QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        if (!comment.isEmpty()) {
            svg += "<!-- " + comment + " -->\n";
        }
        // Both numbers appear twice, making one unit one pixel: 256 by 256 gives the viewBox "0 0
        // 256 256".
        svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                              "height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
                   .arg(size.width())
                   .arg(size.height());
        if (!defs_.isEmpty()) {
            svg += "<defs>\n" + defs_ + "</defs>\n";
        }
        return (svg + body_ + "</svg>\n").toUtf8();
    }

    const std::string& Failure() const { return failure_; }

private:
    void Fail(const std::string& what) {
        // Later failures are dropped, so the error names the first cause.
        if (failure_.empty()) {
            failure_ = "SVG keeps no " + what;
        }
    }

    // A new clip on the page: in the page's own units, so that a later transform moves it not.
    void Clip(Qt::ClipOperation operation, const QPainterPath& path) {
        if (operation == Qt::NoClip) {
            clip_.reset();
        } else if (operation == Qt::IntersectClip && clipped_ && clip_) {
            // Intersects only with a clip that is in force; otherwise the new path replaces the
            // old.
            clip_ = clip_->intersected(path);
        } else {
            clip_ = path;
        }
    }

    void Paint(const QPainterPath& path, bool filled) {
        // In Qt's products the left factor applies first: the brush's own transform, then its
        // origin, then the painter's transform.
        const QTransform brushSpace =
            QTransform::fromTranslate(origin_.x(), origin_.y()) * transform_;
        if (filled && brush_.style() != Qt::NoBrush) {
            Fill(transform_.map(path), brush_, brush_.transform() * brushSpace);
        }
        if (pen_.style() == Qt::NoPen) {
            return;
        }
        QPainterPathStroker stroker(pen_);
        // Zero width means Qt's thinnest line, one pixel, rather than no line.
        if (pen_.widthF() == 0) {
            stroker.setWidth(1);
        }
        // A cosmetic pen is stroked after mapping, so its width stays; any other is stroked
        // before, so it scales: width 2 under a scale of 4 becomes 8.
        const QPainterPath outline = pen_.isCosmetic() ? stroker.createStroke(transform_.map(path))
                                                       : transform_.map(stroker.createStroke(path));
        Fill(outline, pen_.brush(), pen_.brush().transform() * brushSpace);
    }

    // `shape` is already in page units; `brushSpace` matters only to gradients.
    void Fill(QPainterPath shape, const QBrush& brush, const QTransform& brushSpace) {
        if (clipped_ && clip_) {
            // The clip is cut into the geometry itself, so the document needs no clip elements.
            shape = shape.intersected(*clip_);
        }
        if (shape.isEmpty()) {
            return;
        }
        QString paint;
        double alpha = opacity_;
        switch (brush.style()) {
        case Qt::SolidPattern:
            paint = Colour(brush.color());
            // Opacities multiply: 0.5 on the painter and 0.5 in the colour give 0.25. A gradient's
            // alpha is written in its stops instead.
            alpha *= brush.color().alphaF();
            break;
        case Qt::LinearGradientPattern:
        case Qt::RadialGradientPattern:
            paint = Gradient(*brush.gradient(), brushSpace);
            break;
        default:
            Fail("brush of this pattern");
            return;
        }
        // Gradient has already recorded the failure.
        if (paint.isEmpty()) {
            return;
        }
        body_ += QStringLiteral("<path fill=\"%1\"").arg(paint);
        if (alpha < 1) {
            body_ += QStringLiteral(" fill-opacity=\"%1\"").arg(Number(alpha));
        }
        // SVG fills by the nonzero rule unless told otherwise, so only the other rule is written.
        if (shape.fillRule() == Qt::OddEvenFill) {
            body_ += QStringLiteral(" fill-rule=\"evenodd\"");
        }
        body_ += QStringLiteral(" d=\"%1\"/>\n").arg(PathData(shape));
    }

    // A gradient among the definitions, as a reference to it; nothing when it cannot be kept.
    QString Gradient(const QGradient& gradient, const QTransform& space) {
        if (gradient.coordinateMode() != QGradient::LogicalMode) {
            Fail("gradient laid out on its shape");
            return {};
        }
        // Each call makes a definition of its own, even for a gradient seen before, so names never
        // clash.
        const QString id = QStringLiteral("g%1").arg(++gradients_);
        if (gradient.type() == QGradient::LinearGradient) {
            const auto& linear = static_cast<const QLinearGradient&>(gradient);
            defs_ += QStringLiteral("<linearGradient id=\"%1\" x1=\"%2\" y1=\"%3\" x2=\"%4\" "
                                    "y2=\"%5\"")
                         .arg(id, Number(linear.start().x()), Number(linear.start().y()),
                              Number(linear.finalStop().x()), Number(linear.finalStop().y()));
        } else if (gradient.type() == QGradient::RadialGradient &&
                   static_cast<const QRadialGradient&>(gradient).focalRadius() == 0) {
            // The attributes written hold a centre, a radius and a focal point but no focal
            // radius, hence the condition above.
            const auto& radial = static_cast<const QRadialGradient&>(gradient);
            defs_ += QStringLiteral("<radialGradient id=\"%1\" cx=\"%2\" cy=\"%3\" r=\"%4\" "
                                    "fx=\"%5\" fy=\"%6\"")
                         .arg(id, Number(radial.center().x()), Number(radial.center().y()),
                              Number(radial.radius()), Number(radial.focalPoint().x()),
                              Number(radial.focalPoint().y()));
        } else {
            Fail("gradient of this kind");
            return {};
        }
        const char* spread = gradient.spread() == QGradient::ReflectSpread  ? "reflect"
                             : gradient.spread() == QGradient::RepeatSpread ? "repeat"
                                                                            : "pad";
        // The points stay in the gradient's own coordinates, and the transform carries them to the
        // page, where the shapes already are.
        defs_ += QStringLiteral(" gradientUnits=\"userSpaceOnUse\" spreadMethod=\"%1\" "
                                "gradientTransform=\"%2\">\n")
                     .arg(QLatin1String(spread), Matrix(space));
        for (const QGradientStop& stop : gradient.stops()) {
            defs_ +=
                QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>\n")
                    .arg(Number(stop.first), Colour(stop.second), Number(stop.second.alphaF()));
        }
        defs_ += gradient.type() == QGradient::LinearGradient ? "</linearGradient>\n"
                                                              : "</radialGradient>\n";
        return "url(#" + id + ")";
    }

    QPen pen_;
    QBrush brush_;
    QPointF origin_;
    QTransform transform_;
    double opacity_ = 1;
    // In page units; kept while clipping is off, so that switching it on again restores it.
    std::optional<QPainterPath> clip_;
    bool clipped_ = false;
    QString defs_;
    QString body_;
    int gradients_ = 0;
    // Empty as long as everything drawn could be kept.
    std::string failure_;
};

SvgCanvas::SvgCanvas(QSize size, QString comment)
    : size_(size), comment_(std::move(comment)), engine_(std::make_unique<SvgEngine>()) {}

// Defined here because destroying the engine needs its complete type.
SvgCanvas::~SvgCanvas() = default;

// The canvas keeps ownership, so it must outlive any painter on it.
QPaintEngine* SvgCanvas::paintEngine() const {
    return engine_.get();
}

Expected<QByteArray> SvgCanvas::Svg() const {
    if (!engine_->Failure().empty()) {
        return Unexpected(engine_->Failure());
    }
    return engine_->Document(size_, comment_);
}

// Sizes in millimetres follow from 96 dots per inch: 256 units give 67.7, rounded to 68.
int SvgCanvas::metric(PaintDeviceMetric metric) const {
    constexpr int kDpi = 96;
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        return qRound(size_.width() * 25.4 / kDpi);
    case PdmHeightMM:
        return qRound(size_.height() * 25.4 / kDpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects this ratio multiplied by a fixed scale, so the scale alone stands for 1.
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace characters
