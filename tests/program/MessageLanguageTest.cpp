// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own messages follow the user's locale, as the catalog that start-up installs
// has them: English under "C", Russian under a Russian locale. Only the window's captions, which
// some messages name, are the same in both.
#include "ProgramFixture.h"
#include "VoiceModuleLoader.h"
#include "toolkit/Events.h"
#include "translation/Catalog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QToolTip>
#include <QTranslator>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Drives the program into eight failures under each of three locales and compares what it says
// with the expected English or Russian text. The fixture sets the locale and installs the catalog;
// each helper then brings about one failure and returns its text, whether it came as a message, a
// tooltip or a line on stderr. Two paths run the real program as a child process, which inherits
// the locale. The paths of one locale share a fixture, so what one leaves behind is there for the
// next.
struct Locale {
    const char* name;
    const char* lang;
    bool russian;
};

// GoogleTest finds this by its name and prints the locale with it in place of the raw bytes of the
// struct.
void PrintTo(const Locale& locale, std::ostream* out) {
    *out << locale.lang;
}

// What a failing path says: the whole text, or what stands around a part that is not ours (the
// C library's reason why a file cannot be opened).
struct Said {
    std::string start;
    // Left empty, it means that `start` is the whole text and must match exactly.
    std::string end = {};
};

struct FailingPath {
    const char* name;
    // Brings the failure about and returns what was said, or an empty string if nothing was, which
    // then fails the comparison.
    std::function<std::string()> fail;
    Said english;
    Said russian;
};

void RemoveCatalog() {
    // findChildren returns a list of its own, so deleting the translators does not disturb the
    // loop. It finds those whose parent is the application.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The program as a user starts it, on a display that is not there: what it says on stderr.
std::string StartedWithout(const std::optional<QString>& display) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These could lead the child to a display that works, or to another platform plugin. The rest
    // of the environment stays, LANG included, which is how the child gets the language under
    // test.
    for (const char* variable : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}) {
        environment.remove(variable);
    }
    if (display) {
        environment.insert("DISPLAY", *display);
    }
    program.setProcessEnvironment(environment);
    program.start(FAMILIAR_PROGRAM, QStringList());
    if (!program.waitForFinished(30000) || program.exitCode() != 1) {
        // ADD_FAILURE records the failure and goes on, since GoogleTest's ASSERT macros cannot be
        // used in a function that returns a value. What the child wrote is still returned and
        // shown by the comparison.
        ADD_FAILURE() << "the program did not end with exit code 1";
    }
    return program.readAllStandardError().toStdString();
}

class MessageLanguageTest : public ProgramTest, public ::testing::WithParamInterface<Locale> {
protected:
    MessageLanguageTest() {
        // The other three variables take precedence over LANG, so a value from the user's session
        // would override the locale under test. Those that were set are remembered for the
        // destructor.
        for (const char* variable : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            if (const char* value = std::getenv(variable)) {
                saved_.emplace_back(variable, value);
            }
            unsetenv(variable);
        }
        setenv("LANG", GetParam().lang, 1);
        // Comes after the environment is set, because the catalog follows the locale found when it
        // is installed.
        translation::InstallCatalog();
    }
    ~MessageLanguageTest() override {
        RemoveCatalog();
        // LANG may not have been set before the test, in which case the loop below has nothing to
        // put back and it must stay unset.
        unsetenv("LANG");
        for (const auto& [variable, value] : saved_) {
            setenv(variable.c_str(), value.c_str(), 1);
        }
    }

    std::string NoCharacter() {
        // Loading fails during start-up, which leaves a window without a character. The failure
        // and its messages are then cleared, so that the first message left is the one that the
        // click on Button3 causes.
        agent->Fail("Load", E_FAIL, u"Not there");
        Start();
        agent->failures.clear();
        presenter.record.messages.clear();
        Click(Form1->Button3);
        const std::vector<std::string> said = Messages();
        Finish();
        return said.empty() ? "" : said.front();
    }

    std::string BoxFull() {
        Start();
        auto* box = static_cast<QPlainTextEdit*>(Form1->RichEdit1->Widget());
        box->setFocus();
        // One character more than the 32767 that the box holds, so the paste has to be cut by
        // exactly one.
        QGuiApplication::clipboard()->setText(QString(32768, u'x'));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // This notice comes as a tooltip, not through the presenter, and is read before the
        // tooltip is hidden and the program ends.
        const std::string said = QToolTip::isVisible() ? QToolTip::text().toStdString() : "";
        QToolTip::hideText();
        Finish();
        return said;
    }

    // Up to the line of the definition; the failure's own message after it is the system's
    // text for its status.
    std::string ControlNotInstalled() {
        // Without the registration the Agent control cannot be created while the form is being
        // built. Nothing in this test puts it back, so the paths that use Form1 stand before this
        // one in the table.
        agentRegistration.reset();
        Start();
        const std::vector<std::string> said = Messages();
        Finish();
        // Cuts after the last colon: "(:/forms/TFORM1:40) reason" becomes "(:/forms/TFORM1:". Text
        // without a colon gives an empty string, because npos + 1 wraps to 0.
        return said.empty() ? "" : said.front().substr(0, said.front().rfind(':') + 1);
    }

