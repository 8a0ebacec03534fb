// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/Catalog.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace translation {
namespace {

// The locale that messages follow, named as the C library takes it.
QByteArray MessagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const QByteArray value = qgetenv(variable); !value.isEmpty()) {
            return value;
        }
    }
    return "C";
}

} // namespace

void InstallCatalog() {
    // As with the C library's messages, LANGUAGE picks among languages only for a locale that
    // has one: under "C" every message is the English written in the code.
    const QByteArray locale = MessagesLocale();
    if (locale == "C" || locale == "POSIX" || locale.startsWith("C.")) {
        return;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), "familiar", "_", ":/translations")) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace translation
