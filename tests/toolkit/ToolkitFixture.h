// SPDX-License-Identifier: GPL-3.0-or-later
// What the toolkit's widget tests share: an application object, COM on the thread, a recording
// presenter, definitions written to files, and a form class whose members each test declares.
#pragma once

#include "RecordingPresenter.h"
#include "com/Apartment.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>

class TestForm : public TForm {
public:
    using Declare = std::function<void(TestForm&, FormMembers&)>;

    TestForm(std::string path, Declare declare)
        : TForm(std::move(path)), declare_(std::move(declare)) {}

protected:
    void DeclareMembers(FormMembers& members) override {
        if (declare_) {
            declare_(*this, members);
        }
    }

private:
    Declare declare_;
};

class ToolkitFixture : public ::testing::Test {
protected:
    ToolkitFixture() : application_(argc_, argv_) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    ~ToolkitFixture() override { CoUninitialize(); }

    // Writes `text` to a file of its own and returns the path.
    std::string WriteDefinition(const std::string& text) {
        const QString path = folder_.filePath(QString("form%1.def").arg(++files_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return path.toStdString();
    }

    const std::vector<testing_toolkit::ShownMessage>& Messages() const {
        return presenter_.record.messages;
    }
    testing_toolkit::PresenterRecord& Record() { return presenter_.record; }
    TApplication& App() { return application_; }

private:
    static inline int argc_ = 1;
    static inline char name_[] = "toolkit_tests";
    static inline char* argv_[] = {name_, nullptr};

    TApplication application_;
    testing_toolkit::RecordingPresenterScope presenter_;
    QTemporaryDir folder_;
    int files_ = 0;
};