    std::string UnknownFailure() {
        Start();
        presenter.record.messages.clear();
        // An int is not derived from any exception class, so it can be caught only by a handler
        // for everything.
        DispatchEvent([] { throw 42; });
        const std::vector<std::string> said = Messages();
        Finish();
        return said.empty() ? "" : said.front();
    }

    static std::string NoVoicesModule(const std::string& path) {
        dlerror(); // what an earlier dlopen left unread
        // The loader reports on stderr. GoogleTest allows one capture at a time, so each must be
        // ended, as below, before the next begins.
        testing::internal::CaptureStderr();
        VoiceModuleLoader(path, ModeCacheFile("")).ListModes();
        return testing::internal::GetCapturedStderr();
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// Begins with a space and ends with a line break because it is appended to the first sentence of
// both display messages.
const std::string kNeedsX11English =
    " The character needs X11: it places its own windows and keeps them above the others, which "
    "Wayland does not let ordinary programs do. Start familiar in an X11 session or with XWayland "
    "(on Wayland without it: QT_QPA_PLATFORM=wayland, but there the character does not stand "
    "where it is sent).\n";
const std::string kNeedsX11Russian =
    " Персонажу нужен X11: он сам ставит свои окна и держит их поверх других, чего Wayland "
    "обычным программам не даёт. Запустите familiar в сеансе X11 или с XWayland (на Wayland без "
    "него: QT_QPA_PLATFORM=wayland, но персонаж там не встанет туда, куда его посылают).\n";

TEST_P(MessageLanguageTest, EveryFailingPathSpeaksTheLanguageOfTheLocale) {
    const FailingPath paths[] = {
        {"a character needed and none loaded",
         [this] { return NoCharacter(); },
         {"No character is loaded. Open a character file with the button \"Открыть новый "
          "персонаж\"."},
         {"Персонаж не загружен. Откройте файл персонажа кнопкой «Открыть новый персонаж»."}},
        {"a paste too long for the text box",
         [this] { return BoxFull(); },
         {"The box holds no more than 32767 characters: of 32768, 32767 were put in"},
         {"В поле помещается не больше 32767 знаков: из 32768 вставлено 32767"}},
        {"the window cannot be made",
         [this] { return ControlNotInstalled(); },
         {"Exception EOleSysError in module ", " at Form1.Agent1 (:/forms/TFORM1:"},
         {"Исключение EOleSysError в модуле ", ", в Form1.Agent1 (:/forms/TFORM1:"}},
        {"a failure that is no exception of ours",
         [this] { return UnknownFailure(); },
         {"Unknown failure"},
         {"Неизвестная ошибка"}},
        {"the voices module missing",
         [] { return NoVoicesModule("/nowhere/libfamiliar-voices.so"); },
         {"familiar: the voices module is not loaded (/nowhere/libfamiliar-voices.so",
          "): there are no speech modes, and speech is silent.\n"},
         {"familiar: модуль голосов не загружен (/nowhere/libfamiliar-voices.so",
          "): режимов речи нет, речь беззвучна.\n"}},
        {"the voices module not found",
         [] { return NoVoicesModule(""); },
         {"familiar: the voices module is not loaded (the program's path is not found): there "
          "are no speech modes, and speech is silent.\n"},
         {"familiar: модуль голосов не загружен (не найден путь к программе): режимов речи нет, "
          "речь беззвучна.\n"}},
        {"no display named",
         [] { return StartedWithout(std::nullopt); },
         {"familiar: there is no X server (DISPLAY is not set)." + kNeedsX11English},
         {"familiar: нет X-сервера (переменная DISPLAY не задана)." + kNeedsX11Russian}},
        {"a display that does not answer",
         [] { return StartedWithout(":7319"); },
         {"familiar: the X server \":7319\" does not answer." + kNeedsX11English},
         {"familiar: X-сервер «:7319» не отвечает." + kNeedsX11Russian}},
    };
    for (const FailingPath& path : paths) {
        SCOPED_TRACE(path.name);
        // Messages of the path before must not be taken for those of this one, as the helpers
        // return the first they find.
        presenter.record.messages.clear();
        const Said& expected = GetParam().russian ? path.russian : path.english;
        const std::string said = path.fail();
        if (expected.end.empty()) {
            EXPECT_EQ(said, expected.start);
        } else {
            // Compares the two ends and leaves the part between unchecked. The length is asserted
            // first, since a text shorter than `end` would make the subtraction below wrap and
            // substr throw.
            EXPECT_EQ(said.substr(0, expected.start.size()), expected.start) << said;
            ASSERT_GE(said.size(), expected.end.size()) << said;
            EXPECT_EQ(said.substr(said.size() - expected.end.size()), expected.end) << said;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, MessageLanguageTest,
                         ::testing::Values(Locale{"C", "C", false},
                                           Locale{"CUtf8", "C.UTF-8", false},
                                           Locale{"Russian", "ru_RU.UTF-8", true}),
                         [](const ::testing::TestParamInfo<Locale>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, which is why the locales carry a name such as "CUtf8" beside
                             // "C.UTF-8".
                             return std::string(info.param.name);
                         });

} // namespace
