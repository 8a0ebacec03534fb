// SPDX-License-Identifier: GPL-3.0-or-later
// The real program reports the engine's failures in the language of the user's locale, while
// its window keeps its own captions.
#include "Form1.h"
#include "RealProgram.h"
#include "RecordingPresenter.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

// Starts the program once for each locale, answers its open dialog with a path that does not
// exist, and compares the one message that follows with the expected text. LocaleCase carries the
// locale and the report into a single test body. The environment and the dialog's answer are set
// before the program is made.
struct LocaleCase {
    const char* name;
    const char* lang;
    const char* report;
};

// GoogleTest finds this by the argument's type and prints the locale instead of the struct's raw
// bytes.
void PrintTo(const LocaleCase& locale, std::ostream* out) {
    *out << locale.lang;
}

class ReportLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ReportLanguageTest, AFileThatIsNotThereIsReportedInTheLocalesLanguage) {
    setenv("LANG", GetParam().lang, 1);
    // LC_ALL and LC_MESSAGES both take precedence over LANG, so either one left set could override
    // the locale under test.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    testing_toolkit::RecordingPresenterScope presenter;
    presenter.record.dialogAnswers.push_back("/nowhere/None.acs");
    RealProgram program;
    ASSERT_NE(Form1, nullptr);
    std::string caption;
    const int exitCode = program.Run([&] {
        // A failure is recorded without leaving the session, because Close below must still be
        // reached for the message loop to end.
        if (!QTest::qWaitForWindowExposed(Form1->Window())) {
            ADD_FAILURE() << "the main window is never shown";
        } else {
            caption = Form1->Button1->Caption();
            // Drops anything reported during start-up, so that the single message expected below
            // belongs to the click.
            presenter.record.messages.clear();
            QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
        }
        Form1->Close();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(caption, "Открыть новый персонаж");
    ASSERT_EQ(presenter.record.messages.size(), 1u);
    EXPECT_EQ(presenter.record.messages[0].text, GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ReportLanguageTest,
    ::testing::Values(
        LocaleCase{"C", "C",
                   "The character file \"None.acs\" is not found — that is /nowhere/None.acs"},
        LocaleCase{"Russian", "ru_RU.UTF-8",
                   "Файл персонажа \"None.acs\" не найден — это /nowhere/None.acs"}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

} // namespace
