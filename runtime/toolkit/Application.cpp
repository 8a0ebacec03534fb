// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Application.h"

#include "toolkit/Exception.h"
#include "toolkit/Presenter.h"
#include "toolkit/QStringText.h"
#include "translation/Tr.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

using translation::Filled;
using translation::Tr;

TApplication* Application = nullptr;

namespace {

// Qt's own texts (the OK button, the file dialog) in the user's language.
void InstallQtTranslations() {
    // The application object is the parent and deletes the translator, because installing it does
    // not pass ownership.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (!QApplication::instance()) {
        ownApplication_ = std::make_unique<QApplication>(argc, argv);
        InstallQtTranslations();
    }
    // FormClosed decides when the loop ends; Qt must not quit by itself when no window is left
    // open.
    QApplication::setQuitOnLastWindowClosed(false);
    title_ = FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    if (QFile::exists(":/icons/MAINICON")) {
        QApplication::setWindowIcon(QIcon(":/icons/MAINICON"));
    }
    Application = this;
}

TApplication::~TApplication() {
    // Forms go newest first, and before members such as ownApplication_, because widgets must not
    // outlive the QApplication.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    if (Application == this) {
        Application = nullptr;
    }
}

int TApplication::Run() {
    if (creationFailed_ || !mainForm_) {
        return 1;
    }
    mainForm_->Show();
    // A handler that runs during Show may already have closed the main form; loop_ was null then,
    // so nothing would ever quit a loop started now.
    if (!mainFormClosed_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    mainForm_ = nullptr;
    return 0;
}

void TApplication::ShowException(const std::exception& failure) {
    CurrentPresenter().ShowMessage(title_, failure.what(), MessageIcon::Error);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::ReportCreationFailure(const std::exception& failure, const std::string& site) {
    creationFailed_ = true;
    const std::string kind = ExceptionClassName(failure);
    const std::string text =
        (site.empty()
             ? Filled(Tr("toolkit", "Exception %1 in module %2."), kind, title_)
             : Filled(Tr("toolkit", "Exception %1 in module %2 at %3."), kind, title_, site)) +
        "\n" + failure.what();
    CurrentPresenter().ShowMessage("Application Error", text, MessageIcon::Error);
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    if (!mainForm_) {
        mainForm_ = form.get();
    }
    forms_.push_back(std::move(form));
}

void TApplication::FormClosed(TForm* form) {
    if (form != mainForm_) {
        return;
    }
    mainFormClosed_ = true;
    if (loop_) {
        loop_->quit();
    }
}
