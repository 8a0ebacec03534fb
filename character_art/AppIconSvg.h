// SPDX-License-Identifier: GPL-3.0-or-later
// A paint device that keeps what is drawn on it as SVG, for the scalable icon. Every shape, and
// every pen's stroke as Qt outlines it, becomes a filled path on the page, already cut to the
// clip: Qt's own SVG writer drops clipping, and not every reader of icons knows SVG's.
// Pictures, conical gradients, textures and composition modes other than SourceOver are not
// kept: drawing one makes Svg() fail rather than write another picture.
#pragma once

#include "expected/Expected.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

namespace characters {

class SvgEngine;

class SvgCanvas : public QPaintDevice {
public:
    // `comment` goes at the top of the document.
    SvgCanvas(QSize size, QString comment);
    ~SvgCanvas() override;

    QPaintEngine* paintEngine() const override;
    // The document once the painter has ended, or what could not be kept.
    Expected<QByteArray> Svg() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    QString comment_;
    std::unique_ptr<SvgEngine> engine_;
};

} // namespace characters
