// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Presenter.h"

#include "toolkit/QStringText.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// Shows message boxes and the open-file dialog in Qt, behind a Presenter that can be swapped.
// Callers go through CurrentPresenter, which makes the Qt one on first use unless SetPresenter has
// installed another.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

class QtPresenter : public Presenter {
public:
    void ShowMessage(const std::string& caption, const std::string& text,
                     MessageIcon icon) override {
        QMessageBox box(BoxIcon(icon), ToQString(caption), ToQString(text), QMessageBox::Ok);
        // Without this Qt guesses the format, and a message with tags in it could be shown as rich
        // text.
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }

    std::optional<std::string> RunOpenDialog(const OpenDialogOptions& options) override {
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile accepts a typed name that no file has, so the caller cannot take the result for
        // an existing file.
        dialog.setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const auto& [description, pattern] : options.filters) {
            // Qt wants the patterns in parentheses with blanks between them: "Images" with
            // "*.bmp;*.png" becomes "Images (*.bmp *.png)".
            filters << ToQString(description) + " (" + ToQString(pattern).replace(';', ' ') + ")";
        }
        dialog.setNameFilters(filters);
        if (options.filterIndex >= 0 && options.filterIndex < filters.size()) {
            dialog.selectNameFilter(filters[options.filterIndex]);
        }
        dialog.setSizeGripEnabled(options.resizable);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return FromQString(dialog.selectedFiles().front());
    }
};

std::unique_ptr<Presenter>& Installed() {
    static std::unique_ptr<Presenter> presenter;
    return presenter;
}

} // namespace

Presenter& CurrentPresenter() {
    if (!Installed()) {
        Installed() = std::make_unique<QtPresenter>();
    }
    return *Installed();
}

// The previous presenter is destroyed here, so a reference taken from CurrentPresenter must not
// outlive this call. Null brings the Qt one back on next use.
void SetPresenter(std::unique_ptr<Presenter> presenter) {
    Installed() = std::move(presenter);
}
