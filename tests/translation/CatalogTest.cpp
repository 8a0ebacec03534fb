// SPDX-License-Identifier: GPL-3.0-or-later
// The Russian catalog as Tr reads it: each translation whole and fit to take its English
// source's place, and the filling in of what a message names.
#include "translation/Catalog.h"
#include "translation/Tr.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

namespace {

// Holds the catalog file to its English sources, then checks lookup and filling at run time.
// ReadCatalog turns the XML at CATALOG_PATH into a flat list of messages, and Places counts the
// numbered places of a text so that source and translation can be compared. The remaining tests
// look messages up with Tr after InstallCatalog has run under a Russian locale, and pass arguments
// through Filled.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

std::vector<Message> ReadCatalog(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"name") {
            // The name stands once, ahead of its messages, so it is kept across turns of the loop
            // and copied into each message that follows.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Added as soon as the element opens; the source and translation inside it then fill
            // in the last entry.
            messages.push_back({context, {}, {}, true});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Attributes have to be read first: readElementText moves the reader on to the end
            // tag. A type attribute with any value marks the message as not finished.
            messages.back().finished = xml.attributes().value("type").isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    // atEnd is also true after a parse error, so broken XML would otherwise look like a shorter
    // catalog.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// How many times each %1, %2, … stands in a text.
std::map<QString, int> Places(const QString& text) {
    std::map<QString, int> places;
    // The digits are matched greedily, so %10 counts as one place and not as %1 followed by a 0.
    static const QRegularExpression place("%\\d+");
    for (const QRegularExpressionMatch& match : place.globalMatch(text)) {
        ++places[match.captured()];
    }
    return places;
}

TEST(Catalog, EveryTranslationFillsTheSamePlacesAndKeepsTheLineBreaks) {
    const std::vector<Message> messages = ReadCatalog(CATALOG_PATH);
    // With no messages the loop below would check nothing and pass.
    ASSERT_FALSE(messages.empty());
    for (const Message& message : messages) {
        SCOPED_TRACE((message.context + ": " + message.source).toStdString());
        EXPECT_TRUE(message.finished);
        EXPECT_FALSE(message.translation.isEmpty());
        // Order may differ but counts may not: "%2 before %1" matches "%1 after %2", while a
        // translation that uses %1 twice for a single one fails.
        EXPECT_EQ(Places(message.translation), Places(message.source));
        EXPECT_EQ(message.translation.endsWith('\n'), message.source.endsWith('\n'));
        EXPECT_EQ(message.translation.count('\n'), message.source.count('\n'));
    }
}

TEST(Catalog, IsBuiltInAndFollowsTheLocale) {
    // LC_ALL and LC_MESSAGES outrank LANG, so either one set outside would hide the Russian locale
    // chosen here.
    setenv("LANG", "ru_RU.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    translation::InstallCatalog();
    EXPECT_EQ(translation::Tr("acstool", "FILE.acs"), QString::fromUtf8("ФАЙЛ.acs"));
    EXPECT_EQ(translation::Tr("acstool", "not a message of the catalog"),
              "not a message of the catalog");
}

TEST(Filled, PutsEachArgumentInItsPlaceOnce) {
    using translation::Filled;
    EXPECT_EQ(Filled(QString("%2 before %1"), "one", 2), "2 before one");
    // What an argument holds is not filled in again.
    EXPECT_EQ(Filled(QString("%1 and %2"), std::string("a %2 b"), "c"), "a %2 b and c");
    EXPECT_EQ(Filled(QString("no places")), "no places");
    EXPECT_EQ(Filled(QString("%1 ms"), -5), "-5 ms");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
