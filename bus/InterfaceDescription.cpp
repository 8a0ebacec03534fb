// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterfaceDescription.h"

#include <QFile>
#include <QXmlStreamReader>

namespace bus {
namespace {

// The file is part of the program, so a mistake in it is the build's, found by the bus tests.
InterfaceDescription Read(const QString& resource) {
    QFile file(resource);
    // A file that cannot be opened gives an empty description, with no name, methods or
    // properties.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    InterfaceDescription description;
    const qsizetype start = text.indexOf(QLatin1String("<interface"));
    const QLatin1String close("</interface>");
    const qsizetype end = text.lastIndexOf(close);
    if (start >= 0 && end > start) {
        // The length includes the closing tag. With the start at 10 and the 12-character closing
        // tag at 100, 102 characters are taken.
        description.xml = text.mid(start, end + close.size() - start);
    }
    QXmlStreamReader reader(text);
    // The method whose arguments are being read, or null outside one. A signal or property resets
    // it, so that a signal's arguments are not added to the method before it.
    MethodDescription* method = nullptr;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        const QStringView element = reader.name();
        if (element == QLatin1String("interface")) {
            description.name = attributes.value("name").toString();
        } else if (element == QLatin1String("method")) {
            // Looking the name up creates the entry, so a method without arguments is still known,
            // with an empty signature.
            method = &description.methods[attributes.value("name").toString()];
        } else if (element == QLatin1String("signal")) {
            method = nullptr;
        } else if (element == QLatin1String("arg") && method &&
                   attributes.value("direction") == QLatin1String("in")) {
            // The types are joined in document order: two arguments of type i give ii, with their
            // names in the same order.
            method->in += attributes.value("type");
            method->inNames << attributes.value("name").toString();
        } else if (element == QLatin1String("property")) {
            method = nullptr;
            description.properties[attributes.value("name").toString()] = {
                attributes.value("type").toString(),
                attributes.value("access") == QLatin1String("readwrite")};
        }
    }
    return description;
}

} // namespace

const InterfaceDescription& CharacterInterface() {
    // Read at the first call and kept until the program ends, so the reference stays valid.
    static const InterfaceDescription description = Read(":/bus/org.familiar.Character.xml");
    return description;
}

} // namespace bus
